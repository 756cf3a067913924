#pragma once

// The song's variable table as editable "name = value" lines. OK replaces the whole table by
// what the lines give (names lower-cased, the last of a name wins); the change is no command,
// but the table is saved with the song, so the song counts as modified afterwards.

#include "platform/gui/Dialog.h"

class CParameterMap;

class CParameterDlg : public CDialog {
public:
    static constexpr int kMaxLineLength = 1023;

    explicit CParameterDlg(CWnd* parent = nullptr);

    // The text of the table: "%s = %f" lines joined by CR LF (none after the last).
    static CString FormatTable(const CParameterMap& table);
    // Empties the table and stores every line "name = number" of text (at most 1023 characters
    // of a line count; lines without "=" or with an empty name are dropped; a value that is no
    // number gives 0).
    static void ParseTable(const CString& text, CParameterMap* table);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
