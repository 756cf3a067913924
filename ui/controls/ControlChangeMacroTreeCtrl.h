#pragma once

// The tree of the control-change macros of the current instrument definition: folders, macros,
// folder links and macro links, with an optional "Velocity" item first. Folder links are
// followed one level deep only: a link inside a folder reached through a link is not shown
// (this also keeps cyclic links from recursing). Labels follow "VisibleCCMID"; with
// "CCMTreeFixedWdFont" the tree uses the gothic face, with "UseMacroColor" macro items are drawn
// in the macro's colour. User-interface thread only.

#include <memory>

#include "instruments/Module.h"
#include "platform/gui/GdiObjects.h"
#include "ui/controls/TreeCtrlEx.h"

class CEventControlChange;
class CIniFile;

// The trees' settings in "System.ini" (section "General").
struct SCCMacroTreeSettings {
    BYTE visibleMacroId = 0; // 0..6, the form of FormatMacroName
    bool fixedWidthFont = false;
    bool useMacroColor = false;
};
SCCMacroTreeSettings& GetCCMacroTreeSettings();
void ExchangeCCMacroTreeSettings(BOOL save, CIniFile& ini);

class CControlChangeMacroTreeCtrl : public CTreeCtrlEx {
public:
    // The pictures of the command image list.
    static constexpr int kFolderImage = 115;
    static constexpr int kFolderLinkImage = 146;
    static constexpr int kMacroImage = 32;
    static constexpr int kMacroLinkImage = 33;
    static constexpr int kVelocityImage = 85;
    // GetSelectedMacroId's answers besides a control id.
    static constexpr int kNoMacro = -2;
    static constexpr int kVelocity = -1;

    // The user data of an item: the definition's tree item and the folder link through which it
    // was reached (null when none). The "Velocity" item's data is kVelocityData instead.
    struct SMacroItem {
        CModule::CCCMItem* item = nullptr;
        const CControlChangeFolderLink* link = nullptr;
    };
    static inline void* const kVelocityData = reinterpret_cast<void*>(static_cast<intptr_t>(-1));

    CControlChangeMacroTreeCtrl() = default;
    ~CControlChangeMacroTreeCtrl() override;

    // The pictures that Initialize gives the tree (the main frame's command image list); not
    // owned, and it must outlive the tree.
    void SetCommandImageList(CImageList* images) { m_commandImages = images; }

    // Owners switch the item on before Initialize.
    void SetShowVelocity(BOOL show) { m_showVelocity = show; }
    // The font, the pictures, then the top level.
    void Initialize() override;

    CControlChangeMacro* GetSelectedMacro() const;
    int GetSelectedMacroId() const;
    CString GetSelectedFolderName() const;
    // The event an item stands for, with the presets of the folder link it was reached through;
    // null for folders, the "Velocity" item and null items.
    std::unique_ptr<CEventControlChange> CreateEventFromItem(HTREEITEM item) const;
    // Opens the folders on the way to the macro and selects it; stops where a level is missing.
    void SelectMacro(const CControlChangeMacro* macro);
    void SelectFirstItem();
    const SMacroItem* GetMacroItem(HTREEITEM item) const;
    // The id a macro item or macro-link item stands for when it is below idCount; -1 for folders,
    // other items and ids outside the range.
    int GetItemMacroId(HTREEITEM item, int idCount) const;

protected:
    void FillChildren(HTREEITEM parent) override;
    void DeleteItemData(void* data) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The macro an item shows (of a macro link, the macro it points to); null otherwise.
    CControlChangeMacro* MacroOf(HTREEITEM item) const;
    HTREEITEM InsertChild(HTREEITEM parent, CModule::CCCMItem* entry, const CControlChangeFolderLink* link,
                          const CModule* module);

    CFont m_fixedFont;
    CImageList* m_commandImages = nullptr;
    BYTE m_showVelocity = FALSE;
};
