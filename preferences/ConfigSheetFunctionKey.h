#pragma once

// The function-key page: the values F1 to F12 enter in the event list (step, gate, velocity) for
// each of the four modifier sets. The page edits a copy of the table; OK stores the copy and both
// switches in the function-key table and saves it.

#include "preferences/ConfigDlg.h"
#include "song/EventListFunctionKey.h"

class CConfigSheetFunctionKey : public CConfigSheet {
public:
    // table: the program's function-key table (CEventListFunctionKey::GetInstance()).
    explicit CConfigSheetFunctionKey(CEventListFunctionKey* table);
    ~CConfigSheetFunctionKey() override;

    BOOL CreatePage(CConfigDlg* dialog) override;
    void Apply() override;

    // The text a field shows for a value, and the value a field's text gives.
    static CString FormatValue(int value);
    static int ParseValue(const CString& text, bool gateColumn);

    // Reads the set shown back into the copy and shows set (0 none, 1 Shift, 2 Ctrl, 3 both).
    void ShowSet(int set);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ReadShownSet();
    void UpdateEnabling();

    CEventListFunctionKey* m_table;
    int m_copy[CEventListFunctionKey::kTableSize];
    int m_shownSet = 0;
};
