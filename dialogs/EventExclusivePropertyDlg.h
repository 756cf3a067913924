#pragma once

// The property dialog of a system-exclusive event of the current track: the data text (the
// event's text syntax, several lines allowed), the label, named presets of both, a help text, a
// test send, and a button that starts a desktop calculator. OK sends the event once and makes
// one property command; a data text that does not compile keeps the dialog open.

#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"
#include "ui/controls/IconButton.h"
#include "ui/controls/PresetDlg.h"

class CEventExclusive;

class CEventExclusivePropertyDlg : public CDialog, public CPresetDlg, public CCindelAccessor {
public:
    static constexpr int kDataLimit = 0x40000;

    explicit CEventExclusivePropertyDlg(int eventIndex, CWnd* parent = nullptr);
    ~CEventExclusivePropertyDlg() override;

    // A clone of the current track's event with the data text compiled and the label set; null
    // (the compiler's message shown) when the text does not compile.
    static std::unique_ptr<CEventExclusive> BuildEditedEvent(int eventIndex, const CString& dataText,
                                                             const CString& label);
    // BuildEditedEvent, then the event sent once and its property command executed; false when
    // no event was built.
    static bool ApplyText(int eventIndex, const CString& dataText, const CString& label);
    // The first desktop calculator found on the PATH; empty when there is none.
    static CString FindCalculator();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;
    void SavePreset(LPCTSTR section) override;
    void LoadPreset(LPCTSTR section) override;

private:
    int m_eventIndex;
    CIniFile m_file;
    CIconButton m_test;
    CIconButton m_calculate;
    CString m_calculator;
};
