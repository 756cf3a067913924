#pragma once

// The metronome of real-time recording: the output port, the channel and the keys of the first
// and the other beats of a bar; the keys can be picked (and heard) on a keyboard dialog. Modal;
// it only hands its values back: the recording dialog keeps and stores them.

#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/FlatButton.h"

class CMetronomeDlg : public CDialog {
public:
    // port 0..15 (A..P), channel 0-based.
    CMetronomeDlg(BYTE port, BYTE channel, BYTE firstKey, BYTE otherKey, CWnd* parent = nullptr);

    BYTE GetPort() const { return m_port; }
    BYTE GetChannel() const { return m_channel; }
    BYTE GetFirstKey() const { return m_firstKey; }
    BYTE GetOtherKey() const { return m_otherKey; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void PickKey(CEditInt& field);

    BYTE m_port;
    BYTE m_channel;
    BYTE m_firstKey;
    BYTE m_otherKey;
    CFlatButton m_firstPick;
    CFlatButton m_otherPick;
    CEditInt m_other;
    CEditInt m_first;
    CEditInt m_channelField;
    CComboBox m_portCombo;
};
