#pragma once

// The save dialog of Standard MIDI File export: the file dialog with favourite folders, the file
// format (0 or 1) and how often the song's loop range is repeated in the file. The format and
// the count start from the current song's export settings; the count cannot be edited when the
// song has no loop range. The caller reads the path, GetSmfFormat and GetRepeatCount after OK.

#include "ui/controls/EditInt.h"
#include "ui/controls/FavoriteFileDialog.h"

class CSmfFileDlg : public CFavoriteFileDialog {
public:
    CSmfFileDlg(const CString& fileName, CWnd* parent = nullptr);

    // 0 or 1.
    int GetSmfFormat() const { return m_format; }
    // 1 to 999.
    int GetRepeatCount() const { return m_repeatEdit.GetValue(); }

protected:
    void OnInitDone() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CComboBox m_formatCombo;
    CEditInt m_repeatEdit;
    int m_format = 1;
};
