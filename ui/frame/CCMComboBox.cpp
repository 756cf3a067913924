#include "ui/frame/CCMComboBox.h"

#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "platform/gui/VirtualKeys.h"
#include "song/CindelAccessor.h"
#include "ui/controls/ControlChangeMacroTreeCtrl.h"
#include "ui/frame/FrameServices.h"

namespace {

ICCMComboBoxPanes* g_panes = nullptr;

} // namespace

CCCMComboBox::~CCCMComboBox() {
    if (m_edit)
        m_edit->Close();
}

void CCCMComboBox::SetPanes(ICCMComboBoxPanes* panes) {
    g_panes = panes;
}

std::unique_ptr<CCustomToolBarChild> CCCMComboBox::CreateInstance() const {
    return std::make_unique<CCCMComboBox>(m_id);
}

BOOL CCCMComboBox::Create(RECT rect, CWnd* toolBar) {
    CRect place(rect);
    place.DeflateRect(0, 1);
    if (!CTreeComboBox::Create(toolBar, place, m_id, this))
        return FALSE;
    SetFont(GetToolBarComboFont(), FALSE);
    SetText("Velocity");
    return TRUE;
}

void CCCMComboBox::Enable(BOOL enable) {
    SetEnabled(enable);
    SetFaceEnabled(enable);
}

CString CCCMComboBox::GetName() const {
    CString name;
    name.Format("イベントグラフ%d内容", m_id - 1009);
    return name;
}

BOOL CCCMComboBox::IsChildOf(CWnd* toolBar) const {
    return GetSafeHwnd() && toolBar && GetParent() == toolBar;
}

void CCCMComboBox::Destroy() {
    CloseEdit();
    ClosePopup();
    if (GetSafeHwnd())
        DestroyWindow();
}

int CCCMComboBox::GetPaneMacroId() const {
    return g_panes ? g_panes->GetCCMacroID(GetPane()) : m_shownId;
}

void CCCMComboBox::ShowControl(int id) {
    if (g_panes) {
        g_panes->SetCCMacroID(GetPane(), id);
        return;
    }
    m_shownId = id;
    CString text = "Velocity";
    if (id >= 0) {
        const CModule* module = CCindelAccessor::GetCurrentModule();
        const CControlChangeMacro* macro = module ? module->GetMacro(id) : nullptr;
        if (macro)
            text = macro->m_name;
        else
            text.Format("%d", id);
    }
    SetText(text);
}

void CCCMComboBox::OnTreeComboDropDown(CTreeComboBox*, CPopupTreeDlg* popup) {
    auto owned = std::make_unique<CControlChangeMacroTreeCtrl>();
    CControlChangeMacroTreeCtrl* tree = owned.get();
    popup->ReplaceTree(std::move(owned));
    if (popup->GetTree() != tree)
        return;
    tree->SetShowVelocity(TRUE);
    IFrameServices* frame = GetFrameServices();
    tree->SetCommandImageList(frame ? &frame->GetImageList() : nullptr);
    tree->Initialize();
    tree->SetNotify(this, kTreeMessage);
    const int id = GetPaneMacroId();
    const CModule* module = CCindelAccessor::GetCurrentModule();
    const CControlChangeMacro* macro = id >= 0 && module ? module->GetMacro(id) : nullptr;
    // A control without a macro in this definition starts on the first item.
    if (macro)
        tree->SelectMacro(macro);
    if (!macro || !tree->GetSelectedItem())
        tree->SelectFirstItem();
    CRect anchor;
    GetWindowRect(&anchor);
    popup->PopupAt(anchor.left, anchor.top, anchor.right, anchor.bottom, 240, 240);
}

BOOL CCCMComboBox::OnTreeComboSelect(CTreeComboBox*, CPopupTreeDlg* popup) {
    auto* tree = dynamic_cast<CControlChangeMacroTreeCtrl*>(popup ? popup->GetTree() : nullptr);
    if (!tree)
        return FALSE;
    const int id = tree->GetSelectedMacroId();
    if (id == CControlChangeMacroTreeCtrl::kNoMacro)
        return FALSE; // a folder only opens or closes
    ShowControl(id);
    return TRUE;
}

LRESULT CCCMComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kTreeMessage) {
        if (CPopupTreeDlg* popup = GetPopup(); popup && OnTreeComboSelect(this, popup))
            ClosePopup();
        return 0;
    }
    if (message == kDeleteEdits) {
        m_retiredEdits.clear();
        return 0;
    }
    return CTreeComboBox::WindowProc(message, wParam, lParam);
}

void CCCMComboBox::ClosePopup() {
    // The tree's message carries no pop-up, so a queued one would act on the next pop-up.
    if (GetSafeHwnd())
        RemovePostedMessages(GetSafeHwnd(), kTreeMessage, kTreeMessage);
    CTreeComboBox::ClosePopup();
}

void CCCMComboBox::CloseEdit() {
    if (!m_edit)
        return;
    // The edit may be inside its own key or focus-loss handling.
    m_edit->Close();
    m_retiredEdits.push_back(std::move(m_edit));
    if (GetSafeHwnd())
        PostMessage(kDeleteEdits);
}

void CCCMComboBox::OnRButtonDown(UINT, CPoint) {
    if (!IsEnabled())
        return;
    CloseEdit();
    auto edit = std::make_unique<CKillFocusableEdit>(this);
    CRect face = GetFaceRect();
    face.DeflateRect(1, 1);
    if (!edit->Create(WS_CHILD | ES_AUTOHSCROLL, face, this, kEditId))
        return;
    edit->SetFont(GetToolBarComboFont());
    edit->ShowWindow(SW_SHOW);
    m_edit = std::move(edit);
    m_edit->SetFocus();
}

void CCCMComboBox::OnRButtonDblClk(UINT flags, CPoint point) {
    CWnd::OnRButtonDblClk(flags, point);
}

namespace {

// Nothing, blanks or signs alone: the strict number reading would take them for 0, but they name
// no control.
bool NamesNoControl(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const char character = text[i];
        if (character != '+' && character != '-' && character != ' ' && character != '\t')
            return false;
    }
    return true;
}

} // namespace

BOOL CCCMComboBox::PreTranslateMessage(MSG* message) {
    if (m_edit && message->message == WM_KEYDOWN && message->hwnd == m_edit->GetSafeHwnd()) {
        if (message->wParam == VK_RETURN) {
            CString text;
            m_edit->GetWindowText(text);
            CloseEdit();
            const int id = NamesNoControl(text) ? -1 : ParseControlChangeId(text);
            if (id >= 0)
                ShowControl(id);
            return TRUE;
        }
        if (message->wParam == VK_ESCAPE) {
            CloseEdit();
            return TRUE;
        }
    }
    return CTreeComboBox::PreTranslateMessage(message);
}

void CCCMComboBox::OnEditKillFocus(CKillFocusableEdit* edit) {
    if (edit == m_edit.get())
        CloseEdit();
    Invalidate();
}
