#pragma once

// The property dialog of a text event (comment, lyric, mark, cue point) and the label dialog of
// a new mark. With an event index the event's text is shown and OK replaces the event by a clone
// with the new text (nothing when the text is unchanged); with index -1 OK only closes and the
// caller reads GetText.

#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"

class CEventTextPropertyDlg : public CDialog, public CCindelAccessor {
public:
    // eventIndex -1: a new text; track -1: the current track.
    CEventTextPropertyDlg(int eventIndex, int track, const CString& caption, const CString& label,
                          CWnd* parent = nullptr);

    const CString& GetText() const { return m_text; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;

private:
    int m_eventIndex;
    int m_track;
    CString m_caption;
    CString m_label;
    CString m_text;
};
