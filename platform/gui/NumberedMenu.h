#pragma once

// Menus whose items are made from a list (recent files, jump targets, tracks): a range of
// command ids firstId..lastId in a popup menu shows one item per list entry, numbered with
// access keys ("&1 " to "&9 ", "1&0 ", then "&A " to "&Z "), and one disabled item with the
// empty text when the list is empty. It runs as the update handler of each id of the range.

#include "platform/core/String.h"

class CCmdUI;

// Answers the text and the check mark of entry index; false when there is no such entry.
using NumberedMenuCallback = bool (*)(int index, CString* text, bool* check, void* context);

// maximum -1 shows every entry; a null emptyText means "指定したオブジェクトを表示". Without a
// menu (a toolbar button) the item is enabled exactly when the entry exists.
void UpdateNumberedMenu(CCmdUI* cmdUI, UINT firstId, UINT lastId, NumberedMenuCallback callback,
                        void* context, int maximum, LPCTSTR emptyText, BOOL enable, BOOL numbered);

// The access-key prefix of entry index ("" from the 37th on).
CString NumberedMenuPrefix(int index);
