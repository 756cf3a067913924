#include "platform/gui/StatusBar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "platform/gui/CmdUI.h"
#include "platform/gui/ControlWidget.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/Resource.h"

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    return CreateEx(parent, 0, style, id);
}

BOOL CStatusBar::CreateEx(CWnd* parent, DWORD, DWORD style, UINT id) {
    if (!parent || GetSafeHwnd())
        return FALSE;
    m_dwStyle = style & CBRS_ALL;
    if (!CWnd::CreateEx(0, ControlWindowClass(IDC_ARROW), "", (style & ~CBRS_ALL) | WS_CHILD,
                        CRect(0, 0, 200, 20), parent, id))
        return FALSE;
    if (IControlWidget* control = ControlWidgetOf(this))
        control->SetWindow(m_hWnd);
    if (auto* frame = qobject_cast<QMainWindow*>(parent->GetWidget()))
        frame->setStatusBar(static_cast<QStatusBar*>(GetWidget()));
    AttachToFrame(parent, nullptr, false);
    static const UINT kSeparator = ID_SEPARATOR;
    SetIndicators(&kSeparator, 1);
    return TRUE;
}

QWidget* CStatusBar::CreateWidget(QWidget* parentWidget, const CREATESTRUCT&) {
    auto* bar = new TControlWidget<QStatusBar>(parentWidget);
    bar->setSizeGripEnabled(true);
    return bar;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    auto* bar = static_cast<QStatusBar*>(GetWidget());
    if (!bar || count < 0 || (count > 0 && !ids))
        return FALSE;
    for (SPane& pane : m_panes) {
        if (pane.label) {
            bar->removeWidget(pane.label);
            delete pane.label;
        }
    }
    m_panes.clear();
    const QFontMetrics metrics(bar->font());
    bool result = true;
    for (int i = 0; i < count; ++i) {
        SPane pane;
        pane.id = ids[i];
        pane.label = new QLabel(bar);
        pane.label->setTextFormat(Qt::PlainText);
        if (pane.id == ID_SEPARATOR) {
            pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
            bar->addWidget(pane.label, 1);
        } else {
            // The indicator's string sizes the pane and is its first text.
            if (!LoadResourceString(pane.id, pane.text))
                result = false;
            pane.width = metrics.horizontalAdvance(ToQString(pane.text)) + 6;
            pane.label->setFixedWidth(pane.width);
            bar->addPermanentWidget(pane.label);
        }
        m_panes.push_back(pane);
        ApplyPane(static_cast<int>(m_panes.size()) - 1);
    }
    return result;
}

void CStatusBar::ApplyPane(int index) {
    if (index < 0 || index >= GetCount())
        return;
    SPane& pane = m_panes[static_cast<size_t>(index)];
    if (!pane.label)
        return;
    pane.label->setText((pane.style & SBPS_DISABLED) ? QString() : ToQString(pane.text));
    pane.label->setFrameStyle((pane.style & SBPS_NOBORDERS) ? QFrame::NoFrame
                              : (pane.style & SBPS_POPOUT)  ? (QFrame::Panel | QFrame::Raised)
                                                            : (QFrame::Panel | QFrame::Sunken));
    if (!(pane.style & SBPS_STRETCH) && pane.width > 0)
        pane.label->setFixedWidth(pane.width);
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update) {
    if (index < 0 || index >= GetCount())
        return FALSE;
    // The idle updates set the same text again and again: only a change reaches the pane.
    SPane& pane = m_panes[static_cast<size_t>(index)];
    if (pane.text == (text ? text : "") && !update)
        return TRUE;
    pane.text = text ? text : "";
    ApplyPane(index);
    if (update && m_panes[static_cast<size_t>(index)].label)
        m_panes[static_cast<size_t>(index)].label->repaint();
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].text : CString();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    id = style = 0;
    width = 0;
    if (index < 0 || index >= GetCount())
        return;
    const SPane& pane = m_panes[static_cast<size_t>(index)];
    id = pane.id;
    style = pane.style;
    width = pane.label ? pane.label->width() : pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    if (index < 0 || index >= GetCount())
        return;
    SPane& pane = m_panes[static_cast<size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = width;
    ApplyPane(index);
}

UINT CStatusBar::GetPaneStyle(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
    if (index < 0 || index >= GetCount() || m_panes[static_cast<size_t>(index)].style == style)
        return;
    m_panes[static_cast<size_t>(index)].style = style;
    ApplyPane(index);
}

UINT CStatusBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].id : 0;
}

int CStatusBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[static_cast<size_t>(i)].id == id)
            return i;
    }
    return -1;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
    if (!rect)
        return;
    *rect = RECT{};
    if (index < 0 || index >= GetCount() || !m_panes[static_cast<size_t>(index)].label)
        return;
    const QRect geometry = m_panes[static_cast<size_t>(index)].label->geometry();
    *rect = RECT{geometry.left(), geometry.top(), geometry.right() + 1, geometry.bottom() + 1};
}

CString CStatusBar::GetControlText() const {
    return GetPaneText(0);
}

void CStatusBar::SetControlText(const CString& text) {
    SetPaneText(0, text);
}

namespace {

// The update of one pane: enabling shows its text, SetText sets it, a check pops it out.
class CStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        bar->SetPaneStyle(static_cast<int>(m_nIndex),
                          on ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
    }
    void SetCheck(int check) override {
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        bar->SetPaneStyle(static_cast<int>(m_nIndex), check ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT));
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCTSTR text) override {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), text);
    }
};

} // namespace

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL) {
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = m_panes[state.m_nIndex].id;
        if (state.m_nID == ID_SEPARATOR)
            continue;
        state.DoUpdate(target, FALSE);
    }
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL) {
    QWidget* bar = GetWidget();
    return bar ? CSize(bar->sizeHint().width(), bar->sizeHint().height()) : CSize();
}
