#include "panes/eventgraph/EventGraphOnionskinDlg.h"

#include <algorithm>

#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "panes/eventgraph/EventGraphPanes.h"
#include "panes/eventgraph/EventGraphWnd.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/ControlStyles.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "ui/frame/FrameServices.h"

namespace {

constexpr int kVelocityImage = 85;
constexpr int kControllerImage = 32;

} // namespace

CEventGraphOnionskinDlg::CEventGraphOnionskinDlg(int paneIndex, CWnd* parent)
    : CDialog(IDD_EVENT_GRAPH_ONIONSKIN, parent),
      m_pane(CEventGraphPanes::GetInstance() ? CEventGraphPanes::GetInstance()->GetPane(paneIndex) : nullptr),
      m_ini("Dialog\\EventGraphOnionskin.ini", CIniFile::kUserFolder) {}

CEventGraphOnionskinDlg::~CEventGraphOnionskinDlg() = default;

CString CEventGraphOnionskinDlg::GetEntryName(int id) const {
    if (id < 0)
        return "Velocity";
    const CModule* module = CCindelAccessor::GetCurrentModule();
    if (const CControlChangeMacro* macro = module ? module->GetMacro(id) : nullptr)
        return macro->m_name;
    CString name;
    name.Format("CC%d", id);
    return name;
}

BOOL CEventGraphOnionskinDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPresets(this, &m_ini);
    IFrameServices* frame = GetFrameServices();
    m_tree.SubclassDlgItem(IDC_ONIONSKIN_TREE, this);
    m_tree.SetShowVelocity(TRUE);
    m_tree.SetCommandImageList(frame ? &frame->GetImageList() : nullptr);
    m_tree.Initialize();
    m_list.SubclassDlgItem(IDC_ONIONSKIN_LIST, this);
    if (frame)
        m_list.SetImageList(&frame->GetImageList(), LVSIL_SMALL);
    CRect client;
    m_list.GetClientRect(&client);
    m_list.InsertColumn(0, "name", LVCFMT_LEFT, client.Width());
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.MeasureItemHeight();
    m_color.Create(this, IDC_ONIONSKIN_COLOR, WS_EX_STATICEDGE);
    if (const CEventGraphOnionskin* skin = m_pane ? m_pane->GetOnionskin() : nullptr) {
        for (int i = 0; i < skin->GetCount(); ++i)
            m_entries.push_back(skin->GetEntry(i)->Clone());
        CheckDlgButton(IDC_ONIONSKIN_SHOW_ANCHORS, skin->m_showAnchors ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_ONIONSKIN_BEHIND_GRID, skin->m_behindGrid ? BST_CHECKED : BST_UNCHECKED);
    }
    FillList(-1);
    return TRUE;
}

void CEventGraphOnionskinDlg::FillList(int select) {
    m_list.DeleteAllItems();
    for (int i = 0; i < GetEntryCount(); ++i) {
        const int id = m_entries[static_cast<size_t>(i)]->m_id;
        m_list.InsertItem(i, GetEntryName(id), id < 0 ? kVelocityImage : kControllerImage);
    }
    if (select >= 0 && select < GetEntryCount())
        m_list.SetItemState(select, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateSelectionControls();
}

int CEventGraphOnionskinDlg::GetSingleSelection() const {
    if (!m_list.GetSafeHwnd() || m_list.GetSelectedCount() != 1)
        return -1;
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

void CEventGraphOnionskinDlg::UpdateSelectionControls() {
    const int selected = GetSingleSelection();
    const BOOL enable = selected >= 0;
    for (int id :
         {IDC_ONIONSKIN_GROUP, IDC_ONIONSKIN_VISIBLE, IDC_ONIONSKIN_COLOR_LABEL, IDC_ONIONSKIN_CHOOSE_COLOR})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
    m_color.Enable(enable);
    if (enable) {
        const CEventGraphOnionskin::CSkinData* entry = m_entries[static_cast<size_t>(selected)].get();
        m_color.SetColor(entry->m_color);
        CheckDlgButton(IDC_ONIONSKIN_VISIBLE, entry->m_visible ? BST_CHECKED : BST_UNCHECKED);
    }
}

bool CEventGraphOnionskinDlg::InsertEntry(int id, int position) {
    if (GetEntryCount() >= CEventGraphOnionskin::kMaxEntries) {
        AfxMessageBox(kFull, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    for (const auto& entry : m_entries)
        if (entry->m_id == id)
            return false;
    position = std::clamp(position, 0, GetEntryCount());
    m_entries.insert(m_entries.begin() + position, std::make_unique<CEventGraphOnionskin::CSkinData>(
                                                       id, CEventGraphOnionskin::kDefaultColor, 1));
    FillList(position);
    return true;
}

void CEventGraphOnionskinDlg::DeleteSelected() {
    for (int i = GetEntryCount() - 1; i >= 0; --i)
        if (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
            m_entries.erase(m_entries.begin() + i);
    FillList(-1);
}

void CEventGraphOnionskinDlg::MoveSelected(int position) {
    std::vector<std::unique_ptr<CEventGraphOnionskin::CSkinData>> moved;
    std::vector<std::unique_ptr<CEventGraphOnionskin::CSkinData>> kept;
    int insertAt = 0;
    for (int i = 0; i < GetEntryCount(); ++i) {
        if (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) {
            moved.push_back(std::move(m_entries[static_cast<size_t>(i)]));
        } else {
            if (i < position)
                ++insertAt;
            kept.push_back(std::move(m_entries[static_cast<size_t>(i)]));
        }
    }
    const int count = static_cast<int>(moved.size());
    kept.insert(kept.begin() + insertAt, std::make_move_iterator(moved.begin()),
                std::make_move_iterator(moved.end()));
    m_entries = std::move(kept);
    FillList(-1);
    for (int i = insertAt; i < insertAt + count; ++i)
        m_list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    UpdateSelectionControls();
}

BOOL CEventGraphOnionskinDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        const int selected = GetSingleSelection();
        switch (id) {
        case IDC_ONIONSKIN_DELETE:
            DeleteSelected();
            return TRUE;
        case IDC_ONIONSKIN_VISIBLE:
            if (selected >= 0)
                m_entries[static_cast<size_t>(selected)]->m_visible =
                    IsDlgButtonChecked(IDC_ONIONSKIN_VISIBLE) == BST_CHECKED ? 1 : 0;
            return TRUE;
        case IDC_ONIONSKIN_CHOOSE_COLOR:
            if (selected >= 0 && m_color.ChooseColor())
                m_entries[static_cast<size_t>(selected)]->m_color = m_color.GetColor();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CEventGraphOnionskinDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == IDC_ONIONSKIN_LIST) {
        if (header->code == LVN_ITEMCHANGED) {
            UpdateSelectionControls();
            return TRUE;
        }
        if (header->code == LVN_BEGINDRAG && m_list.GetSelectedCount() > 0) {
            m_dragSource = &m_list;
            m_list.BeginDrag(&m_list);
            return TRUE;
        }
    }
    if (header->idFrom == IDC_ONIONSKIN_TREE && header->code == TVN_BEGINDRAG) {
        const auto* tree = reinterpret_cast<const NMTREEVIEW*>(lParam);
        // Folders are not lanes.
        m_tree.SelectItem(tree->itemNew.hItem);
        if (m_tree.GetSelectedMacroId() != CControlChangeMacroTreeCtrl::kNoMacro) {
            m_dragSource = &m_tree;
            m_list.BeginDrag(&m_tree);
        }
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

LRESULT CEventGraphOnionskinDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandlePresetCommand(message, wParam, lParam, &result))
        return result;
    if (m_dragSource) {
        if (message == WM_MOUSEMOVE) {
            m_list.OnDragMove();
            return 0;
        }
        if (message == WM_LBUTTONUP || message == WM_CAPTURECHANGED) {
            CWnd* source = m_dragSource;
            m_dragSource = nullptr;
            const int end = m_list.EndDrag();
            const int position = m_list.GetInsertPosition();
            if (end == CDragInsertListCtrl::kEndInsertFromOther && source == &m_tree) {
                const int id = m_tree.GetSelectedMacroId();
                if (m_tree.GetSelectedItem() && id != CControlChangeMacroTreeCtrl::kNoMacro)
                    InsertEntry(id, position);
            } else if (end == CDragInsertListCtrl::kEndMoveInside) {
                MoveSelected(position);
            } else if (end == CDragInsertListCtrl::kEndDraggedOut) {
                DeleteSelected();
            }
            return 0;
        }
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CEventGraphOnionskinDlg::SavePreset(LPCTSTR section) {
    m_ini.WriteInt(section, "Count", GetEntryCount());
    for (int i = 0; i < GetEntryCount(); ++i) {
        CString key;
        key.Format("Data%03d", i);
        m_entries[static_cast<size_t>(i)]->ExchangeIni(&m_ini, TRUE, section, key);
    }
}

void CEventGraphOnionskinDlg::LoadPreset(LPCTSTR section) {
    m_entries.clear();
    // The palette holds seven lanes: a larger count from the file is held to them, and a lane
    // listed twice is taken once.
    const int count = std::clamp(m_ini.GetInt(section, "Count", 0), 0, CEventGraphOnionskin::kMaxEntries);
    for (int i = 0; i < count; ++i) {
        CString key;
        key.Format("Data%03d", i);
        auto entry = std::make_unique<CEventGraphOnionskin::CSkinData>();
        if (!entry->ExchangeIni(&m_ini, FALSE, section, key))
            continue;
        const bool listed = std::any_of(m_entries.begin(), m_entries.end(),
                                        [&](const auto& other) { return other->m_id == entry->m_id; });
        if (!listed)
            m_entries.push_back(std::move(entry));
    }
    FillList(-1);
}

void CEventGraphOnionskinDlg::OnOK() {
    if (m_pane) {
        CEventGraphOnionskin* skin = m_pane->GetOnionskin();
        skin->RemoveAll();
        for (const auto& entry : m_entries)
            skin->Add(entry->Clone());
        skin->m_showAnchors = IsDlgButtonChecked(IDC_ONIONSKIN_SHOW_ANCHORS) == BST_CHECKED ? 1 : 0;
        skin->m_behindGrid = IsDlgButtonChecked(IDC_ONIONSKIN_BEHIND_GRID) == BST_CHECKED ? 1 : 0;
        skin->Save();
        m_pane->UpdatePalette(TRUE);
    }
    CDialog::OnOK();
}
