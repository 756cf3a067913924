#pragma once

// The key list of the recording dialogs' settings: one item per row of a key table, column 2
// shows the row's key and the item data holds it. A key pressed while the list has the focus
// goes to the selected row and is taken from every other row.

#include "platform/gui/ListCtrl.h"

class CRecordKeyTable;
struct MSG;

class CRecordKeyConfigList {
public:
    void Fill(CListCtrl* list, const CRecordKeyTable& table);
    // Every item holding key loses it, then the selected item (if any) gets it; true when an
    // item was selected (the key press is then consumed).
    bool AssignKey(CListCtrl* list, BYTE virtualKey);
    // A key-down for the list while it has the focus (not Shift, Ctrl or Esc): assigned; true
    // when consumed.
    bool PreTranslateKey(CListCtrl* list, const MSG* message);
    void ClearSelected(CListCtrl* list);
    void CopyTo(const CListCtrl* list, CRecordKeyTable& table) const;
};
