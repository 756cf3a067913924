#pragma once

// The preferences page of the mouse actions: for each tool, each situation with no modifier,
// Ctrl and Shift, and the action it triggers. The rows hold copies; Apply writes them into the
// tools' action tables and saves each table.

#include <memory>
#include <vector>

#include "preferences/ConfigDlg.h"

class CCindelTool;
class CListCtrl;
class CComboBox;

class CConfigSheetMouse : public CConfigSheet {
public:
    struct SItemData {
        CCindelTool* tool;
        UINT situation;
        int modifier; // 0 none, 1 Ctrl, 2 Shift
        int action;
    };

    // tools: temporary instances, asked only for names and action lists (owned by the page).
    explicit CConfigSheetMouse(std::vector<std::unique_ptr<CCindelTool>> tools);
    ~CConfigSheetMouse() override;

    BOOL CreatePage(CConfigDlg* dialog) override;
    void Apply() override;

    CListCtrl* GetList() const;
    CComboBox* GetActionList() const;
    // The row's data (null for a tool's header row).
    const SItemData* GetRowData(int row) const;
    // A click on a cell: only the second column of a row with data opens the in-place list.
    void OnCellClicked(int row, int column);
    // The in-place list's choice (its index) for the row being edited.
    void OnActionChosen(int index);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    std::vector<std::unique_ptr<CCindelTool>> m_tools;
    std::vector<std::unique_ptr<SItemData>> m_items;
    int m_editRow = -1;
};
