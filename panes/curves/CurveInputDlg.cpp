#include "panes/curves/CurveInputDlg.h"

#include <algorithm>
#include <cmath>

#include "editing/EditingServices.h"
#include "editing/Selection.h"
#include "foundation/Utility.h"
#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "panes/curves/CurveDrawing.h"
#include "panes/eventgraph/CurveFormula.h"
#include "panes/eventgraph/EventGraphPanes.h"
#include "panes/eventgraph/EventGraphToolPen.h"
#include "panes/eventgraph/EventGraphWnd.h"
#include "panes/framework/PaneViewServices.h"
#include "platform/gui/Button.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/DC.h"
#include "resources/CurveDialogIds.h"
#include "resources/EditDialogIds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr COLORREF kColors[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(61, 128, 223), RGB(186, 210, 242)};
constexpr const char* kDefaultFormula = "y1 + xf * (y2 - y1)";

// The controls of the pitch-bend keys and range, hidden on other panes.
constexpr int kPitchBendControls[] = {
    IDC_CURVE_INPUT_START_KEY_LABEL,  IDC_CURVE_INPUT_START_KEY,  IDC_CURVE_INPUT_START_KEY_SPIN,
    IDC_CURVE_INPUT_END_KEY_LABEL,    IDC_CURVE_INPUT_END_KEY,    IDC_CURVE_INPUT_END_KEY_SPIN,
    IDC_CURVE_INPUT_BEND_RANGE_LABEL, IDC_CURVE_INPUT_BEND_RANGE, IDC_CURVE_INPUT_BEND_RANGE_SPIN,
};

int Truncate(float value) {
    return static_cast<int>(std::clamp(value, -2e9f, 2e9f));
}

int RoundHalfAway(float value) {
    return Truncate(value < 0.0f ? value - 0.5f : value + 0.5f);
}

} // namespace

// --- The graph ----------------------------------------------------------------------------------

CCurveInputGraphWnd::CCurveInputGraphWnd() = default;

CCurveInputGraphWnd::~CCurveInputGraphWnd() {
    DestroyWindow();
}

BOOL CCurveInputGraphWnd::Create(CDialog* parent, CRect rect) {
    if (!CreateEx(WS_EX_STATICEDGE, RegisterPlainWndClass(), "", WS_CHILD | WS_VISIBLE, rect, parent, 0))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    if (!m_dib.Create(std::max<int>(client.Width(), 1), std::max<int>(client.Height(), 1), 8))
        return FALSE;
    SetInvertiblePalette(m_dib, kColors, 4);
    return TRUE;
}

CCurveInputDlg* CCurveInputGraphWnd::Owner() const {
    return dynamic_cast<CCurveInputDlg*>(GetParent());
}

int CCurveInputGraphWnd::ValueToY(float value) const {
    const int h = m_dib.GetHeight();
    return Truncate(static_cast<float>(h - 10) -
                    (value - m_min) * static_cast<float>(h - 19) / (RangeMax() - m_min));
}

int CCurveInputGraphWnd::YToValue(int y) const {
    const int h = m_dib.GetHeight();
    const float range = RangeMax() - m_min;
    float value;
    if (range > 127.0f) {
        for (int i = 0; i < 5; ++i)
            if (y == m_labelY[i])
                return m_labelValues[i];
        value =
            m_min + static_cast<float>(h - y - 10) * (range + 1.0f) / static_cast<float>(std::max(1, h - 18));
    } else {
        value = m_min + range * static_cast<float>(h - y - 10) / static_cast<float>(std::max(1, h - 19));
    }
    return Truncate(std::clamp(value, m_min, RangeMax() > m_max ? m_min : m_max));
}

void CCurveInputGraphWnd::Draw(const CString& text, float min, float max, int fromTick, int toTick, int step,
                               int startValue, int endValue, int resolution, CEventGraphWnd* pane) {
    m_min = min;
    m_max = max;
    const int w = m_dib.GetWidth();
    const int h = m_dib.GetHeight();
    if (w <= 0 || h <= 0)
        return;
    m_dib.FillRect(0, 0, w, h, kWhite);
    for (int i = 0; i < 5; ++i) {
        const float f = static_cast<float>(i) / 4.0f;
        const int value = Truncate(std::ceil((1.0f - f) * max + f * min));
        m_labelValues[i] = value;
        const int y = i == 0 ? 8 : i == 4 ? h - 9 : ValueToY(static_cast<float>(value));
        m_labelY[i] = y;
        m_dib.DrawHLine(50, y, 5, kBlack);
        m_dib.DrawHLine(69, y, w - 83, i == 0 || i == 4 || value == 0 ? kBlack : kGrid);
        CRect rect(0, y - 6, 48, y + 7);
        if (rect.top < 0)
            rect.OffsetRect(0, -rect.top);
        if (rect.bottom > h)
            rect.OffsetRect(0, h - rect.bottom);
        m_labelRects[i] = rect;
    }
    for (int x : {54, 69, w - 15})
        m_dib.DrawVLine(x, 8, h - 16, kBlack);
    m_startY = ValueToY(static_cast<float>(startValue));
    m_endY = ValueToY(static_cast<float>(endValue));
    auto triangle = [&](int tipX, int baseX, int y) {
        DrawSurfaceLine(m_dib, tipX, y, baseX, y - 6, kBlack);
        DrawSurfaceLine(m_dib, baseX, y - 6, baseX, y + 6, kBlack);
        DrawSurfaceLine(m_dib, baseX, y + 6, tipX, y, kBlack);
    };
    triangle(67, 61, m_startY);
    triangle(w - 13, w - 7, m_endY);

    CCurveFormula formula;
    if (formula.Parse(text) && step > 0 && toTick > fromTick) {
        formula.Setup(static_cast<float>(fromTick), static_cast<float>(toTick),
                      static_cast<float>(startValue), static_cast<float>(endValue),
                      static_cast<float>(resolution), pane);
        const int plot = w - 16 - 71;
        const float length = static_cast<float>(toTick - fromTick);
        bool first = true;
        int lastX = 0;
        int lastY = 0;
        // Each point holds the previous value up to its column, then steps to its own value.
        auto point = [&](float tick, float xf, int x) {
            float value = 0.0f;
            if (!formula.EvaluateAt(&value, tick, xf, tick) || !std::isfinite(value))
                return;
            value = std::clamp(static_cast<float>(RoundHalfAway(value)), min, std::max(min, max));
            const int y = ValueToY(value);
            if (!first) {
                m_dib.FillRect(lastX - 1, lastY - 1, x + 1 - (lastX - 1) + 1, 2, kCurve);
                DrawSurfaceLine(m_dib, x, lastY, x, y, kCurve, 2);
            }
            first = false;
            lastX = x;
            lastY = y;
        };
        if ((toTick - fromTick) / step >= 1)
            for (long long t = fromTick; t <= toTick; t += step) {
                const float xf = static_cast<float>(t - fromTick) / length;
                point(static_cast<float>(t), xf, Truncate(71.0f + static_cast<float>(plot) * xf));
            }
        // A step longer than the selection: the start point, then the closing step.
        if (first)
            point(static_cast<float>(fromTick), 0.0f, 71);
        // The closing step to the end of the selection.
        if (first || lastX != w - 16)
            point(static_cast<float>(toTick), 1.0f, w - 16);
    }
    if (GetSafeHwnd()) {
        CClientDC dc(this);
        PaintTo(&dc);
    }
}

void CCurveInputGraphWnd::PaintTo(CDC* dc) {
    if (!m_dib.GetHeader())
        return;
    m_dib.Draw(*dc, 0, 0);
    dc->SetBkMode(TRANSPARENT);
    CFont* font = GetParent() ? GetParent()->GetFont() : nullptr;
    CFont* previous = font ? dc->SelectObject(font) : nullptr;
    for (int i = 0; i < 5; ++i) {
        CString label;
        label.Format("%d", m_labelValues[i]);
        CRect rect = m_labelRects[i];
        dc->DrawText(label, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    if (previous)
        dc->SelectObject(previous);
}

void CCurveInputGraphWnd::OnPaint() {
    CPaintDC dc(this);
    PaintTo(&dc);
}

int CCurveInputGraphWnd::HitTest(CPoint point) const {
    const int w = m_dib.GetWidth();
    for (int i = 0; i < 5; ++i)
        if (m_labelRects[i].PtInRect(point))
            return i + 1;
    if (point.x >= 55 && point.x < 69)
        return point.x >= 53 && point.x < 68 && point.y >= m_startY - 14 && point.y < m_startY + 15
                   ? kHitStartHandle
                   : kHitStartColumn;
    if (point.x >= w - 14 && point.x < w)
        return point.x >= w - 13 && point.x < w + 2 && point.y >= m_endY - 14 && point.y < m_endY + 15
                   ? kHitEndHandle
                   : kHitEndColumn;
    return 0;
}

void CCurveInputGraphWnd::OnLButtonDown(UINT, CPoint point) {
    CCurveInputDlg* owner = Owner();
    if (!owner)
        return;
    const int hit = HitTest(point);
    if (hit >= 1 && hit <= 5) {
        owner->SetValueFromGraph(false, m_labelValues[hit - 1]);
        return;
    }
    if (hit < kHitStartHandle)
        return;
    const bool end = hit >= kHitEndHandle;
    m_dragMode = end ? kHitEndColumn : kHitStartColumn;
    m_pressValue = owner->GetValue(end);
    const int handleY = end ? m_endY : m_startY;
    if (hit == kHitStartHandle || hit == kHitEndHandle) {
        m_offset = handleY - point.y;
    } else {
        m_offset = 0;
        owner->SetValueFromGraph(end, YToValue(point.y));
    }
    SetCapture();
}

void CCurveInputGraphWnd::OnLButtonDblClk(UINT flags, CPoint point) {
    OnLButtonDown(flags, point);
}

void CCurveInputGraphWnd::OnMouseMove(UINT, CPoint point) {
    CCurveInputDlg* owner = Owner();
    if (!owner || !m_dragMode || CWnd::GetCapture() != this)
        return;
    const bool end = m_dragMode == kHitEndColumn;
    const int value = YToValue(point.y + m_offset);
    if (value != owner->GetValue(end))
        owner->SetValueFromGraph(end, value);
}

void CCurveInputGraphWnd::OnLButtonUp(UINT, CPoint) {
    if (CWnd::GetCapture() == this)
        ReleaseCapture();
    m_dragMode = 0;
}

void CCurveInputGraphWnd::OnRButtonDown(UINT, CPoint point) {
    CCurveInputDlg* owner = Owner();
    if (!owner)
        return;
    if (m_dragMode && CWnd::GetCapture() == this) {
        const bool end = m_dragMode == kHitEndColumn;
        ReleaseCapture();
        m_dragMode = 0;
        owner->SetValueFromGraph(end, m_pressValue);
        return;
    }
    const int hit = HitTest(point);
    if (hit >= 1 && hit <= 5)
        owner->SetValueFromGraph(true, m_labelValues[hit - 1]);
}

BOOL CCurveInputGraphWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    const int hit = HitTest(GetCursorClientPos(this));
    if ((hit >= 1 && hit <= kHitStartHandle) || hit == kHitEndHandle) {
        SetHandCursor();
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

// --- The dialog ---------------------------------------------------------------------------------

CCurveInputDlg::CCurveInputDlg(CWnd* parent)
    : CPresetPreviewDlg(IDD_CURVE_INPUT, parent), m_ini("Dialog\\CurveInput.ini", CIniFile::kUserFolder) {}

CCurveInputDlg::~CCurveInputDlg() = default;

CEventGraphWnd* CCurveInputDlg::GetTargetPane(int* paneIndex) {
    CSelection* selection = GetSelection();
    CEventGraphPanes* panes = CEventGraphPanes::GetInstance();
    if (!selection || !panes || selection->GetKind() != kSelectionEventGraph)
        return nullptr;
    for (int i = 0; i < 2; ++i) {
        CEventGraphWnd* pane = panes->GetPane(i);
        if (pane && pane->GetSafeHwnd() && pane->IsPaneVisible() &&
            selection->IsShownIn(static_cast<BYTE>(kPaneEventGraph1 + i))) {
            if (paneIndex)
                *paneIndex = i;
            return pane;
        }
    }
    return nullptr;
}

bool CCurveInputDlg::IsControllerPane() const {
    return m_pane && !m_pane->IsTempo() && m_pane->GetCCMacroID() >= 0;
}

bool CCurveInputDlg::IsPitchBendPane() const {
    const CModule* module = GetCurrentModule();
    return module && IsControllerPane() && m_pane->GetCCMacroID() == module->GetPitchBendMacroId();
}

BOOL CCurveInputDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPresets(this, &m_ini);
    InitPreviewButton(this);
    m_pane = GetTargetPane(nullptr);
    const CCindelData* song = GetData();
    m_step.SubclassDlgItem(IDC_CURVE_INPUT_STEP, this);
    m_step.InitWithSpin(nullptr, nullptr, nullptr, song ? song->GetPointInterval() : 48, 1, 9999,
                        IDC_CURVE_INPUT_STEP_SPIN);
    if (CSelection* selection = GetSelection())
        selection->GetTickRange(&m_from, &m_to);

    // The values in force at the start of the selection.
    int bendRange = 2;
    float startValue = 0.0f;
    const CModule* module = GetCurrentModule();
    const int bendRangeMacro = module ? module->GetPitchBendRangeMacroId() : -1;
    if (const CTrack* track = GetCurrentTrack()) {
        for (int i = 0; i < track->GetEventCount(); ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetTick() > m_from)
                break;
            if (event->GetType() == kEventTypeTempo) {
                if (m_pane && m_pane->IsTempo())
                    startValue =
                        static_cast<float>(Truncate(static_cast<const CEventTempo*>(event)->GetTempo(true)));
                continue;
            }
            int macro = -1;
            int value = 0;
            if (event->GetType() != kEventTypeControlChange ||
                !CEventBase::ReadController(*event, &macro, &value))
                continue;
            if (bendRangeMacro >= 0 && macro == bendRangeMacro)
                bendRange = value;
            if (IsControllerPane() && macro == m_pane->GetCCMacroID())
                startValue = static_cast<float>(value);
        }
    }
    m_bendRange.SubclassDlgItem(IDC_CURVE_INPUT_BEND_RANGE, this);
    m_bendRange.InitWithSpin(nullptr, nullptr, nullptr, std::clamp(bendRange, 1, 24), 1, 24,
                             IDC_CURVE_INPUT_BEND_RANGE_SPIN);
    m_startKey.SubclassDlgItem(IDC_CURVE_INPUT_START_KEY, this);
    m_endKey.SubclassDlgItem(IDC_CURVE_INPUT_END_KEY, this);
    SetKeyRanges(m_bendRange.GetValue());
    if (!IsPitchBendPane())
        for (int id : kPitchBendControls)
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);

    float min = 0.0f;
    float max = 127.0f;
    if (m_pane)
        m_pane->GetValueRange(&min, &max);
    m_start.SubclassDlgItem(IDC_CURVE_INPUT_START, this);
    m_start.InitWithSpin(nullptr, nullptr, nullptr, Truncate(startValue), Truncate(min), Truncate(max),
                         IDC_CURVE_INPUT_START_SPIN);
    m_end.SubclassDlgItem(IDC_CURVE_INPUT_END, this);
    m_end.InitWithSpin(nullptr, nullptr, nullptr, Truncate(startValue), Truncate(min), Truncate(max),
                       IDC_CURVE_INPUT_END_SPIN);

    m_graph.Create(this, GetDlgItemRectAndHide(this, IDC_CURVE_INPUT_GRAPH));
    m_formula.SubclassDlgItem(IDC_CURVE_FORMULA, this);
    m_formula.SetTextQuiet(m_ini.GetString("Default", "Formula", kDefaultFormula));
    m_shapes.SubclassDlgItem(IDC_CURVE_INPUT_SHAPES, this);
    CWordArray ids;
    CCurveFormulaManager::GetInstance().GetCurveIds(&ids);
    for (int i = 0; i < ids.GetSize(); ++i) {
        CString label;
        CCurveFormulaManager::GetInstance().GetCurve(ids[i], &label, nullptr);
        const int item = m_shapes.AddString(label);
        if (item >= 0)
            m_shapes.SetItemData(item, ids[i]);
    }
    RedrawPreview();
    LoadTextFileToDlgItem(this, IDC_CURVE_HELP, GetDataFolder() + "System/CurveCustom.txt");
    CheckDlgButton(IDC_CURVE_INPUT_CLIPBOARD,
                   m_ini.GetBool("Default", "SaveToClipboard", false) ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* check = GetDlgItem(IDC_CURVE_INPUT_CLIPBOARD))
        check->EnableWindow(IsControllerPane());
    return TRUE;
}

void CCurveInputDlg::SetKeyRanges(int range) {
    m_startKey.InitWithSpin(nullptr, nullptr, nullptr, 0, -range, range, IDC_CURVE_INPUT_START_KEY_SPIN);
    m_endKey.InitWithSpin(nullptr, nullptr, nullptr, 0, -range, range, IDC_CURVE_INPUT_END_KEY_SPIN);
}

int CCurveInputDlg::GetValue(bool end) const {
    return end ? m_end.GetValue() : m_start.GetValue();
}

void CCurveInputDlg::SetValueFromGraph(bool end, int value) {
    (end ? m_end : m_start).SetValue(value, false, true);
    RedrawPreview();
}

void CCurveInputDlg::RedrawPreview() {
    float min = 0.0f;
    float max = 127.0f;
    if (m_pane)
        m_pane->GetValueRange(&min, &max);
    const CCindelData* song = GetData();
    m_graph.Draw(m_formula.GetText(), min, max, m_from, m_to, m_step.GetValue(), m_start.GetValue(),
                 m_end.GetValue(), song ? song->GetResolution() : 480, m_pane);
}

void CCurveInputDlg::RestartPreviewTimer() {
    KillTimer(kPreviewTimer);
    SetTimer(kPreviewTimer, kPreviewDelay);
}

void CCurveInputDlg::OnTimer(UINT_PTR id) {
    if (id != kPreviewTimer) {
        CDialog::OnTimer(id);
        return;
    }
    KillTimer(kPreviewTimer);
    RedrawPreview();
}

CCommand* CCurveInputDlg::BuildCommand() {
    if (!m_pane)
        return nullptr;
    CEventGraphToolPen pen(m_pane);
    CCurveFormula formula;
    const CCindelData* song = GetData();
    if (formula.Parse(m_formula.GetText()))
        pen.DrawCurveSegment(m_from, static_cast<float>(m_start.GetValue()), m_to,
                             static_cast<float>(m_end.GetValue()), &formula,
                             song ? song->GetResolution() : 480, m_step.GetValue());
    return pen.CreatePenCommand().release();
}

BOOL CCurveInputDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_CURVE_INPUT_START:
    case IDC_CURVE_INPUT_END:
    case IDC_CURVE_INPUT_STEP:
        if (code == EN_CHANGE) {
            CEditInt& edit = id == IDC_CURVE_INPUT_START ? m_start
                             : id == IDC_CURVE_INPUT_END ? m_end
                                                         : m_step;
            if (edit.OnChange())
                RestartPreviewTimer();
        }
        return TRUE;
    case IDC_CURVE_FORMULA:
        if (code == EN_CHANGE && m_formula.IsReady())
            RestartPreviewTimer();
        return TRUE;
    case IDC_CURVE_INPUT_BEND_RANGE:
        if (code == EN_CHANGE && m_bendRange.OnChange())
            SetKeyRanges(m_bendRange.GetValue());
        return TRUE;
    case IDC_CURVE_INPUT_START_KEY:
    case IDC_CURVE_INPUT_END_KEY:
        if (code == EN_CHANGE) {
            const bool end = id == IDC_CURVE_INPUT_END_KEY;
            CEditInt& key = end ? m_endKey : m_startKey;
            const int range = m_bendRange.GetValue();
            if (key.OnChange() && range > 0) {
                (end ? m_end : m_start).SetValue(key.GetValue() * 8192 / range, false, true);
                RestartPreviewTimer();
            }
        }
        return TRUE;
    case IDC_CURVE_INPUT_SHAPES:
        if (code == LBN_SELCHANGE) {
            const int item = m_shapes.GetCurSel();
            CString formula;
            if (item >= 0 && CCurveFormulaManager::GetInstance().GetCurve(
                                 static_cast<WORD>(m_shapes.GetItemData(item)), nullptr, &formula)) {
                m_formula.SetTextQuiet(formula);
                RedrawPreview();
            }
        }
        return TRUE;
    case IDC_PREVIEW_AUDITION:
        if (code == BN_CLICKED) {
            if (CCommand* command = BuildCommand())
                Preview(command, true);
            if (m_pane)
                m_pane->GetScratchTrack()->DeleteAllEvents();
        }
        return TRUE;
    default:
        break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CCurveInputDlg::SavePreset(LPCTSTR section) {
    m_ini.WriteString(section, "Formula", m_formula.GetText());
    m_ini.WriteInt(section, "Start", m_start.GetValue());
    m_ini.WriteInt(section, "End", m_end.GetValue());
}

void CCurveInputDlg::LoadPreset(LPCTSTR section) {
    m_formula.SetTextQuiet(m_ini.GetString(section, "Formula", m_formula.GetText()));
    m_start.SetValue(m_ini.GetInt(section, "Start", m_start.GetValue()), false, true);
    m_end.SetValue(m_ini.GetInt(section, "End", m_end.GetValue()), false, true);
    RedrawPreview();
}

void CCurveInputDlg::CopyPointsToClipboard() {
    IPaneViewServices* view = GetPaneViewServices();
    const CCindelData* song = GetData();
    const CTrack* points = m_pane->GetScratchTrack();
    if (!view || !song || !points)
        return;
    const CControlChangeMacro* macro = m_pane->GetCCMacro();
    auto data = std::make_unique<CCindelData>();
    data->SetResolution(song->GetResolution());
    CTrack* track = data->InsertTrack(0);
    track->SetConductor(false);
    bool first = true;
    int previous = 0;
    for (int i = 0; i < points->GetEventCount(); ++i) {
        const auto* point = dynamic_cast<const CEventPenDraw*>(points->GetEvent(i));
        if (!point)
            continue;
        const int value = Truncate(point->GetValue());
        if (!first && value == previous)
            continue;
        first = false;
        previous = value;
        auto event = std::make_unique<CEventControlChange>(m_pane->GetCCMacroID(),
                                                           macro ? macro->m_gate.m_default : 0, value);
        track->InsertEventKeepEnd(point->GetTick() - m_from, std::move(event));
    }
    // The song is one selection long.
    auto end = std::make_unique<CEventEndOfTrack>();
    end->SetTick(std::max(0, m_to - m_from));
    track->AppendEvent(std::move(end));
    view->CopyDataToClipboard(data.get());
}

void CCurveInputDlg::OnOK() {
    EndPreview(true);
    if (CCommand* command = BuildCommand()) {
        ExecuteCommand(command, true, true);
        if (IsControllerPane() && IsDlgButtonChecked(IDC_CURVE_INPUT_CLIPBOARD) == BST_CHECKED)
            CopyPointsToClipboard();
        m_pane->GetScratchTrack()->DeleteAllEvents();
    }
    m_ini.WriteBool("Default", "SaveToClipboard",
                    IsDlgButtonChecked(IDC_CURVE_INPUT_CLIPBOARD) == BST_CHECKED);
    m_ini.WriteString("Default", "Formula", m_formula.GetText());
    KillTimer(kPreviewTimer);
    CDialog::OnOK();
}

void CCurveInputDlg::OnCancel() {
    EndPreview(true);
    KillTimer(kPreviewTimer);
    CDialog::OnCancel();
}

BOOL CCurveInputDlg::PreTranslateMessage(MSG* message) {
    const bool formulaFocused = m_formula.GetSafeHwnd() && CWnd::GetFocus() == &m_formula;
    if (!IsPresetComboFocused() && !formulaFocused && CCommandPreviewDlg::PreTranslateMessage(message))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}
