#include "panes/eventgraph/EventGraphToolPen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editing/CommandControlChangeMacro.h"
#include "editing/CommandEventSingle.h"
#include "editing/CommandValue.h"
#include "editing/EditingServices.h"
#include "foundation/IniFile.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "panes/eventgraph/EventGraphWnd.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PianoRollTool.h"
#include "panes/pianoroll/PianoRollToolPen.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "ui/controls/CursorManager.h"
#include "ui/frame/FrameServices.h"

CEventGraphToolPen::SSettings CEventGraphToolPen::s_settings;

namespace {

constexpr const char* kPenIniFile = "MouseTool/EventGraphPen.ini";
constexpr UINT kPropertyCommand = ID_EVENTS_PROPERTY;
constexpr float kNoValue = -std::numeric_limits<float>::max();

enum EPenAction : UINT {
    kPenNothing = 0,
    kPenDraw = 1,
    kPenToggleTool = 2,
    kPenPopupMenu = 3,
    kPenHandScroll = 4,
    kPenAnchorMove = 100,
    kPenAnchorDelete = 101,
    kPenProperties = 102,
};

constexpr ToolMotionDefaultRow kPenDefaults[] = {
    ToolMotionRow(100, 1, 1, 1),
    ToolMotionRow(101, 1, 1, 1),
    ToolMotionRow(102, 4, 0, 0),
    ToolMotionRow(103, 0, 0, 0),
    ToolMotionRow(104, 0, 0, 0),
    ToolMotionRow(105, 2, 0, 0),
    ToolMotionRow(200, 100, 100, 100),
    ToolMotionRow(201, 101, 101, 101),
    ToolMotionRow(202, 4, 0, 0),
    ToolMotionRow(203, 0, 0, 0),
    ToolMotionRow(204, 102, 0, 0),
    ToolMotionRow(205, 102, 0, 0),
    kToolMotionEnd,
};

CCindelToolMotion g_penMotion(kPenDefaults, "EventGraphPen.dat");

} // namespace

void ExchangeEventGraphPenSettings(BOOL save) {
    CIniFile ini(kPenIniFile, CIniFile::kUserFolder);
    const bool store = save != FALSE;
    CEventGraphToolPen::SSettings& s = CEventGraphToolPen::s_settings;
    ini.ExchangeBool(store, nullptr, "ShowCurFrm", &s.showCursorFrame);
    ini.ExchangeByte(store, nullptr, "NoteGateQuan", &s.noteGateQuan);
    ini.ExchangeByte(store, nullptr, "AnchorTickSnap", &s.anchorTickSnap);
    ini.ExchangeByte(store, nullptr, "AnchorValSnap", &s.anchorValSnap);
    ini.ExchangeByte(store, nullptr, "LineTickSnap", &s.lineTickSnap);
    ini.ExchangeByte(store, nullptr, "LineValSnap", &s.lineValSnap);
    ini.ExchangeInt(store, nullptr, "SnapFlag", &s.snapFlag);
    ini.ExchangeByte(store, nullptr, "VelSnapUnit", &s.velSnapUnit);
    ini.ExchangeBool(store, nullptr, "AnchorSetEL", &s.anchorSetEL);
}

void ExchangeCurveId(BOOL save) {
    CIniFile ini(kPenIniFile, CIniFile::kUserFolder);
    ini.ExchangeInt(save != FALSE, nullptr, "CurveID", &CEventGraphToolPen::s_settings.curveId);
}

CEventGraphToolPen::CEventGraphToolPen(CEventGraphWnd* pane) : CEventGraphTool(pane) {}

CCindelToolMotion* CEventGraphToolPen::GetToolMotion() {
    return &g_penMotion;
}

CString CEventGraphToolPen::GetToolName() {
    return "イベントグラフ - ペンツール";
}

CString CEventGraphToolPen::GetSituationName(UINT situation) {
    static const char* const kNames[] = {"アンカー上で左クリック", "アンカー上で左ダブルクリック",
                                         "アンカー上で中クリック", "アンカー上で中ダブルクリック",
                                         "アンカー上で右クリック", "アンカー上で右ダブルクリック"};
    if (situation >= 200 && situation <= 205)
        return kNames[situation - 200];
    return CEventGraphTool::GetSituationName(situation);
}

CString CEventGraphToolPen::GetActionName(UINT action) {
    switch (action) {
    case kPenNothing:
        return "無し";
    case kPenDraw:
        return "描画";
    case kPenToggleTool:
        return "ペン/選択ツールの切り替え";
    case kPenPopupMenu:
        return "ポップアップメニューの表示";
    case kPenHandScroll:
        return "ハンドスクロール";
    case kPenAnchorMove:
        return "アンカー移動";
    case kPenAnchorDelete:
        return "アンカー削除";
    case kPenProperties:
        return "プロパティの表示";
    default:
        return CEventGraphTool::GetActionName(action);
    }
}

void CEventGraphToolPen::GetActions(UINT situation, CUIntArray* actions) {
    if (situation >= 200 && situation <= 205) {
        for (UINT action : {0u, 2u, 3u, 4u, 100u, 101u, 102u})
            actions->Add(action);
    } else if (situation >= 100 && situation <= 105) {
        for (UINT action : {0u, 1u, 2u, 3u, 4u})
            actions->Add(action);
    }
    CEventGraphTool::GetActions(situation, actions);
}

// --- Snapping ----------------------------------------------------------------------------------------

float CEventGraphToolPen::SnapValue(int clientY, BYTE mode, bool magnetStart, float startValue,
                                    bool magnetInForce, int tick) {
    float min = 0.0f;
    float max = 127.0f;
    m_pane->GetValueRange(&min, &max);
    float value = m_pane->YToValue(clientY, TRUE, FALSE);
    const bool active = (mode == 1) != (IsAltDown() != FALSE);
    if (active && value > min && value < max) {
        const int kind = m_pane->GetContentKind();
        const CModule* module = GetCurrentModule();
        if (kind == kEventGraphTempo) {
            value = static_cast<float>(static_cast<int>(value + 5.0f) / 10 * 10);
        } else if (kind == kEventGraphVelocity) {
            const int s = std::max<int>(1, s_settings.velSnapUnit);
            value = static_cast<float>(s * (static_cast<int>(value + static_cast<float>(s / 2)) / s));
        } else if (module && kind == module->GetPitchBendMacroId()) {
            const float k = value > 0 ? std::trunc((value + 8192 / 24) * 12.0f / 8192.0f)
                                      : std::trunc((value - 8192 / 24) * 12.0f / 8192.0f);
            value = std::trunc(k * 8192.0f * 0.083333336f);
        } else if (max - min == 127.0f || max - min == 126.0f) {
            value = value > 0 ? std::trunc((value + 4.0f) / 8.0f) * 8.0f
                              : std::trunc((value - 4.0f) / 8.0f) * 8.0f;
        }
        value = std::clamp(value, min, max);
    }
    // Magnets: a candidate whose y lies within 3 pixels of the pointer; the nearest wins.
    const int top = m_pane->GetGraphRect().top;
    int best = 4;
    auto consider = [&](float candidate) {
        const int distance =
            std::abs(m_pane->ValueToY(min, max, static_cast<int>(candidate)) + top - clientY);
        if (distance < best) {
            best = distance;
            value = candidate;
        }
    };
    if (magnetStart && startValue > kNoValue)
        consider(startValue);
    if (magnetInForce) {
        const int kind = m_pane->GetContentKind();
        if (kind == kEventGraphTempo) {
            if (const CCindelData* song = GetData())
                consider(song->GetTempoAt(tick, false));
        } else if (kind >= 0) {
            consider(m_pane->GetControllerValueAt(tick));
        }
    }
    return value;
}

int CEventGraphToolPen::SnapTick(int clientX, BYTE mode, BOOL toPlayPosition, BOOL toOtherTick, int otherTick,
                                 bool gate) {
    bool active = mode == kSnapOn;
    if (mode == kSnapFollowSwitch)
        active = (gate ? g_bGateQuantize : g_bTickQuantize) != FALSE;
    if (IsCtrlModifierActive())
        active = !active;
    int tick = SnapTickAtX(clientX, active);
    if (!active)
        return tick;
    const int k = m_pane->GetMarginWidth();
    int best = 4;
    auto consider = [&](int candidate) {
        const int distance = std::abs(m_pane->TickToX(candidate) + k - clientX);
        if (distance < best) {
            best = distance;
            tick = candidate;
        }
    };
    if (toPlayPosition)
        consider(GetEditingHost()->GetPlayPosition());
    if (toOtherTick && otherTick != -1)
        consider(otherTick);
    return tick;
}

void CEventGraphToolPen::GetSnappedPoint(CPoint point, int* tick, float* value) {
    if (s_settings.curveId == kCurveIdFreehand) {
        *tick = SnapTick(point.x, kSnapOff, FALSE, FALSE, -1);
        *value = SnapValue(point.y, 0, false, kNoValue, false, *tick);
        return;
    }
    *tick = SnapTick(point.x, s_settings.lineTickSnap, (s_settings.snapFlag & kMagnetLinePlayPosition) != 0,
                     FALSE, -1);
    *value = SnapValue(point.y, s_settings.lineValSnap, false, kNoValue,
                       (s_settings.snapFlag & kMagnetLineValueInForce) != 0, *tick);
}

// --- Points ------------------------------------------------------------------------------------------

void CEventGraphToolPen::AddPenPoint(int tick, float value) {
    if (!m_pane->IsTempo())
        value = static_cast<float>(RoundValue(value));
    CTrack* points = m_pane->GetScratchTrack();
    const int at = points->FindFirstEventAtTick(tick);
    if (CEventBase* event = points->GetEvent(at); event && event->GetTick() == tick) {
        static_cast<CEventPenDraw*>(event)->SetValue(value);
        return;
    }
    if (at >= 2) {
        auto* nearer = static_cast<CEventPenDraw*>(points->GetEvent(at - 1));
        const auto* farther = static_cast<const CEventPenDraw*>(points->GetEvent(at - 2));
        if (nearer->GetValue() == value && farther->GetValue() == value) {
            std::unique_ptr<CEventBase> moved = points->RemoveEvent(at - 1);
            points->InsertEvent(tick, std::move(moved));
            return;
        }
    }
    points->InsertEvent(tick, std::make_unique<CEventPenDraw>(value));
}

void CEventGraphToolPen::DrawCurveSegment(int startTick, float startValue, int endTick, float endValue,
                                          CCurveFormula* formula, int resolution, int interval) {
    if (!formula)
        return;
    float min = 0.0f;
    float max = 127.0f;
    m_pane->GetValueRange(&min, &max);
    const int step = std::max(1, interval);
    auto add = [&](int tick, float x, float xf) {
        float value = 0.0f;
        if (formula->EvaluateAt(&value, x, xf, static_cast<float>(tick)) && std::isfinite(value))
            AddPenPoint(tick, std::clamp(value, min, max));
    };
    if (startTick <= endTick) {
        formula->Setup(static_cast<float>(startTick), static_cast<float>(endTick), startValue, endValue,
                       static_cast<float>(resolution), m_pane);
        if ((endTick - startTick) / step == 0) {
            AddPenPoint(startTick, std::clamp(startValue, min, max));
        } else {
            const float length = static_cast<float>(endTick - startTick);
            for (long long t = startTick; t <= endTick; t += step)
                add(static_cast<int>(t), static_cast<float>(t), static_cast<float>(t - startTick) / length);
        }
        add(endTick, static_cast<float>(endTick), 1.0f);
        return;
    }
    // Leftward: the mirror image of the rightward segment of the same length.
    const int d = startTick - endTick;
    formula->Setup(static_cast<float>(startTick), static_cast<float>(startTick) + static_cast<float>(d),
                   startValue, endValue, static_cast<float>(resolution), m_pane);
    if (d / step == 0) {
        AddPenPoint(endTick, std::clamp(endValue, min, max));
    } else {
        for (long long t = endTick; t <= startTick; t += step)
            add(static_cast<int>(t), static_cast<float>(startTick + (startTick - t)),
                static_cast<float>(startTick - t) / static_cast<float>(d));
    }
    add(startTick, static_cast<float>(startTick), 0.0f);
}

std::unique_ptr<CCommand> CEventGraphToolPen::CreatePenCommand() const {
    const BYTE graph = static_cast<BYTE>(m_pane->GetPaneIndex());
    if (m_pane->IsTempo())
        return std::make_unique<CCommandEventTempoPen>(graph);
    if (m_pane->GetCCMacroID() >= 0)
        return std::make_unique<CCommandEventCCMacroPen>(graph);
    return std::make_unique<CCommandEventVelocityPen>(graph);
}

// --- Status ------------------------------------------------------------------------------------------

void CEventGraphToolPen::ShowPointStatus(int tick, float value) {
    SetPositionText(FormatPosition(tick, TRUE));
    CString text;
    text.Format("%d", RoundValue(value));
    SetValueText(text);
}

void CEventGraphToolPen::ShowCursorStatus(CPoint point) {
    if (IsDragging(kButtonAny) && (m_dragOperation == kDragDraw || m_dragOperation == kDragAnchor))
        return;
    if (HitArea(point) == kAreaMargin) {
        CEventGraphTool::ShowCursorStatus(point);
        return;
    }
    int tick = 0;
    float value = 0.0f;
    GetSnappedPoint(point, &tick, &value);
    ShowPointStatus(tick, value);
}

// --- Cursor --------------------------------------------------------------------------------------------

BOOL CEventGraphToolPen::OnSetCursor() {
    if (IsDragging(kButtonAny))
        return TRUE;
    if (CEventGraphTool::OnSetCursor())
        return TRUE;
    const CPoint point = GetPointer();
    if (m_pane->HitTestAnchor(point, nullptr) >= 0)
        SetCursor(LoadCursor(nullptr, IDC_HAND));
    else if (m_pane->m_anchor && m_pane->m_lockAnchorTick)
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    else if (m_pane->HitTestNoteGateEnd(point, nullptr) >= 0)
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    else
        SetCursor(GetCursorManager()->GetCursor(0));
    return TRUE;
}

BOOL CEventGraphToolPen::OnMouseMove(UINT& flags, CPoint& point) {
    if (s_settings.showCursorFrame) {
        if (IsDragging(kButtonAny) || m_pane->HitTestAnchor(point, nullptr) >= 0 ||
            m_pane->HitTestNoteGateEnd(point, nullptr) >= 0 || (m_pane->m_anchor && m_pane->m_lockAnchorTick))
            m_pane->EraseCursorFrame(TRUE);
        else
            m_pane->DrawCursorFrame();
    }
    return CEventGraphTool::OnMouseMove(flags, point);
}

BOOL CEventGraphToolPen::OnMouseLeave() {
    m_pane->EraseCursorFrame(TRUE);
    return CEventGraphTool::OnMouseLeave();
}

BOOL CEventGraphToolPen::CanAutoScroll() {
    return IsDragging(kButtonLeft) && m_dragOperation >= kDragDraw && m_dragOperation <= kDragGate;
}

// --- Pressing ------------------------------------------------------------------------------------------

float CEventGraphToolPen::GetGrabbedValue() const {
    const CTrack* track = GetCurrentTrack();
    const CEventBase* event = track ? track->GetEvent(m_grabbed) : nullptr;
    float value = 0.0f;
    if (event)
        m_pane->GetEventValue(event, &value);
    return value;
}

void CEventGraphToolPen::MoveListCursor(int eventIndex) {
    CEventListWnd* list = CEventListWnd::GetInstance();
    if (!list || !list->GetSafeHwnd() || !list->IsWindowVisible())
        return;
    list->MoveCursorTo(eventIndex, 7, TRUE, TRUE, FALSE, FALSE, TRUE);
    list->SetFocus();
}

BOOL CEventGraphToolPen::OnMouseAction(UINT situation, int modifier, int button, CPoint& point) {
    if (CEventGraphTool::OnMouseAction(situation, modifier, button, point))
        return TRUE;
    CPoint centre;
    const int hit = m_pane->HitTestAnchor(point, &centre);
    if (hit >= 0)
        situation += kSituationOnObject;
    const int action = g_penMotion.GetAction(static_cast<WORD>(situation), modifier);
    if (action < 0)
        return FALSE;
    CTrack* track = GetCurrentTrack();
    switch (static_cast<UINT>(action)) {
    case kPenDraw: {
        if (m_pane->m_anchor && m_pane->m_lockAnchorTick)
            return TRUE;
        m_pane->EraseCursorFrame(TRUE);
        CRect box;
        const int note = m_pane->HitTestNoteGateEnd(point, &box);
        if (note < 0) {
            BeginDrag(kButtonLeft, kDragDraw);
            m_pane->SaveBackBuffer();
            m_pane->GetScratchTrack()->DeleteAllEvents();
            int tick = 0;
            float value = 0.0f;
            GetSnappedPoint(point, &tick, &value);
            if (s_settings.curveId == kCurveIdFreehand) {
                m_formula.reset();
                AddPenPoint(tick, value);
                m_pane->DrawPenPoints(TRUE);
            } else {
                m_formula =
                    CCurveFormulaManager::GetInstance().CreateFormula(static_cast<WORD>(s_settings.curveId));
                if (m_formula) {
                    m_lineTick = tick;
                    m_lineValue = value;
                    UpdateLine(point);
                }
            }
            return TRUE;
        }
        const auto* event = track ? dynamic_cast<const CEventNote*>(track->GetEvent(note)) : nullptr;
        if (!event)
            return TRUE;
        BeginDrag(kButtonLeft, kDragGate);
        m_grabbed = note;
        m_noteBox = box;
        if (g_pPianoRollWnd)
            g_pPianoRollWnd->DrawGhost(event->GetTick(), event->GetGate(), event->GetKey(),
                                       event->GetVelocity(), TRUE, event->IsSelected(), FALSE);
        m_pane->m_gateDragNote = note;
        m_pane->RenderGraph();
        m_pane->DrawGateFeedback(event->GetTick(), event->GetGate(), event->GetKey(), event->GetVelocity(),
                                 FALSE, event->IsSelected());
        m_pane->Repaint(TRUE, FALSE);
        m_gate = -1;
        m_press = point;
        UpdateGate(point, TRUE);
        return TRUE;
    }
    case kPenToggleTool:
        if (CTrackSheet* sheet = CTrackSheet::GetInstance())
            sheet->SetTool(kToolIdSelect);
        return TRUE;
    case kPenPopupMenu:
        CPianoRollTool::ShowPopupMenu();
        return TRUE;
    case kPenHandScroll:
        BeginHandScroll(point, static_cast<BYTE>(button));
        return TRUE;
    case kPenAnchorMove: {
        const CEventBase* event = track ? track->GetEvent(hit) : nullptr;
        if (!event)
            return TRUE;
        m_grabbed = hit;
        m_pane->m_movedAnchor = hit;
        m_pane->RenderGraph();
        m_startValue = GetGrabbedValue();
        m_startTick = event->GetTick();
        if (const auto* note = dynamic_cast<const CEventNote*>(event); note && g_pPianoRollWnd)
            g_pPianoRollWnd->DrawGhost(note->GetTick(), note->GetGate(), note->GetKey(), note->GetVelocity(),
                                       TRUE, note->IsSelected(), FALSE);
        m_pane->DrawAnchorFeedback(m_startTick, m_startValue, FALSE);
        m_pane->Repaint(TRUE, FALSE);
        BeginDrag(kButtonLeft, kDragAnchor);
        m_newValue = m_startValue;
        m_newTick = -1;
        m_offset = CPoint(centre.x - point.x, centre.y - point.y);
        UpdateAnchor(point);
        return TRUE;
    }
    case kPenAnchorDelete:
        ExecuteCommand(new CCommandEventDeleteSingle(hit, -1), true, true);
        m_pane->DrawCursorFrame();
        return TRUE;
    case kPenProperties:
        MoveListCursor(hit);
        if (IFrameServices* frame = GetFrameServices())
            frame->GetFrameWnd()->PostMessage(WM_COMMAND, kPropertyCommand, 0);
        return TRUE;
    default:
        return DoCommonAction(static_cast<UINT>(action));
    }
}

// --- Moving --------------------------------------------------------------------------------------------

void CEventGraphToolPen::UpdateLine(CPoint point) {
    if (!m_formula)
        return;
    m_pane->GetScratchTrack()->DeleteAllEvents();
    int tick = 0;
    float value = 0.0f;
    GetSnappedPoint(point, &tick, &value);
    const CCindelData* song = GetData();
    DrawCurveSegment(m_lineTick, static_cast<float>(m_lineValue), tick, value, m_formula.get(),
                     song ? song->GetResolution() : 480, song ? song->GetPointInterval() : 48);
    m_pane->DrawPenPoints(TRUE);
    CString text;
    if (m_pane->IsTempo())
        text.Format("描画 (%s, %.2f) → (%s, %.2f)", FormatPosition(m_lineTick).GetString(), m_lineValue,
                    FormatPosition(tick).GetString(), static_cast<double>(value));
    else
        text.Format("描画 (%s, %d) → (%s, %d)", FormatPosition(m_lineTick).GetString(),
                    RoundValue(static_cast<float>(m_lineValue)), FormatPosition(tick).GetString(),
                    RoundValue(value));
    SetStatusText(text);
    ShowPointStatus(tick, value);
}

void CEventGraphToolPen::UpdateAnchor(CPoint point) {
    const CTrack* track = GetCurrentTrack();
    const CEventBase* event = track ? track->GetEvent(m_grabbed) : nullptr;
    if (!event)
        return;
    int tick = SnapTick(point.x + m_offset.x, s_settings.anchorTickSnap,
                        (s_settings.snapFlag & kMagnetAnchorPlayPosition) != 0,
                        (s_settings.snapFlag & kMagnetAnchorStartTick) != 0, m_startTick);
    const float value =
        SnapValue(point.y + m_offset.y, s_settings.anchorValSnap,
                  (s_settings.snapFlag & kMagnetAnchorStartValue) != 0, m_startValue, false, tick);
    // LockAnchorTick locks and Shift unlocks; without it Shift locks. A note keeps its tick.
    const bool locked = (m_pane->m_lockAnchorTick != 0) != (IsShiftModifierActive() != FALSE);
    if (event->GetType() == kEventTypeNote || locked)
        tick = m_startTick;
    const int shownTick = m_newTick < 0 ? m_startTick : m_newTick;
    if (tick == shownTick && value == m_newValue)
        return;
    m_newTick = tick;
    m_newValue = value;
    m_pane->DrawAnchorFeedback(tick, value, TRUE);
    CString text;
    if (m_pane->IsTempo())
        text.Format("移動 (%s, %.2f) → (%s, %.2f)", FormatPosition(m_startTick).GetString(),
                    static_cast<double>(m_startValue), FormatPosition(tick).GetString(),
                    static_cast<double>(value));
    else
        text.Format("移動 (%s, %d) → (%s, %d)", FormatPosition(m_startTick).GetString(),
                    RoundValue(m_startValue), FormatPosition(tick).GetString(), RoundValue(value));
    SetStatusText(text);
    ShowPointStatus(tick, value);
}

void CEventGraphToolPen::UpdateGate(CPoint point, BOOL first) {
    const CTrack* track = GetCurrentTrack();
    const auto* note = track ? dynamic_cast<const CEventNote*>(track->GetEvent(m_grabbed)) : nullptr;
    if (!note)
        return;
    const bool gateOffset = CPianoRollToolPen::s_settings.gateOffset;
    const int x = gateOffset ? point.x + m_noteBox.right - m_press.x : point.x;
    bool snap = s_settings.noteGateQuan == kSnapOn;
    if (s_settings.noteGateQuan == kSnapFollowSwitch)
        snap = g_bGateQuantize != FALSE;
    if (IsCtrlModifierActive())
        snap = !snap;
    const int tick = SnapTickAtX(x, snap);
    int gate = tick - note->GetTick();
    int minimum = 1;
    if (snap)
        minimum = std::max(1, s_quantize.GetCellEnd(GetData(), note->GetTick(), 50) - note->GetTick());
    if (first && !gateOffset && !snap && point == m_press)
        gate = note->GetGate();
    gate = std::max(gate, minimum);
    const int shown = m_gate < 0 ? note->GetGate() : m_gate;
    if (gate == shown && !first)
        return;
    const int old = shown;
    m_gate = gate;
    m_pane->DrawGateFeedback(note->GetTick(), gate, note->GetKey(), note->GetVelocity(), TRUE,
                             note->IsSelected());
    if (g_pPianoRollWnd)
        g_pPianoRollWnd->DrawGhost(note->GetTick(), gate, note->GetKey(), note->GetVelocity(), TRUE,
                                   note->IsSelected(), FALSE);
    CString text;
    text.Format("Gate : %d → %d", first ? note->GetGate() : old, gate);
    SetStatusText(text);
}

BOOL CEventGraphToolPen::OnDragMove(CPoint& point) {
    switch (m_dragOperation) {
    case kDragDraw:
        if (s_settings.curveId == kCurveIdFreehand) {
            const int tick = m_pane->XToTick(point.x);
            const float value = ValueAtY(point.y);
            AddPenPoint(tick, value);
            m_pane->DrawPenPoints(TRUE);
            ShowPointStatus(tick, value);
        } else {
            UpdateLine(point);
        }
        return TRUE;
    case kDragAnchor:
        UpdateAnchor(point);
        return TRUE;
    case kDragGate:
        UpdateGate(point, FALSE);
        return TRUE;
    default:
        return CEventGraphTool::OnDragMove(point);
    }
}

// --- Releasing -----------------------------------------------------------------------------------------

void CEventGraphToolPen::EndPenDrawing(BOOL restore) {
    if (restore) {
        m_pane->RestoreBackBuffer();
        m_pane->DrawPlayCursor();
        m_pane->Repaint(TRUE, FALSE);
    }
    m_pane->FreeBackBufferCopy();
    m_pane->GetScratchTrack()->DeleteAllEvents();
}

BOOL CEventGraphToolPen::OnDragEnd(CPoint& point) {
    switch (m_dragOperation) {
    case kDragDraw: {
        EndDrag();
        const bool done = ExecuteCommand(CreatePenCommand().release(), true, true);
        EndPenDrawing(!done);
        return TRUE;
    }
    case kDragAnchor: {
        EndDrag();
        m_pane->m_movedAnchor = -1;
        m_pane->EraseAnchorFeedback(FALSE);
        CTrack* track = GetCurrentTrack();
        const CEventBase* event = track ? track->GetEvent(m_grabbed) : nullptr;
        if (!event)
            return TRUE;
        std::unique_ptr<CEventBase> clone = event->Clone();
        const bool isNote = event->GetType() == kEventTypeNote;
        if (auto* tempo = dynamic_cast<CEventTempo*>(clone.get())) {
            tempo->SetTempo(m_newValue);
        } else if (auto* note = dynamic_cast<CEventNote*>(clone.get())) {
            note->SetVelocity(static_cast<int>(m_newValue));
            if (CTrackSheet* sheet = CTrackSheet::GetInstance())
                sheet->SetDefaultVelocityGate(note->GetVelocity(), -1, TRUE);
        } else if (auto* control = dynamic_cast<CEventControlChange*>(clone.get())) {
            control->SetValue(static_cast<int>(m_newValue));
        }
        const int index = m_grabbed;
        // The clone becomes the track's event: the list cursor looks for it by identity, since
        // other events may share its new tick.
        const CEventBase* placed = clone.get();
        bool done;
        if (isNote || m_newTick < 0 || m_newTick == event->GetTick()) {
            done = ExecuteCommand(new CCommandEventPropertySingle(std::move(clone), index, -1), true, true);
        } else {
            clone->SetTick(m_newTick);
            done =
                ExecuteCommand(new CCommandEventMoveSingle(std::move(clone), index, -1, false), true, true);
        }
        if (s_settings.anchorSetEL) {
            int row = index;
            for (int i = 0; done && track && i < track->GetEventCount(); ++i) {
                if (track->GetEvent(i) == placed) {
                    row = i;
                    break;
                }
            }
            MoveListCursor(row);
        }
        if (!done) {
            m_pane->RenderGraph();
            m_pane->Repaint(TRUE, FALSE);
        }
        if (isNote && g_pPianoRollWnd)
            g_pPianoRollWnd->BlitRect(g_pPianoRollWnd->EraseGhost(TRUE));
        return TRUE;
    }
    case kDragGate: {
        EndDrag();
        m_pane->m_gateDragNote = -1;
        m_pane->EraseGateFeedback(FALSE);
        CTrack* track = GetCurrentTrack();
        const auto* note = track ? dynamic_cast<const CEventNote*>(track->GetEvent(m_grabbed)) : nullptr;
        if (g_pPianoRollWnd)
            g_pPianoRollWnd->BlitRect(g_pPianoRollWnd->EraseGhost(TRUE));
        if (!note)
            return TRUE;
        std::unique_ptr<CEventBase> clone = note->Clone();
        const int gate = m_gate < 0 ? note->GetGate() : m_gate;
        static_cast<CEventNote*>(clone.get())->SetGate(gate);
        if (CTrackSheet* sheet = CTrackSheet::GetInstance())
            sheet->SetDefaultVelocityGate(-1, gate, TRUE);
        if (!ExecuteCommand(new CCommandEventPropertySingle(std::move(clone), m_grabbed, -1), true, true)) {
            m_pane->RenderGraph();
            m_pane->Repaint(TRUE, FALSE);
        }
        return TRUE;
    }
    default:
        return CEventGraphTool::OnDragEnd(point);
    }
}

BOOL CEventGraphToolPen::CancelDrag() {
    switch (m_dragOperation) {
    case kDragDraw:
        EndDrag();
        EndPenDrawing(TRUE);
        return TRUE;
    case kDragAnchor:
    case kDragGate:
        EndDrag();
        m_pane->m_movedAnchor = -1;
        m_pane->m_gateDragNote = -1;
        m_pane->RenderGraph();
        m_pane->Repaint(TRUE, FALSE);
        if (g_pPianoRollWnd)
            g_pPianoRollWnd->BlitRect(g_pPianoRollWnd->EraseGhost(TRUE));
        return TRUE;
    default:
        return CEventGraphTool::CancelDrag();
    }
}

BOOL CEventGraphToolPen::OnKey(UINT virtualKey, BOOL down) {
    CEventGraphTool::OnKey(virtualKey, down);
    if (virtualKey < VK_SHIFT || virtualKey > VK_MENU)
        return FALSE;
    CPoint point = GetPointer();
    if (IsDragging(kButtonLeft)) {
        if (m_dragOperation == kDragDraw && m_formula)
            UpdateLine(point);
        else if (m_dragOperation == kDragAnchor)
            UpdateAnchor(point);
        else if (m_dragOperation == kDragGate && virtualKey == VK_CONTROL)
            UpdateGate(point, FALSE);
    } else if (!IsDragging(kButtonAny) && virtualKey != VK_SHIFT && m_pane->GetGraphRect().PtInRect(point)) {
        UINT flags = 0;
        OnMouseMove(flags, point);
    }
    return FALSE;
}

BOOL CEventGraphToolPen::DrawDragFeedback() {
    switch (m_dragOperation) {
    case kDragDraw:
        m_pane->SaveBackBuffer();
        m_pane->DrawPenPoints(FALSE);
        return TRUE;
    case kDragAnchor:
        m_pane->DrawAnchorFeedback(m_newTick < 0 ? m_startTick : m_newTick, m_newValue, FALSE);
        return TRUE;
    case kDragGate:
        if (const CTrack* track = GetCurrentTrack())
            if (const auto* note = dynamic_cast<const CEventNote*>(track->GetEvent(m_grabbed)))
                m_pane->DrawGateFeedback(note->GetTick(), m_gate < 0 ? note->GetGate() : m_gate,
                                         note->GetKey(), note->GetVelocity(), FALSE, note->IsSelected());
        return TRUE;
    default:
        return FALSE;
    }
}
