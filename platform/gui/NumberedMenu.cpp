#include "platform/gui/NumberedMenu.h"

#include "foundation/FileHistory.h"
#include "platform/gui/CmdUI.h"

namespace {

// 指定したオブジェクトを表示
constexpr const char* kShowObject = "\x8Ew\x92\xE8\x82\xB5\x82\xBD\x83I\x83u\x83W\x83"
                                    "F\x83N\x83g\x82\xF0\x95\\\x8E\xA6";
// 最近使ったファイル
constexpr const char* kRecentFiles = "\x8D\xC5\x8B\xDF\x8Eg\x82\xC1\x82\xBD\x83t\x83@\x83"
                                     "C\x83\x8B";

} // namespace

CString NumberedMenuPrefix(int index) {
    if (index >= 0 && index <= 8)
        return FormatText("&%d ", index + 1);
    if (index == 9)
        return "1&0 ";
    if (index >= 10 && index <= 35)
        return FormatText("&%c ", 'A' + (index - 10));
    return CString();
}

void UpdateNumberedMenu(CCmdUI* cmdUI, UINT firstId, UINT lastId, NumberedMenuCallback callback,
                        void* context, int maximum, LPCTSTR emptyText, BOOL enable, BOOL numbered) {
    if (!cmdUI || !callback || cmdUI->m_nID < firstId || cmdUI->m_nID > lastId)
        return;
    const int index = static_cast<int>(cmdUI->m_nID - firstId);
    CString text;
    bool check = false;
    CMenu* menu = cmdUI->m_pMenu;
    if (!menu) {
        // A toolbar button: enabled while its entry exists.
        cmdUI->Enable(callback(index, &text, &check, context) ? TRUE : FALSE);
        return;
    }
    if (!emptyText)
        emptyText = kShowObject;
    const UINT position = cmdUI->m_nIndex;
    if (index == 0) {
        if (menu->GetMenuItemID(static_cast<int>(position)) != firstId)
            return;
        // The whole range follows the first item, so that every id gets its update.
        for (UINT offset = 1; offset <= lastId - firstId; ++offset) {
            if (menu->GetMenuItemID(static_cast<int>(position + offset)) != firstId + offset)
                menu->InsertMenu(position + offset, MF_BYPOSITION | MF_STRING, firstId + offset, " ");
        }
        cmdUI->m_nIndexMax = menu->GetMenuItemCount();
    }
    text.Empty();
    check = false;
    const bool exists = callback(index, &text, &check, context);
    if ((maximum == -1 || index < maximum) && exists) {
        cmdUI->SetText(numbered ? NumberedMenuPrefix(index) + text : text);
        cmdUI->Enable(enable);
        cmdUI->SetCheck(check ? 1 : 0);
        return;
    }
    if (index > 0) {
        menu->RemoveMenu(position, MF_BYPOSITION);
    } else {
        cmdUI->SetText(emptyText);
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
    }
}

void CFileHistory::UpdateMenu(CCmdUI* cmdUI, UINT firstId, UINT lastId) {
    UpdateNumberedMenu(cmdUI, firstId, lastId, &CFileHistory::GetMenuEntry, this, -1, kRecentFiles, TRUE,
                       TRUE);
}
