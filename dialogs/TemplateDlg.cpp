#include "dialogs/TemplateDlg.h"

#include <memory>

#include "editing/CommandTemplate.h"
#include "editing/EditingServices.h"
#include "instruments/Module.h"
#include "instruments/Template.h"
#include "platform/gui/Cursor.h"
#include "resources/ResourceIds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/Track.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ViewServices.h"

namespace {

void InsertItems(CTreeCtrl& tree, const std::vector<std::unique_ptr<CModule::CTempItem>>& items,
                 HTREEITEM parent) {
    for (const auto& item : items) {
        if (item->m_template) {
            const HTREEITEM leaf = tree.InsertItem(item->m_template->m_name, CTemplateDlg::kTemplateImage,
                                                   CTemplateDlg::kTemplateImage, parent);
            tree.SetItemData(leaf, reinterpret_cast<DWORD_PTR>(item->m_template.get()));
            continue;
        }
        const HTREEITEM folder =
            tree.InsertItem(item->m_name, CTemplateDlg::kFolderImage, CTemplateDlg::kFolderImage, parent);
        tree.SetItemData(folder, 0);
        if (item->m_children)
            InsertItems(tree, *item->m_children, folder);
    }
}

} // namespace

CTemplateDlg::CTemplateDlg(CWnd* parent)
    : CDialog(IDD_TEMPLATE, parent), m_ini("Dialog\\Template.ini", CIniFile::kUserFolder) {
    m_saveToClipboard = m_ini.GetBool("General", "SaveToClipboard", false) ? 1 : 0;
}

BOOL CTemplateDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_TEMPLATE_TREE, this);
    m_items.SubclassDlgItem(IDC_TEMPLATE_ITEMS, this);
    m_step.SubclassDlgItem(IDC_TEMPLATE_STEP, this);
    m_step.InitWithSpin(nullptr, "Step", &m_ini, 60, 1, 9999, IDC_TEMPLATE_STEP_SPIN);
    m_step.SetValue(m_step.GetValue(), false, true);
    CheckDlgButton(IDC_TEMPLATE_CLIPBOARD, m_saveToClipboard ? BST_CHECKED : BST_UNCHECKED);
    if (IFrameServices* frame = GetFrameServices())
        m_tree.SetImageList(&frame->GetImageList(), TVSIL_NORMAL);
    if (const CModule* module = GetCurrentModule(); module && module->m_templateRoot.m_children)
        InsertItems(m_tree, *module->m_templateRoot.m_children, TVI_ROOT);
    return TRUE;
}

const CTemplate* CTemplateDlg::GetSelectedTemplate() const {
    const HTREEITEM item = m_tree.GetSafeHwnd() ? m_tree.GetSelectedItem() : nullptr;
    return item ? reinterpret_cast<const CTemplate*>(m_tree.GetItemData(item)) : nullptr;
}

void CTemplateDlg::ShowTemplate(const CTemplate* item) {
    m_items.ResetContent();
    const CModule* module = GetCurrentModule();
    const CTrack* track = GetCurrentTrack();
    const bool rhythm = track && track->IsRhythm();
    for (int i = 0; i < item->GetCount(); ++i) {
        const std::unique_ptr<CEventBase> event = item->CreateEvent(i, module, rhythm);
        const int index = m_items.AddString(event ? event->GetNameText() : CString());
        m_items.SetCheck(index, BST_CHECKED);
    }
    CString comment = item->m_memo;
    comment.Replace("\r\n", "\n");
    comment.Replace("\n", "\r\n");
    SetDlgItemText(IDC_TEMPLATE_COMMENT, comment);
}

BOOL CTemplateDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_TEMPLATE_TREE) {
        if (header->code == TVN_SELCHANGED) {
            const auto* change = reinterpret_cast<const NMTREEVIEW*>(lParam);
            if (const auto* item = change->itemNew.hItem ? reinterpret_cast<const CTemplate*>(
                                                               m_tree.GetItemData(change->itemNew.hItem))
                                                         : nullptr)
                ShowTemplate(item);
            *result = 0;
            return TRUE;
        }
        if (header->code == NM_CLICK) {
            CPoint point;
            GetCursorPos(&point);
            m_tree.ScreenToClient(&point);
            UINT flags = 0;
            const HTREEITEM item = m_tree.HitTest(point, &flags);
            if (item && (flags & TVHT_ONITEM))
                m_tree.Expand(item, TVE_TOGGLE);
            *result = 0;
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CTemplateDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_TEMPLATE_STEP && HIWORD(wParam) == EN_CHANGE) {
        m_step.OnChange();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CTemplateDlg::OnOK() {
    m_saveToClipboard = IsDlgButtonChecked(IDC_TEMPLATE_CLIPBOARD) == BST_CHECKED ? 1 : 0;
    const CTemplate* item = GetSelectedTemplate();
    CTrack* track = GetCurrentTrack();
    if (!item || !track)
        return;
    const CModule* module = GetCurrentModule();
    const bool rhythm = track->IsRhythm();
    const int step = m_step.GetValue();
    // The checked items that make an event, in their order.
    std::vector<int> chosen;
    for (int i = 0; i < m_items.GetCount() && i < item->GetCount(); ++i)
        if (m_items.GetCheck(i) == BST_CHECKED && item->CreateEvent(i, module, rhythm))
            chosen.push_back(i);
    auto* command = new CCommandEventTemplate;
    // The event list had the focus before this dialog took it.
    int tick = GetEditingHost()->GetInsertTick(true);
    for (const int index : chosen) {
        command->AddEvent(tick, item->CreateEvent(index, module, rhythm), -1);
        tick += step;
    }
    ExecuteCommand(command, true, true);
    if (m_saveToClipboard) {
        IViewServices* view = GetViewServices();
        CCindelData* song = GetData();
        auto data = std::make_unique<CCindelData>();
        if (song)
            data->SetResolution(song->GetResolution());
        CTrack* copy = data->InsertTrack(0);
        copy->SetConductor(false);
        int copyTick = 0;
        for (const int index : chosen) {
            copy->InsertEvent(copyTick, item->CreateEvent(index, module, rhythm));
            copyTick += step;
        }
        // End of Track follows the last item by one step; an empty template ends at 0.
        copy->InsertEvent(chosen.empty() ? 0 : copyTick, std::make_unique<CEventEndOfTrack>());
        if (view)
            view->CopyDataToClipboard(data.get());
    }
    m_ini.WriteBool("General", "SaveToClipboard", m_saveToClipboard != 0);
    EndDialog(IDOK);
}

void CTemplateDlg::OnDestroy() {
    m_step.SaveValue();
    CDialog::OnDestroy();
}
