#include "panes/curves/CurveCustomDlg.h"

#include <algorithm>
#include <cmath>

#include "foundation/Utility.h"
#include "panes/curves/CurveComboBox.h"
#include "panes/curves/CurveDrawing.h"
#include "panes/eventgraph/CurveFormula.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "resources/CurveDialogIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr COLORREF kColors[] = {RGB(255, 255, 255), RGB(0, 0, 0)};

CString SystemFile(const char* name) {
    return GetDataFolder() + "System/" + name;
}

} // namespace

// --- The preview --------------------------------------------------------------------------------

CCurveCustomPreviewWnd::CCurveCustomPreviewWnd() = default;

CCurveCustomPreviewWnd::~CCurveCustomPreviewWnd() {
    DestroyWindow();
}

BOOL CCurveCustomPreviewWnd::Create(CDialog* parent, CRect rect) {
    if (!CreateEx(WS_EX_STATICEDGE, RegisterPlainWndClass(), "", WS_CHILD | WS_VISIBLE, rect, parent, 0))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    const int width = std::max<int>(client.Width(), 1);
    const int height = std::max<int>(client.Height(), 1);
    if (!m_dib.Create(width, height, 8))
        return FALSE;
    SetInvertiblePalette(m_dib, kColors, 2);
    m_anchors[0] = CPoint(0, 0);
    m_anchors[1] = CPoint(width - 1, height - 1);
    SetFormula("");
    return TRUE;
}

void CCurveCustomPreviewWnd::SetFormula(const CString& text) {
    m_formula = text;
    Render();
}

void CCurveCustomPreviewWnd::SetAnchor(int index, CPoint anchor) {
    m_anchors[index].x = std::clamp<int>(anchor.x, 0, m_dib.GetWidth() - 1);
    m_anchors[index].y = std::clamp<int>(anchor.y, 0, m_dib.GetHeight() - 1);
    Render();
}

void CCurveCustomPreviewWnd::Render() {
    const int width = m_dib.GetWidth();
    const int height = m_dib.GetHeight();
    if (width <= 0 || height <= 0)
        return;
    m_dib.FillRect(0, 0, width, height, kWhite);
    const bool startLeft = m_anchors[0].x <= m_anchors[1].x;
    const CPoint left = startLeft ? m_anchors[0] : m_anchors[1];
    const CPoint right = startLeft ? m_anchors[1] : m_anchors[0];
    CCurveFormula formula;
    if (formula.Parse(m_formula)) {
        const CCindelData* song = CCindelAccessor::GetData();
        formula.Setup(static_cast<float>(left.x), static_cast<float>(right.x), static_cast<float>(left.y),
                      static_cast<float>(right.y), static_cast<float>(song ? song->GetResolution() : 480),
                      nullptr);
        if (right.x > left.x) {
            CPoint previous;
            for (int i = left.x; i <= right.x; ++i) {
                float value = 0.0f;
                const float xf = static_cast<float>(i - left.x) / static_cast<float>(right.x - left.x);
                // Not a number (the root of a negative) has no row: it ends the plot like an error.
                if (!formula.EvaluateAt(&value, static_cast<float>(i), xf, static_cast<float>(i)) ||
                    std::isnan(value))
                    break;
                const int v = std::clamp(static_cast<int>(std::clamp(value, -1e6f, 1e6f)), 0, height - 1);
                const CPoint point(i, height - v - 1);
                if (i > left.x)
                    DrawSurfaceLine(m_dib, previous.x, previous.y, point.x, point.y, kBlack);
                else
                    m_dib.SetPixel(point.x, point.y, kBlack);
                previous = point;
            }
        }
    }
    for (const CPoint& anchor : m_anchors)
        m_dib.InvertRect(anchor.x - 4, height - 1 - anchor.y - 4, 9, 9);
    if (GetSafeHwnd()) {
        CClientDC dc(this);
        m_dib.Draw(dc, 0, 0);
    }
}

void CCurveCustomPreviewWnd::OnPaint() {
    CPaintDC dc(this);
    if (m_dib.GetHeader())
        m_dib.Draw(dc, 0, 0);
}

int CCurveCustomPreviewWnd::HitAnchor(CPoint point) const {
    const int height = m_dib.GetHeight();
    for (int i = 0; i < 2; ++i) {
        const CRect square(m_anchors[i].x - 4, height - 1 - m_anchors[i].y - 4, m_anchors[i].x + 5,
                           height - 1 - m_anchors[i].y + 5);
        if (square.PtInRect(point))
            return i;
    }
    return -1;
}

void CCurveCustomPreviewWnd::OnLButtonDown(UINT, CPoint point) {
    const int anchor = HitAnchor(point);
    if (anchor < 0)
        return;
    m_dragged = anchor;
    const int height = m_dib.GetHeight();
    m_offset = CPoint(point.x - m_anchors[anchor].x, point.y - (height - 1 - m_anchors[anchor].y));
    SetCapture();
}

void CCurveCustomPreviewWnd::OnMouseMove(UINT, CPoint point) {
    if (m_dragged < 0 || CWnd::GetCapture() != this)
        return;
    const int height = m_dib.GetHeight();
    SetAnchor(m_dragged, CPoint(point.x - m_offset.x, height - 1 - (point.y - m_offset.y)));
}

void CCurveCustomPreviewWnd::OnLButtonUp(UINT, CPoint) {
    if (m_dragged >= 0 && CWnd::GetCapture() == this)
        ReleaseCapture();
    m_dragged = -1;
}

BOOL CCurveCustomPreviewWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (HitAnchor(GetCursorClientPos(this)) >= 0) {
        SetHandCursor();
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

// --- The dialog ---------------------------------------------------------------------------------

CCurveCustomDlg::CCurveCustomDlg(CWnd* parent) : CDialog(IDD_CURVE_CUSTOM, parent) {}

CCurveCustomDlg::~CCurveCustomDlg() = default;

std::pair<CString, CString>* CCurveCustomDlg::Item(int index) {
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(index)].get()
                                                                  : nullptr;
}

BOOL CCurveCustomDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_CURVE_CUSTOM_LIST, this);
    m_label.SubclassDlgItem(IDC_CURVE_CUSTOM_LABEL, this);
    m_formula.SubclassDlgItem(IDC_CURVE_FORMULA, this);
    const CCurveFormulaManager& curves = CCurveFormulaManager::GetInstance();
    for (WORD id = kCurveIdFirstCustom; id <= kCurveIdLastCustom; ++id) {
        CString label;
        CString formula;
        if (!curves.GetCurve(id, &label, &formula))
            continue;
        m_items.push_back(std::make_unique<std::pair<CString, CString>>(label, formula));
        m_list.AddString(label);
    }
    m_preview.Create(this, GetDlgItemRectAndHide(this, IDC_CURVE_CUSTOM_PREVIEW));
    Select(0);
    m_preview.SetFormula(Item(0) ? Item(0)->second : CString());
    LoadTextFileToDlgItem(this, IDC_CURVE_HELP, SystemFile("CurveCustom.txt"));
    return TRUE;
}

void CCurveCustomDlg::Select(int index) {
    m_list.SetCurSel(Item(index) ? index : -1);
    FillEdits();
}

void CCurveCustomDlg::FillEdits() {
    const std::pair<CString, CString>* item = Item(m_list.GetCurSel());
    m_label.EnableWindow(item != nullptr);
    m_formula.EnableWindow(item != nullptr);
    m_label.SetTextQuiet(item ? item->first : CString());
    m_formula.SetTextQuiet(item ? item->second : CString());
}

BOOL CCurveCustomDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    const int selected = m_list.GetCurSel();
    switch (id) {
    case IDC_CURVE_CUSTOM_ADD:
        if (code != BN_CLICKED)
            break;
        if (static_cast<int>(m_items.size()) >= kCurveCustomCount) {
            AfxMessageBox("これ以上は追加できません。", MB_OK | MB_ICONEXCLAMATION);
            return TRUE;
        }
        m_items.push_back(std::make_unique<std::pair<CString, CString>>("noname", CString()));
        m_list.AddString("noname");
        Select(static_cast<int>(m_items.size()) - 1);
        return TRUE;
    case IDC_CURVE_CUSTOM_DELETE:
        if (code != BN_CLICKED || !Item(selected))
            return TRUE;
        m_items.erase(m_items.begin() + selected);
        m_list.DeleteString(static_cast<UINT>(selected));
        Select(std::min(selected, static_cast<int>(m_items.size()) - 1));
        m_preview.SetFormula(Item(m_list.GetCurSel()) ? Item(m_list.GetCurSel())->second : CString());
        return TRUE;
    case IDC_CURVE_CUSTOM_LIST:
        if (code == LBN_SELCHANGE)
            FillEdits();
        return TRUE;
    case IDC_CURVE_CUSTOM_LABEL:
        if (code == EN_CHANGE && m_label.IsReady())
            if (std::pair<CString, CString>* item = Item(selected)) {
                item->first = m_label.GetText();
                m_list.DeleteString(static_cast<UINT>(selected));
                m_list.InsertString(selected, item->first);
                m_list.SetCurSel(selected);
            }
        return TRUE;
    case IDC_CURVE_FORMULA:
        if (code == EN_CHANGE && m_formula.IsReady())
            if (std::pair<CString, CString>* item = Item(selected)) {
                item->second = m_formula.GetText();
                KillTimer(kPreviewTimer);
                SetTimer(kPreviewTimer, kPreviewDelay);
            }
        return TRUE;
    default:
        break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CCurveCustomDlg::OnTimer(UINT_PTR id) {
    if (id != kPreviewTimer) {
        CDialog::OnTimer(id);
        return;
    }
    KillTimer(kPreviewTimer);
    m_preview.SetFormula(m_formula.GetText());
}

void CCurveCustomDlg::OnOK() {
    KillTimer(kPreviewTimer);
    CCurveFormulaManager& curves = CCurveFormulaManager::GetInstance();
    curves.RemoveCustomCurves();
    for (size_t i = 0; i < m_items.size() && i < static_cast<size_t>(kCurveCustomCount); ++i)
        curves.SetCurve(static_cast<WORD>(kCurveIdFirstCustom + i), m_items[i]->first, m_items[i]->second);
    curves.ExchangeCustomCurves(true);
    RefreshCurveComboBoxes();
    CDialog::OnOK();
}
