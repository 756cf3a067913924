#include "app/ToolBarCustomizeDlg.h"

#include "app/MainFrm.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/Resource.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CustomizeResourceIds.h"
#include "ui/controls/InputOneTextDlg.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/ToolBarButtons.h"

namespace {

constexpr char kSeparatorRow[] = "----------------------";
constexpr char kBlankRow[] = "（空白）";
constexpr char kPartsCategory[] = "ボタン以外のパーツ";
constexpr char kAllCategory[] = "全てのコマンド";

// A menu text as a list shows it: cut before the first "(" (and a tab), without ampersands.
CString ListText(CString text) {
    const int tab = text.Find('\t');
    if (tab >= 0)
        text = text.Left(tab);
    const int parenthesis = text.Find('(');
    if (parenthesis >= 0)
        text = text.Left(parenthesis);
    text.Remove('&');
    return text;
}

CCustomToolBarManager* Manager() {
    return CCustomToolBarManager::GetInstance();
}

int DefaultCount(const UINT* defaults) {
    int count = 0;
    while (defaults && defaults[count] != kToolBarListEnd)
        ++count;
    return count;
}

} // namespace

CToolBarCustomizeDlg::CToolBarCustomizeDlg(int partsMask, UINT menuId, CWnd* parent)
    : CDialog(IDD_TOOLBAR_CUSTOMIZE, parent), m_partsMask(partsMask) {
    m_commandMenu.LoadMenu(menuId);
}

CToolBarCustomizeDlg::~CToolBarCustomizeDlg() = default;

void CToolBarCustomizeDlg::AddToolBar(CCustomToolBar* bar) {
    auto info = std::make_unique<CToolBarInfo>();
    info->toolbar = bar;
    info->title = bar->GetTitle();
    if (bar->GetSafeHwnd()) {
        for (int i = 0; i < bar->GetCount(); ++i)
            info->commands.Add(bar->GetItemID(i));
    }
    m_infos.push_back(std::move(info));
}

BOOL CToolBarCustomizeDlg::IsChanged(int index) const {
    const CToolBarInfo& info = *GetToolBarInfo(index);
    if (info.title != info.toolbar->GetTitle())
        return TRUE;
    if (!info.toolbar->GetSafeHwnd())
        return FALSE;
    if (info.commands.GetSize() != info.toolbar->GetCount())
        return TRUE;
    for (int i = 0; i < info.commands.GetSize(); ++i)
        if (info.commands[i] != info.toolbar->GetItemID(i))
            return TRUE;
    return FALSE;
}

BOOL CToolBarCustomizeDlg::IsDefaultLayout(int index) const {
    const CToolBarInfo& info = *GetToolBarInfo(index);
    if (info.title != info.toolbar->GetDefaultTitle())
        return FALSE;
    const UINT* defaults = info.toolbar->GetDefaultButtons();
    if (DefaultCount(defaults) != info.commands.GetSize())
        return FALSE;
    for (int i = 0; i < info.commands.GetSize(); ++i)
        if (info.commands[i] != defaults[i])
            return FALSE;
    return TRUE;
}

void CToolBarCustomizeDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_TOOLBAR_CUSTOMIZE_WIDTH, m_widthField);
    DDX_Control(exchange, IDC_TOOLBAR_CUSTOMIZE_TOOLBAR, m_toolBarCombo);
    DDX_Control(exchange, IDC_TOOLBAR_CUSTOMIZE_CATEGORY, m_categoryCombo);
    DDX_Control(exchange, IDC_TOOLBAR_CUSTOMIZE_COMMANDS, m_commandList);
    DDX_Control(exchange, IDC_TOOLBAR_CUSTOMIZE_ITEMS, m_toolBarList);
    DDX_Control(exchange, IDC_TOOLBAR_CUSTOMIZE_DESCRIPTION, m_description);
}

BOOL CToolBarCustomizeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    // Wide enough that a tip's line break shows as a second line.
    m_toolTip.SetMaxTipWidth(500);
    FillCategories();
    for (CListCtrl* list : {&m_commandList, static_cast<CListCtrl*>(&m_toolBarList)}) {
        if (CMainFrame* frame = GetMainFrame())
            frame->AttachMainImageList(list);
        else if (Manager() && Manager()->GetImageList())
            list->SetImageList(Manager()->GetImageList(), LVSIL_SMALL);
        // As wide as the list, leaving room for its vertical scroll bar.
        CRect client;
        list->GetClientRect(&client);
        list->InsertColumn(0, "name", LVCFMT_LEFT, client.Width() - GetSystemMetrics(SM_CXVSCROLL));
    }
    m_toolBarList.MeasureItemHeight();
    FillCommandList();

    m_toolTip.AddTool(GetDlgItem(IDC_TOOLBAR_CUSTOMIZE_RESET),
                      "選ばれているツールバーを初期状態に戻す\n(他のツールバーには影響ありません)");
    m_toolTip.AddTool(GetDlgItem(IDC_TOOLBAR_CUSTOMIZE_RENAME), "選ばれているツールバーの名前変更");
    m_toolTip.AddTool(GetDlgItem(IDC_TOOLBAR_CUSTOMIZE_DELETE), "選ばれているコマンドの削除");

    for (const auto& info : m_infos)
        m_toolBarCombo.AddString(info->title);
    if (m_current >= GetToolBarCount())
        m_current = 0;
    m_toolBarCombo.SetCurSel(m_current);
    ShowToolBarItems();

    m_widthField.InitWithSpin(nullptr, nullptr, nullptr, Manager() ? Manager()->GetButtonWidthOffset() : 0, 0,
                              kMaxWidthCorrection, IDC_TOOLBAR_CUSTOMIZE_WIDTH_SPIN);
    return TRUE;
}

// --- The lists ---------------------------------------------------------------------------------

int CToolBarCustomizeDlg::GetImage(UINT command) const {
    if (command == 0)
        return kSeparatorImage;
    if (command == kToolBarBlankCommand)
        return 0;
    if (Manager() && Manager()->IsChildCommand(command))
        return kPartImage;
    return Manager() ? Manager()->GetButtonImage(command) : -1;
}

CString CToolBarCustomizeDlg::GetCommandName(UINT command) const {
    if (command == 0)
        return kSeparatorRow;
    if (command == kToolBarBlankCommand)
        return kBlankRow;
    if (Manager() && Manager()->IsChildCommand(command))
        return Manager()->GetChildName(command);
    CString text;
    if (m_commandMenu.GetSafeHmenu())
        m_commandMenu.GetMenuString(command, text, MF_BYCOMMAND);
    return ListText(text);
}

void CToolBarCustomizeDlg::FillCategories() {
    m_categoryCombo.ResetContent();
    const int count = m_commandMenu.GetSafeHmenu() ? static_cast<int>(m_commandMenu.GetMenuItemCount()) : 0;
    for (int position = 0; position < count; ++position) {
        CString text;
        m_commandMenu.GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
        m_categoryCombo.AddString(ListText(text));
    }
    m_categoryCombo.AddString(kPartsCategory);
    m_categoryCombo.AddString(kAllCategory);
    m_categoryCombo.SetCurSel(0);
}

void CToolBarCustomizeDlg::AddCommandRow(UINT command) {
    const int index =
        m_commandList.InsertItem(m_commandList.GetItemCount(), GetCommandName(command), GetImage(command));
    m_commandList.SetItemData(index, command);
}

void CToolBarCustomizeDlg::AddMenuCommands(CMenu* menu) {
    const int count = menu ? static_cast<int>(menu->GetMenuItemCount()) : 0;
    for (int position = 0; position < count; ++position) {
        if (CMenu* sub = menu->GetSubMenu(position)) {
            AddMenuCommands(sub);
            continue;
        }
        const UINT command = menu->GetMenuItemID(position);
        if (command == 0 || !Manager() || Manager()->FindButtonRow(command) < 0 ||
            Manager()->IsChildCommand(command))
            continue;
        AddCommandRow(command);
    }
}

void CToolBarCustomizeDlg::AddParts() {
    const SToolBarButton* table = Manager() ? Manager()->GetButtonTable() : nullptr;
    for (const SToolBarButton* row = table; row && row->command != 0; ++row) {
        if ((row->flags & kToolBarButtonChild) && (row->dialogMask & m_partsMask))
            AddCommandRow(row->command);
    }
}

void CToolBarCustomizeDlg::FillCommandList() {
    m_commandList.DeleteAllItems();
    AddCommandRow(0);
    AddCommandRow(kToolBarBlankCommand);
    const int category = m_categoryCombo.GetCurSel();
    const int menus = m_commandMenu.GetSafeHmenu() ? static_cast<int>(m_commandMenu.GetMenuItemCount()) : 0;
    if (category >= 0 && category < menus) {
        AddMenuCommands(m_commandMenu.GetSubMenu(category));
    } else if (category == menus) {
        AddParts();
    } else if (category == menus + 1) {
        AddMenuCommands(&m_commandMenu);
        AddParts();
    }
}

void CToolBarCustomizeDlg::InsertToolBarItem(int index, UINT command, BOOL select) {
    const int inserted = m_toolBarList.InsertItem(index, GetCommandName(command), GetImage(command));
    if (inserted < 0)
        return;
    m_toolBarList.SetItemData(inserted, command);
    if (select)
        m_toolBarList.SetItemState(inserted, LVIS_SELECTED, LVIS_SELECTED);
}

void CToolBarCustomizeDlg::ShowToolBarItems() {
    m_toolBarList.DeleteAllItems();
    if (m_current < 0 || m_current >= GetToolBarCount())
        return;
    const CUIntArray& commands = GetToolBarInfo(m_current)->commands;
    for (int i = 0; i < commands.GetSize(); ++i)
        InsertToolBarItem(i, commands[i], FALSE);
}

void CToolBarCustomizeDlg::StoreToolBarItems() {
    if (m_current < 0 || m_current >= GetToolBarCount())
        return;
    CUIntArray& commands = GetToolBarInfo(m_current)->commands;
    commands.RemoveAll();
    for (int i = 0; i < m_toolBarList.GetItemCount(); ++i)
        commands.Add(static_cast<UINT>(m_toolBarList.GetItemData(i)));
}

void CToolBarCustomizeDlg::SelectToolBar(int index) {
    m_current = index;
    m_toolBarCombo.SetCurSel(index);
    ShowToolBarItems();
}

CString CToolBarCustomizeDlg::GetDescription() const {
    CString text;
    m_description.GetWindowText(text);
    return text;
}

void CToolBarCustomizeDlg::ShowDescription(CListCtrl& list) {
    CPoint point;
    GetCursorPos(&point);
    list.ScreenToClient(&point);
    const int index = list.HitTest(point);
    if (index < 0)
        return;
    const UINT command = static_cast<UINT>(list.GetItemData(index));
    CString text;
    if (command == 0) {
        text = "区切り（セパレータ）です。";
    } else {
        text = LoadResourceString(command);
        const int lineBreak = text.Find('\n');
        if (lineBreak >= 0)
            text = text.Left(lineBreak);
        if (text.IsEmpty() && command == kToolBarBlankCommand)
            text = "空白です。ボタンの位置調整にご利用ください。";
    }
    m_description.SetWindowText(text);
}

void CToolBarCustomizeDlg::DeleteSelected() {
    for (int i = m_toolBarList.GetItemCount() - 1; i >= 0; --i)
        if (m_toolBarList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
            m_toolBarList.DeleteItem(i);
}

// --- Buttons -----------------------------------------------------------------------------------

void CToolBarCustomizeDlg::OnReset() {
    if (m_current < 0 || m_current >= GetToolBarCount())
        return;
    CToolBarInfo& info = *GetToolBarInfo(m_current);
    if (const UINT* defaults = info.toolbar->GetDefaultButtons()) {
        m_toolBarList.DeleteAllItems();
        for (int i = 0; defaults[i] != kToolBarListEnd; ++i)
            InsertToolBarItem(i, defaults[i], FALSE);
    }
    info.title = info.toolbar->GetDefaultTitle();
    m_toolBarCombo.DeleteString(static_cast<UINT>(m_current));
    m_toolBarCombo.InsertString(m_current, info.title);
    m_toolBarCombo.SetCurSel(m_current);
}

void CToolBarCustomizeDlg::OnRename() {
    if (m_current < 0 || m_current >= GetToolBarCount())
        return;
    CToolBarInfo& info = *GetToolBarInfo(m_current);
    CInputOneTextDlg dialog("ツールバーカスタマイズ", "ツールバーの名前を入力してください。",
                            "ツールバー名(&N)", info.title, -1, this);
    if (dialog.DoModal() != IDOK)
        return;
    info.title = dialog.GetText();
    m_toolBarCombo.DeleteString(static_cast<UINT>(m_current));
    m_toolBarCombo.InsertString(m_current, info.title);
    m_toolBarCombo.SetCurSel(m_current);
}

void CToolBarCustomizeDlg::OnOK() {
    StoreToolBarItems();
    for (int index = 0; index < GetToolBarCount(); ++index) {
        const CUIntArray& commands = GetToolBarInfo(index)->commands;
        bool hasButton = false;
        for (int i = 0; i < commands.GetSize() && !hasButton; ++i)
            hasButton = commands[i] > 0 && !(Manager() && Manager()->IsChildCommand(commands[i]));
        if (!hasButton) {
            AfxMessageBox("ツールバーにはツールボタンが最低１つは必要です。", MB_OK);
            SelectToolBar(index);
            return;
        }
    }
    if (Manager())
        Manager()->SetButtonWidthOffset(m_widthField.GetValue());
    CDialog::OnOK();
}

BOOL CToolBarCustomizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_TOOLBAR_CUSTOMIZE_CATEGORY:
        if (code == CBN_SELCHANGE)
            FillCommandList();
        return TRUE;
    case IDC_TOOLBAR_CUSTOMIZE_TOOLBAR:
        if (code == CBN_SELCHANGE) {
            StoreToolBarItems();
            m_current = m_toolBarCombo.GetCurSel();
            ShowToolBarItems();
        }
        return TRUE;
    case IDC_TOOLBAR_CUSTOMIZE_WIDTH:
        if (code == EN_CHANGE)
            m_widthField.OnChange();
        return TRUE;
    case IDC_TOOLBAR_CUSTOMIZE_DELETE:
        if (code == BN_CLICKED)
            DeleteSelected();
        return TRUE;
    case IDC_TOOLBAR_CUSTOMIZE_RESET:
        if (code == BN_CLICKED)
            OnReset();
        return TRUE;
    case IDC_TOOLBAR_CUSTOMIZE_RENAME:
        if (code == BN_CLICKED)
            OnRename();
        return TRUE;
    default:
        break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CToolBarCustomizeDlg::PreTranslateMessage(MSG* message) {
    m_toolTip.RelayEvent(message);
    // Delete and Backspace remove the selected entries only while the toolbar list has the
    // focus: in the width field they edit the number. The key still reaches the control.
    if (message->message == WM_KEYDOWN && (message->wParam == VK_DELETE || message->wParam == VK_BACK) &&
        m_toolBarList.GetSafeHwnd() && CWnd::GetFocus() == &m_toolBarList)
        DeleteSelected();
    return CDialog::PreTranslateMessage(message);
}

// --- Dragging ----------------------------------------------------------------------------------

BOOL CToolBarCustomizeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const bool fromLists =
        header->idFrom == IDC_TOOLBAR_CUSTOMIZE_COMMANDS || header->idFrom == IDC_TOOLBAR_CUSTOMIZE_ITEMS;
    if (fromLists && header->code == LVN_BEGINDRAG) {
        CListCtrl* source = header->idFrom == IDC_TOOLBAR_CUSTOMIZE_COMMANDS
                                ? &m_commandList
                                : static_cast<CListCtrl*>(&m_toolBarList);
        m_toolBarList.BeginDrag(source);
        m_dragging = 1;
        *result = 0;
        return TRUE;
    }
    if (fromLists && header->code == NM_CLICK) {
        ShowDescription(header->idFrom == IDC_TOOLBAR_CUSTOMIZE_COMMANDS
                            ? m_commandList
                            : static_cast<CListCtrl&>(m_toolBarList));
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CToolBarCustomizeDlg::OnMouseMove(UINT flags, CPoint point) {
    if (m_dragging && CWnd::GetCapture() == this) {
        m_toolBarList.OnDragMove();
        return;
    }
    CDialog::OnMouseMove(flags, point);
}

void CToolBarCustomizeDlg::OnRButtonDown(UINT flags, CPoint point) {
    if (m_dragging) {
        m_dragging = 0;
        m_toolBarList.CancelDrag();
        return;
    }
    CDialog::OnRButtonDown(flags, point);
}

void CToolBarCustomizeDlg::OnCaptureChanged(CWnd* window) {
    // Another window took the mouse during a drag (a box, a switch to another program): the drag
    // ends without a drop and its line goes.
    if (m_dragging && window != this) {
        m_dragging = 0;
        m_toolBarList.CancelDrag();
    }
    CDialog::OnCaptureChanged(window);
}

void CToolBarCustomizeDlg::OnLButtonUp(UINT flags, CPoint point) {
    if (m_dragging) {
        EndDrag();
        return;
    }
    CDialog::OnLButtonUp(flags, point);
}

void CToolBarCustomizeDlg::EndDrag() {
    m_dragging = 0;
    const int position = m_toolBarList.GetInsertPosition();
    switch (m_toolBarList.EndDrag()) {
    case CDragInsertListCtrl::kEndInsertFromOther: {
        m_toolBarList.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        int at = position;
        for (int i = m_commandList.GetNextItem(-1, LVNI_SELECTED); i >= 0;
             i = m_commandList.GetNextItem(i, LVNI_SELECTED))
            InsertToolBarItem(at++, static_cast<UINT>(m_commandList.GetItemData(i)), TRUE);
        break;
    }
    case CDragInsertListCtrl::kEndMoveInside: {
        m_toolBarList.SetRedraw(FALSE);
        std::vector<UINT> moved;
        int at = position;
        for (int i = m_toolBarList.GetItemCount() - 1; i >= 0; --i) {
            if (!(m_toolBarList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED))
                continue;
            if (i < position)
                --at;
            moved.insert(moved.begin(), static_cast<UINT>(m_toolBarList.GetItemData(i)));
            m_toolBarList.DeleteItem(i);
        }
        for (size_t k = 0; k < moved.size(); ++k)
            InsertToolBarItem(at + static_cast<int>(k), moved[k], TRUE);
        if (at >= 0 && at < m_toolBarList.GetItemCount())
            m_toolBarList.SetItemState(at, LVIS_FOCUSED, LVIS_FOCUSED);
        m_toolBarList.SetRedraw(TRUE);
        break;
    }
    case CDragInsertListCtrl::kEndDraggedOut:
        DeleteSelected();
        break;
    default:
        break;
    }
}
