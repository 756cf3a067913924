#pragma once

// The toolbar control (children 1010 and 1011, one per event-graph pane) that chooses what the
// pane's event graph shows: "Velocity" or one control-change macro of the current definition,
// chosen in the macro tree of its pop-up or typed into an in-place edit opened by a right press.
// The in-place edit is closed through its Close only and deleted after its handlers return.
// User-interface thread only.

#include <memory>
#include <vector>

#include "ui/controls/KillFocusableEdit.h"
#include "ui/controls/TreeComboBox.h"
#include "ui/frame/ToolBarChildren.h"

// The event-graph panes as the combo sees them. pane is 0 or 1; id -1 is "Velocity".
class ICCMComboBoxPanes {
public:
    virtual ~ICCMComboBoxPanes() = default;
    virtual int GetCCMacroID(int pane) = 0;
    // Shows the control in the pane; the pane then sets the face text of the combos (SetText)
    // and enables or disables them.
    virtual void SetCCMacroID(int pane, int id) = 0;
};

class CCCMComboBox : public CTreeComboBox,
                     public CCustomToolBarChild,
                     public CTreeComboBoxEvent,
                     public CKillFocusableEditEvent {
public:
    static constexpr WORD kFirstId = 1010;
    // The message of the pop-up's macro tree: an item was clicked.
    static constexpr UINT kTreeMessage = WM_APP + 2;
    static constexpr UINT kEditId = 100;

    explicit CCCMComboBox(WORD id) : m_id(id) {}
    ~CCCMComboBox() override;

    // The panes; without them the combo keeps its own choice and shows it on its face.
    static void SetPanes(ICCMComboBoxPanes* panes);

    WORD GetId() const override { return m_id; }
    int GetWidth() const override { return 200; }
    std::unique_ptr<CCustomToolBarChild> CreateInstance() const override;
    BOOL Create(RECT rect, CWnd* toolBar) override;
    void Reposition(CWnd*) override {}
    void Enable(BOOL enable) override;
    CString GetName() const override;
    BOOL IsChildOf(CWnd* toolBar) const override;
    void Destroy() override;

    void OnTreeComboDropDown(CTreeComboBox* combo, CPopupTreeDlg* popup) override;
    BOOL OnTreeComboSelect(CTreeComboBox* combo, CPopupTreeDlg* popup) override;
    void OnEditKillFocus(CKillFocusableEdit* edit) override;

    // Also drops the clicks of the pop-up's macro tree that are still queued.
    void ClosePopup() override;

    // The open in-place edit; null when none.
    CKillFocusableEdit* GetEdit() const { return m_edit.get(); }
    // The control shown when no panes are set.
    int GetShownId() const { return m_shownId; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDblClk(UINT flags, CPoint point) override;

private:
    static constexpr UINT kDeleteEdits = WM_APP + 0x121;

    int GetPane() const { return m_id - kFirstId; }
    int GetPaneMacroId() const;
    void ShowControl(int id);
    // Closes the in-place edit; its object is deleted later.
    void CloseEdit();

    WORD m_id;
    int m_shownId = -1;
    std::unique_ptr<CKillFocusableEdit> m_edit;
    std::vector<std::unique_ptr<CKillFocusableEdit>> m_retiredEdits;
};
