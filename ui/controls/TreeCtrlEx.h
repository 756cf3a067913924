#pragma once

// A tree whose folders get their children when first expanded (a folder that has children but
// was not filled holds one empty placeholder child), with optional tri-state check boxes from
// "CheckIL.png" (state images 1 unchecked, 2 checked, 3 partly checked), an optional notify
// message on a click, and one record per item as its item data that frees the owner's data when
// the item goes. Subclasses fill it through the virtual operations. User-interface thread only.

#include <memory>

#include "platform/core/Collections.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/TreeCtrl.h"

class CTreeCtrlEx : public CTreeCtrl {
public:
    enum ItemKind : BYTE { kFolder = 0, kLeaf = 1, kPlaceholder = 2 };
    // Option bit 0: a folder gets its children when it is inserted instead of on first expansion.
    static constexpr DWORD kFillOnInsert = 1;
    // The state images of the check boxes.
    static constexpr int kUnchecked = 1;
    static constexpr int kChecked = 2;
    static constexpr int kPartlyChecked = 3;

    struct SItemRecord {
        BYTE kind = kLeaf;
        void* data = nullptr;
    };

    CTreeCtrlEx() = default;
    ~CTreeCtrlEx() override;

    // The folder's image is also its selected image. With hasChildren the folder is filled at once
    // (kFillOnInsert) or gets the placeholder.
    HTREEITEM InsertFolderItem(const CString& text, int image, HTREEITEM parent, HTREEITEM after,
                               BOOL hasChildren, void* data);
    HTREEITEM InsertLeafItem(const CString& text, int image, HTREEITEM parent, HTREEITEM after, void* data);
    void* GetItemUserData(HTREEITEM item) const;
    // The item's record; null for an item this class did not insert.
    SItemRecord* GetItemRecord(HTREEITEM item) const;
    BOOL HasDummyChild(HTREEITEM item) const;
    // Replaces the placeholder by the real children (and loads their checks); nothing otherwise.
    void ExpandLazy(HTREEITEM item);

    // Once: the state images from "CheckIL.png" of the "System" folder beside the program (or of
    // the folder given) as 16 x 16 images with the mask 0xFF00FF, then LoadChecks of the whole
    // tree. FALSE when the picture cannot be read.
    BOOL EnableCheckBoxes();
    BOOL EnableCheckBoxes(const CString& systemFolder);
    BOOL HasCheckBoxes() const { return m_checkBoxes; }
    virtual void SetCheck(HTREEITEM item, BOOL check);
    BOOL GetCheck(HTREEITEM item) const;
    int GetCheckState(HTREEITEM item) const;
    void SetCheckRecursive(HTREEITEM item, BOOL check);
    // Bottom-up: a parent becomes checked when all its children are, partly checked when they
    // differ or one is partly checked, unchecked when none is.
    virtual void UpdateParentChecks(HTREEITEM item);
    // Depth first, every item after its own descendants.
    void CollectChecked(HTREEITEM parent, CList<HTREEITEM>& out) const;

    virtual void Initialize() {}

    void SetNotify(CWnd* window, UINT message) {
        m_notifyWindow = window;
        m_notifyMessage = message;
    }
    void SetOptions(DWORD options) { m_options = options; }
    DWORD GetOptions() const { return m_options; }

protected:
    // The children of parent (TVI_ROOT for the top level); nothing in the base.
    virtual void FillChildren(HTREEITEM parent) { (void)parent; }
    // Frees the owner's data of an item that goes; nothing in the base. A class that overrides it
    // destroys the window in its own destructor, so that the last items reach the override.
    virtual void DeleteItemData(void* data) { (void)data; }
    // Every descendant of item gets the unchecked state; subclasses load their own states.
    virtual void LoadChecks(HTREEITEM item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

    // Toggles item and its subtree, then the parents' states.
    void ToggleCheck(HTREEITEM item);

private:
    HTREEITEM InsertRecordItem(const CString& text, int image, HTREEITEM parent, HTREEITEM after, BYTE kind,
                               void* data, BOOL hasChildren);
    // The combined state of the children of item; 0 when none has a state image.
    int CombineChildStates(HTREEITEM item) const;

    BYTE m_checkBoxes = FALSE;
    std::unique_ptr<CImageList> m_checkImages;
    CWnd* m_notifyWindow = nullptr;
    UINT m_notifyMessage = static_cast<UINT>(-1);
    DWORD m_options = 0;
    // A press that toggled a check box: its release is no click.
    bool m_pressToggled = false;
};
