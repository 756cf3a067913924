#include "ui/controls/ControlChangeMacroTreeCtrl.h"

#include "foundation/IniFile.h"
#include "instruments/ControlChangeMacro.h"
#include "midi/EventControlChange.h"
#include "song/CindelAccessor.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr const char* kSection = "General";

} // namespace

SCCMacroTreeSettings& GetCCMacroTreeSettings() {
    static SCCMacroTreeSettings settings;
    return settings;
}

void ExchangeCCMacroTreeSettings(BOOL save, CIniFile& ini) {
    SCCMacroTreeSettings& settings = GetCCMacroTreeSettings();
    ini.ExchangeByte(save != FALSE, kSection, "VisibleCCMID", &settings.visibleMacroId);
    ini.ExchangeBool(save != FALSE, kSection, "CCMTreeFixedWdFont", &settings.fixedWidthFont);
    ini.ExchangeBool(save != FALSE, kSection, "UseMacroColor", &settings.useMacroColor);
    if (settings.visibleMacroId > 6)
        settings.visibleMacroId = 0;
}

CControlChangeMacroTreeCtrl::~CControlChangeMacroTreeCtrl() {
    // The records are freed by this class's DeleteItemData.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CControlChangeMacroTreeCtrl::Initialize() {
    if (GetCCMacroTreeSettings().fixedWidthFont) {
        CreateGothicFont(m_fixedFont, GetFont());
        SetFont(&m_fixedFont);
    }
    if (m_commandImages)
        SetImageList(m_commandImages, TVSIL_NORMAL);
    FillChildren(TVI_ROOT);
}

const CControlChangeMacroTreeCtrl::SMacroItem*
CControlChangeMacroTreeCtrl::GetMacroItem(HTREEITEM item) const {
    void* data = GetItemUserData(item);
    return data && data != kVelocityData ? static_cast<const SMacroItem*>(data) : nullptr;
}

int CControlChangeMacroTreeCtrl::GetItemMacroId(HTREEITEM item, int idCount) const {
    const SMacroItem* record = item ? GetMacroItem(item) : nullptr;
    if (!record || !record->item)
        return -1;
    int id = -1;
    if (record->item->GetKind() == CModule::kItemMacro && record->item->GetMacro())
        id = record->item->GetMacro()->m_id;
    else if (record->item->GetKind() == CModule::kItemMacroLink && record->item->GetMacroLink())
        id = record->item->GetMacroLink()->m_id;
    return id >= 0 && id < idCount ? id : -1;
}

HTREEITEM CControlChangeMacroTreeCtrl::InsertChild(HTREEITEM parent, CModule::CCCMItem* entry,
                                                   const CControlChangeFolderLink* link,
                                                   const CModule* module) {
    const BYTE form = GetCCMacroTreeSettings().visibleMacroId;
    auto record = std::make_unique<SMacroItem>();
    record->item = entry;
    record->link = link;
    HTREEITEM item = nullptr;
    switch (entry->GetKind()) {
    case CModule::kItemFolder: {
        const CModule::SCCMFolder* folder = entry->GetFolder();
        if (!folder || folder->m_children.empty())
            return nullptr;
        item = InsertFolderItem(folder->m_name, kFolderImage, parent, TVI_LAST, TRUE, record.get());
        break;
    }
    case CModule::kItemFolderLink: {
        // One level of links only.
        const CControlChangeFolderLink* folderLink = entry->GetFolderLink();
        if (link || !folderLink)
            return nullptr;
        CModule::CCCMItem* target = module->FindFolderById(folderLink->m_folderId);
        if (!target || !target->GetFolder() || target->GetFolder()->m_children.empty())
            return nullptr;
        record->item = target;
        record->link = folderLink;
        item = InsertFolderItem(folderLink->m_name, kFolderLinkImage, parent, TVI_LAST, TRUE, record.get());
        break;
    }
    case CModule::kItemMacro: {
        const CControlChangeMacro* macro = entry->GetMacro();
        if (!macro)
            return nullptr;
        item = InsertLeafItem(FormatMacroName(macro->m_id, macro->m_name, form), kMacroImage, parent,
                              TVI_LAST, record.get());
        break;
    }
    case CModule::kItemMacroLink: {
        const CControlChangeMacroLink* macroLink = entry->GetMacroLink();
        const CControlChangeMacro* macro = macroLink ? module->GetMacro(macroLink->m_id) : nullptr;
        if (!macro)
            return nullptr;
        item = InsertLeafItem(FormatMacroName(macro->m_id, macro->m_name, form), kMacroLinkImage, parent,
                              TVI_LAST, record.get());
        break;
    }
    default:
        return nullptr;
    }
    if (item)
        record.release(); // freed by DeleteItemData
    return item;
}

void CControlChangeMacroTreeCtrl::FillChildren(HTREEITEM parent) {
    const CModule* module = CCindelAccessor::GetCurrentModule();
    if (!module)
        return;
    const CModule::CCCMItem* folderItem = nullptr;
    const CControlChangeFolderLink* link = nullptr;
    if (!parent || parent == TVI_ROOT) {
        parent = TVI_ROOT;
        folderItem = &module->m_macroRoot;
        if (m_showVelocity)
            InsertLeafItem("Velocity", kVelocityImage, TVI_ROOT, TVI_LAST, kVelocityData);
    } else if (const SMacroItem* record = GetMacroItem(parent)) {
        folderItem = record->item;
        link = record->link;
    }
    const CModule::SCCMFolder* folder = folderItem ? folderItem->GetFolder() : nullptr;
    if (!folder)
        return;
    for (const auto& child : folder->m_children)
        InsertChild(parent, child.get(), link, module);
}

void CControlChangeMacroTreeCtrl::DeleteItemData(void* data) {
    if (data && data != kVelocityData)
        delete static_cast<SMacroItem*>(data);
}

CControlChangeMacro* CControlChangeMacroTreeCtrl::MacroOf(HTREEITEM item) const {
    const SMacroItem* record = item ? GetMacroItem(item) : nullptr;
    if (!record || !record->item)
        return nullptr;
    if (record->item->GetKind() == CModule::kItemMacro)
        return record->item->GetMacro();
    if (record->item->GetKind() == CModule::kItemMacroLink && record->item->GetMacroLink()) {
        const CModule* module = CCindelAccessor::GetCurrentModule();
        return module ? module->GetMacro(record->item->GetMacroLink()->m_id) : nullptr;
    }
    return nullptr;
}

CControlChangeMacro* CControlChangeMacroTreeCtrl::GetSelectedMacro() const {
    return MacroOf(GetSelectedItem());
}

int CControlChangeMacroTreeCtrl::GetSelectedMacroId() const {
    const HTREEITEM item = GetSelectedItem();
    if (!item)
        return kNoMacro;
    if (GetItemUserData(item) == kVelocityData)
        return kVelocity;
    const SMacroItem* record = GetMacroItem(item);
    if (!record || !record->item)
        return kNoMacro;
    if (record->item->GetKind() == CModule::kItemMacro && record->item->GetMacro())
        return record->item->GetMacro()->m_id;
    if (record->item->GetKind() == CModule::kItemMacroLink && record->item->GetMacroLink())
        return record->item->GetMacroLink()->m_id;
    return kNoMacro;
}

CString CControlChangeMacroTreeCtrl::GetSelectedFolderName() const {
    // A folder link's record holds the folder it points to.
    const SMacroItem* record = GetMacroItem(GetSelectedItem());
    if (!record || !record->item || record->item->GetKind() != CModule::kItemFolder ||
        !record->item->GetFolder())
        return CString();
    return record->item->GetFolder()->m_name;
}

std::unique_ptr<CEventControlChange> CControlChangeMacroTreeCtrl::CreateEventFromItem(HTREEITEM item) const {
    const SMacroItem* record = item ? GetMacroItem(item) : nullptr;
    if (!record || !record->item)
        return nullptr;
    const CModule* module = CCindelAccessor::GetCurrentModule();
    std::unique_ptr<CEventControlChange> event;
    if (record->item->GetKind() == CModule::kItemMacro && record->item->GetMacro()) {
        const CControlChangeMacro* macro = record->item->GetMacro();
        event = std::make_unique<CEventControlChange>(macro->m_id, macro->m_gate.m_default,
                                                      macro->m_value.m_default);
    } else if (record->item->GetKind() == CModule::kItemMacroLink && record->item->GetMacroLink() && module) {
        std::unique_ptr<CEventBase> made = record->item->GetMacroLink()->CreateEvent(module);
        if (dynamic_cast<CEventControlChange*>(made.get()))
            event.reset(static_cast<CEventControlChange*>(made.release()));
    }
    if (event && record->link && module)
        record->link->ApplyTo(event.get(), module);
    return event;
}

void CControlChangeMacroTreeCtrl::SelectMacro(const CControlChangeMacro* macro) {
    const CModule* module = CCindelAccessor::GetCurrentModule();
    if (!macro || !module)
        return;
    CArray<CModule::CCCMItem*> path;
    if (!module->FindMacroPath(path, macro))
        return;
    HTREEITEM level = TVI_ROOT;
    for (int i = 0; i < path.GetSize(); ++i) {
        HTREEITEM found = nullptr;
        for (HTREEITEM child = GetChildItem(level); child; child = GetNextSiblingItem(child)) {
            const SMacroItem* record = GetMacroItem(child);
            if (record && record->item == path[i] && !record->link) {
                found = child;
                break;
            }
        }
        if (!found)
            return;
        ExpandLazy(found);
        Expand(found, TVE_EXPAND);
        level = found;
    }
    for (HTREEITEM child = GetChildItem(level); child; child = GetNextSiblingItem(child)) {
        const SMacroItem* record = GetMacroItem(child);
        if (record && record->item && record->item->GetKind() == CModule::kItemMacro &&
            record->item->GetMacro() == macro) {
            SelectItem(child);
            EnsureVisible(child);
            return;
        }
    }
}

void CControlChangeMacroTreeCtrl::SelectFirstItem() {
    if (m_showVelocity)
        SelectItem(GetRootItem());
}

BOOL CControlChangeMacroTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
        if (!GetCCMacroTreeSettings().useMacroColor)
            return FALSE;
        auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(lParam);
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
            *result = CDRF_NOTIFYITEMDRAW;
            return TRUE;
        }
        if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            *result = CDRF_DODEFAULT;
            if (!(draw->nmcd.uItemState & (CDIS_SELECTED | CDIS_HOT))) {
                if (const CControlChangeMacro* macro =
                        MacroOf(reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec)))
                    draw->clrText = macro->m_color;
            }
            return TRUE;
        }
        return FALSE;
    }
    return CTreeCtrlEx::OnChildNotify(message, wParam, lParam, result);
}
