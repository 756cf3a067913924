#include "preferences/ConfigSheetMidiOut.h"

#include "instruments/ModuleManager.h"
#include "midi/MidiOutDeviceManager.h"
#include "midi/MidiOutPort.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/ListCtrl.h"
#include "resources/PreferencesPagesIds.h"
#include "ui/controls/PopupListDlg.h"
#include "ui/controls/PopupTreeDlg.h"
#include "ui/controls/WindowHelpers.h"

namespace {

const char* const kUnspecified = "（未指定）";
const char* const kGsDefinition = "GSm (Microsoft GS Wavetable SW Synth)";
constexpr int kPortImage = 95;
constexpr int kFolderImage = 115;
constexpr int kDefinitionImage = 116;

// Folders before definitions; folders by name, definitions by priority then name (without case).
int CompareDefinitions(LPARAM first, LPARAM second, LPARAM treeData) {
    auto* tree = reinterpret_cast<CTreeCtrl*>(treeData);
    auto a = reinterpret_cast<HTREEITEM>(first);
    auto b = reinterpret_cast<HTREEITEM>(second);
    const bool folderA = tree->ItemHasChildren(a) != FALSE;
    const bool folderB = tree->ItemHasChildren(b) != FALSE;
    if (folderA != folderB)
        return folderA ? -1 : 1;
    if (!folderA) {
        const auto pa = static_cast<int>(tree->GetItemData(a));
        const auto pb = static_cast<int>(tree->GetItemData(b));
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    return tree->GetItemText(a).CompareNoCase(tree->GetItemText(b));
}

} // namespace

CConfigSheetMidiOut::CConfigSheetMidiOut(CMidiOutPort* ports, int count, std::function<void()> save,
                                         CImageList* images)
    : m_ports(ports), m_count(count), m_save(std::move(save)), m_images(images) {
    m_templateId = IDD_CONFIG_MIDI_OUT;
}

CConfigSheetMidiOut::~CConfigSheetMidiOut() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CConfigSheetMidiOut::CreatePage(CConfigDlg* dialog) {
    return Create(IDD_CONFIG_MIDI_OUT, dialog);
}

CListCtrl* CConfigSheetMidiOut::GetList() const {
    return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_MIDI_OUT_PAGE_LIST));
}

BOOL CConfigSheetMidiOut::OnInitDialog() {
    CConfigSheet::OnInitDialog();
    CListCtrl* list = GetList();
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    if (m_images)
        list->SetImageList(m_images, LVSIL_SMALL);
    InsertMidiOutPortColumns(list);
    for (int i = 0; i < m_count; ++i) {
        const CString letter(static_cast<char>('A' + i));
        list->InsertItem(i, letter, kPortImage);
        const CString& device = m_ports[i].GetDevName();
        const CString& module = m_ports[i].GetModuleName();
        list->SetItemText(i, 1, device.IsEmpty() ? CString(kUnspecified) : device);
        list->SetItemText(i, 2, module.IsEmpty() ? CString(kUnspecified) : module);
    }
    return TRUE;
}

void CConfigSheetMidiOut::PlacePopup(CWnd* popup, int row, int column, int cx, int cy) {
    CRect cell;
    GetList()->GetSubItemRect(row, column, LVIR_BOUNDS, cell);
    GetList()->ClientToScreen(&cell);
    if (auto* list = dynamic_cast<CPopupListDlg*>(popup))
        list->PopupAt(cell.left, cell.top, cell.right, cell.bottom, cx, cy);
    else if (auto* tree = dynamic_cast<CPopupTreeDlg*>(popup))
        tree->PopupAt(cell.left, cell.top, cell.right, cell.bottom, cx, cy);
}

void CConfigSheetMidiOut::OnCellClicked(int row, int column) {
    if (row < 0 || row >= m_count)
        return;
    if (column == 1)
        OpenDevicePopup(row);
    else if (column == 2)
        OpenDefinitionPopup(row);
}

void CConfigSheetMidiOut::OpenDevicePopup(int row) {
    if (m_devicePopup && m_devicePopup->GetSafeHwnd()) {
        m_devicePopup->SetNotify(nullptr, 0);
        m_devicePopup->DestroyWindow();
    }
    m_devicePopup = std::make_unique<CPopupListDlg>();
    if (!m_devicePopup->Create(this))
        return;
    m_popupRow = row;
    m_devicePopup->SetNotify(this, kDeviceChosen);
    CListCtrl& list = m_devicePopup->GetList();
    if (m_images)
        list.SetImageList(m_images, LVSIL_SMALL);
    CStringArray names;
    CMidiOutDeviceManager::GetDeviceNames(&names);
    list.InsertItem(0, kUnspecified, 0);
    for (int i = 0; i < names.GetSize(); ++i)
        list.InsertItem(i + 1, names[i], kPortImage);
    m_devicePopup->SelectOrAddItem(GetList()->GetItemText(row, 1), kPortImage);
    PlacePopup(m_devicePopup.get(), row, 1, 230, 230);
}

void CConfigSheetMidiOut::OpenDefinitionPopup(int row) {
    if (m_definitionPopup && m_definitionPopup->GetSafeHwnd()) {
        m_definitionPopup->SetNotify(nullptr, 0);
        m_definitionPopup->DestroyWindow();
    }
    m_definitionPopup = std::make_unique<CPopupTreeDlg>();
    if (!m_definitionPopup->Create(this))
        return;
    m_popupRow = row;
    m_definitionPopup->SetNotify(this, kDefinitionChosen);
    CTreeCtrl* tree = m_definitionPopup->GetTree();
    if (m_images)
        tree->SetImageList(m_images, TVSIL_NORMAL);
    for (const auto& [name, entry] : CModuleManager::GetInstance().GetEntries())
        m_definitionPopup->AddItem(name, entry->m_folder, static_cast<DWORD>(entry->m_priority), kFolderImage,
                                   kFolderImage, kDefinitionImage);
    m_definitionPopup->SortChildren(CompareDefinitions);
    tree->InsertItem(kUnspecified, 0, 0, TVI_ROOT, TVI_FIRST);
    m_definitionPopup->SelectItemByText(GetList()->GetItemText(row, 2));
    PlacePopup(m_definitionPopup.get(), row, 2, 270, 230);
}

void CConfigSheetMidiOut::OnDevicePopup(WPARAM code) {
    if (!m_devicePopup)
        return;
    if (code == 0 && m_popupRow >= 0)
        GetList()->SetItemText(m_popupRow, 1, m_devicePopup->GetChosenText());
    m_devicePopup->SetNotify(nullptr, 0);
    if (m_devicePopup->GetSafeHwnd())
        m_devicePopup->DestroyWindow();
    m_devicePopup.reset();
}

void CConfigSheetMidiOut::OnDefinitionPopup(WPARAM code) {
    if (!m_definitionPopup)
        return;
    if (code == 0) {
        CTreeCtrl* tree = m_definitionPopup->GetTree();
        HTREEITEM item = tree->GetSelectedItem();
        // A folder keeps the popup open.
        if (!item || tree->ItemHasChildren(item))
            return;
        const CString chosen = tree->GetItemText(item);
        const int row = m_popupRow;
        GetList()->SetItemText(row, 2, chosen);
        m_definitionPopup->SetNotify(nullptr, 0);
        m_definitionPopup->DestroyWindow();
        m_definitionPopup.reset();
        CString device = GetList()->GetItemText(row, 1);
        device.MakeLower();
        if (device.Find("microsoft gs wavetable") >= 0 && chosen != kGsDefinition) {
            CString hint;
            hint.Format("デバイスに「%s」を指定した場合、\n音源欄には通常「%s」を指定してください。",
                        GetList()->GetItemText(row, 1).GetString(), kGsDefinition);
            AfxMessageBox(hint, MB_OK | MB_ICONINFORMATION);
        }
        return;
    }
    m_definitionPopup->SetNotify(nullptr, 0);
    if (m_definitionPopup->GetSafeHwnd())
        m_definitionPopup->DestroyWindow();
    m_definitionPopup.reset();
}

LRESULT CConfigSheetMidiOut::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // wParam: the popup (a closed popup's message may still be queued); lParam: 0 chosen, 1 closed.
    if (message == kDeviceChosen) {
        if (m_devicePopup && reinterpret_cast<CWnd*>(wParam) == m_devicePopup.get())
            OnDevicePopup(static_cast<WPARAM>(lParam));
        return 0;
    }
    if (message == kDefinitionChosen) {
        if (m_definitionPopup && reinterpret_cast<CWnd*>(wParam) == m_definitionPopup.get())
            OnDefinitionPopup(static_cast<WPARAM>(lParam));
        return 0;
    }
    return CConfigSheet::WindowProc(message, wParam, lParam);
}

BOOL CConfigSheetMidiOut::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && static_cast<int>(header->idFrom) == IDC_MIDI_OUT_PAGE_LIST && header->code == NM_CLICK) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        LVHITTESTINFO hit;
        hit.pt = click->ptAction;
        GetList()->SubItemHitTest(&hit);
        OnCellClicked(hit.iItem, hit.iSubItem);
        return TRUE;
    }
    return CConfigSheet::OnNotify(wParam, lParam, result);
}

void CConfigSheetMidiOut::OnDestroy() {
    if (m_devicePopup && m_devicePopup->GetSafeHwnd()) {
        m_devicePopup->SetNotify(nullptr, 0);
        m_devicePopup->DestroyWindow();
    }
    if (m_definitionPopup && m_definitionPopup->GetSafeHwnd()) {
        m_definitionPopup->SetNotify(nullptr, 0);
        m_definitionPopup->DestroyWindow();
    }
    m_devicePopup.reset();
    m_definitionPopup.reset();
    CConfigSheet::OnDestroy();
}

void CConfigSheetMidiOut::Apply() {
    for (int i = 0; i < m_count; ++i) {
        CString device = GetList()->GetItemText(i, 1);
        CString module = GetList()->GetItemText(i, 2);
        m_ports[i].SetDevName(device == kUnspecified ? CString() : device);
        m_ports[i].SetModuleName(module == kUnspecified ? CString() : module);
    }
    if (m_save)
        m_save();
    if (CConfigDlg* dialog = GetConfigDlg())
        dialog->NoteWritten("MidiOut.ini");
}
