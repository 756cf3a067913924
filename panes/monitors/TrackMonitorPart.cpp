#include "panes/monitors/TrackMonitorPart.h"

#include <algorithm>
#include <cmath>

#include "editing/CommandEventSingle.h"
#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "midi/MidiOutDevice.h"
#include "panes/monitors/TrackMonitorPartInstrument.h"
#include "panes/monitors/TrackMonitorPartKeyboard.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiObjects.h"
#include "song/CindelAccessor.h"
#include "ui/controls/DibSection_8.h"

namespace {

constexpr WORD kChunkWidth = 1001;

// A font made smaller, where need be, until the ink of probe fits height pixels.
struct SFittedFont {
    CFont* font;
    SInkExtent ink;
};

SFittedFont FitFont(CFont* font, const char* probe, int height) {
    SFittedFont fitted{font, {}};
    auto* smaller = new CFont;
    if (FitFontToHeight(font, probe, height, smaller, &fitted.ink))
        fitted.font = smaller;
    else
        delete smaller;
    return fitted;
}

const SFittedFont& NumberFont() {
    static const SFittedFont fitted =
        FitFont(CTrackMonitorPart::GetFont(), kInkProbeDigits, CTrackMonitorPart::kNumberHeight);
    return fitted;
}

// Made once as well: a font made for every drawing would cost a font lookup per frame.
CFont* FieldLabelFont() {
    static CFont* font = [] {
        auto* created = new CFont;
        created->CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Small Fonts");
        return created;
    }();
    return font;
}

const SFittedFont& LabelFont() {
    static const SFittedFont fitted =
        FitFont(FieldLabelFont(), kInkProbeCapitals, CTrackMonitorPart::kLabelHeight);
    return fitted;
}

void InsertEvent(int tick, int track, int id, int value) {
    auto event = std::make_unique<CEventControlChange>(id, 0, value);
    CCindelAccessor::ExecuteCommand(new CCommandEventInsertSingle(tick, std::move(event), track, -1), true,
                                    true);
}

} // namespace

CTrackMonitorPart::CTrackMonitorPart(int width) : m_width(width) {
    // The fonts are made and measured here, before any drawing thread uses them.
    GetFont();
    NumberFont();
    LabelFont();
}

std::unique_ptr<CTrackMonitorPart> CTrackMonitorPart::CreatePart(int type) {
    switch (type) {
    case kTypeInstrument:
        return std::make_unique<CTrackMonitorPartInstrument>();
    case kTypePitchBend:
        return std::make_unique<CTrackMonitorPartPitchBend>();
    case kTypeControlChange:
        return std::make_unique<CTrackMonitorPartControlChange>();
    case kTypeKeyboard:
        return std::make_unique<CTrackMonitorPartKeyboard>();
    case kTypeVelocity:
        return std::make_unique<CTrackMonitorPartVelocity>();
    default:
        return nullptr;
    }
}

void CTrackMonitorPart::Write(CChunkFile& file) const {
    file.WriteWordChunk(kChunkWidth, static_cast<WORD>(m_width));
}

void CTrackMonitorPart::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    // A part whose width cannot be edited keeps the width it was made with: the stored one is
    // only what the file says.
    int editable = 0;
    if (id == kChunkWidth && size >= 2) {
        const int width = file.ReadWord();
        if (ExchangeWidth(FALSE, &editable))
            m_width = width;
    }
}

BOOL CTrackMonitorPart::ExchangeWidth(BOOL set, int* width) {
    if (set)
        m_width = *width;
    else
        *width = m_width;
    return TRUE;
}

bool CTrackMonitorPart::TakeStep(int* step) {
    switch (m_pressState.load(std::memory_order_relaxed)) {
    case kPressSingleUp:
        m_pressState.store(kPressIdle, std::memory_order_relaxed);
        *step = 1;
        return true;
    case kPressRepeatUp:
        *step = 1;
        return ++m_pressCounter % 4 == 0;
    case kPressFastUp:
        *step = 1;
        return true;
    case kPressSingleDown:
        m_pressState.store(kPressIdle, std::memory_order_relaxed);
        *step = -1;
        return true;
    case kPressRepeatDown:
        *step = -1;
        return ++m_pressCounter % 4 == 0;
    case kPressFastDown:
        *step = -1;
        return true;
    default:
        return false;
    }
}

CFont* CTrackMonitorPart::GetFont() {
    static CFont* font = [] {
        auto* created = new CFont;
        created->CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
        return created;
    }();
    return font;
}

CFont* CTrackMonitorPart::GetNumberFont() {
    return NumberFont().font;
}

const SInkExtent& CTrackMonitorPart::GetNumberInk() {
    return NumberFont().ink;
}

CFont* CTrackMonitorPart::GetLabelFont() {
    return LabelFont().font;
}

CFont* CTrackMonitorPart::GetFieldLabelFont() {
    return FieldLabelFont();
}

const SInkExtent& CTrackMonitorPart::GetLabelInk() {
    return LabelFont().ink;
}

COLORREF CTrackMonitorPart::GetTextColor() {
    static const COLORREF color = GetSysColor(COLOR_WINDOWTEXT);
    return color;
}

void CTrackMonitorPart::DrawSunken(CDibSection_8* surface, const CRect& frame, BYTE inside) {
    surface->DrawFrame3D(frame.left, frame.top, frame.Width(), frame.Height(), kIndexShadow, kIndexLight);
    surface->FillRect(frame.left + 1, frame.top + 1, frame.Width() - 2, frame.Height() - 2, inside);
}

void CTrackMonitorPart::DrawLabel(CDC* dc, const CRect& box, const CString& label) {
    if (label.IsEmpty())
        return;
    CFont* old = dc->SelectObject(GetLabelFont());
    dc->SetTextColor(GetTextColor());
    DrawTextInBox(dc, label, box, GetLabelInk(), DT_LEFT);
    dc->SelectObject(old);
}

void CTrackMonitorPart::DrawBarGauge(CDibSection_8* surface, const CRect& box, int min, int max, int value,
                                     BYTE index) {
    surface->FillRect(box.left, box.top, box.Width(), box.Height(), kIndexBlack);
    if (value > min && max != 0)
        surface->FillRect(box.left, box.top, box.Width() * value / max, box.Height(), index);
}

void CTrackMonitorPart::DrawCenterGauge(CDibSection_8* surface, const CRect& box, int min, int max, int value,
                                        BYTE index) {
    surface->FillRect(box.left, box.top, box.Width(), box.Height(), kIndexBlack);
    const int mid = (box.left + box.right) / 2;
    if (value == 0) {
        surface->FillRect(mid, box.top, 1, box.Height(), index);
    } else if (value < 0) {
        const int m = std::max((mid - box.left) * value / min, 1);
        surface->FillRect(mid - m, box.top, m + 1, box.Height(), index);
    } else {
        const int w = std::max(value * (box.right - mid) / max, 1);
        surface->FillRect(mid, box.top, w, box.Height(), index);
    }
}

void CTrackMonitorPart::DrawNumber(CDibSection_8* surface, CDC* dc, const CRect& box, int number) const {
    surface->FillRect(box.left, box.top, box.Width(), box.Height(), GetHighlightIndex(m_highlight));
    CFont* old = dc->SelectObject(GetNumberFont());
    dc->SetTextColor(GetTextColor());
    DrawTextInBox(dc, FormatText("%d", number), box, GetNumberInk(), DT_RIGHT);
    dc->SelectObject(old);
}

BYTE CTrackMonitorPart::TakePaletteEntry(RGBQUAD* palette, int* next, COLORREF color) {
    if (*next >= 256)
        return 0;
    const int index = (*next)++;
    palette[index] = RGBQUAD{GetBValue(color), GetGValue(color), GetRValue(color), 0};
    return static_cast<BYTE>(index);
}

void CTrackMonitorPart::Send(CMidiOutDevice* device, BYTE status, BYTE data1, BYTE data2) {
    if (device)
        device->SendShort(status | (DWORD{data1} << 8) | (DWORD{data2} << 16));
}

void CTrackMonitorPart::Send(CMidiOutDevice* device, BYTE status, BYTE data1) {
    if (device)
        device->SendShort(status | (DWORD{data1} << 8));
}

// --- Gauges -------------------------------------------------------------------------------------

CTrackMonitorPartGauge::CTrackMonitorPartGauge(int width, WORD labelChunk, WORD colorChunk,
                                               const CString& label, COLORREF color)
    : CTrackMonitorPart(width), m_label(label), m_color(color), m_labelChunk(labelChunk),
      m_colorChunk(colorChunk) {}

void CTrackMonitorPartGauge::Write(CChunkFile& file) const {
    CTrackMonitorPart::Write(file);
    WriteLook(file);
}

void CTrackMonitorPartGauge::WriteLook(CChunkFile& file) const {
    file.WriteStringChunk(m_labelChunk, m_label);
    file.WriteDwordChunk(m_colorChunk, m_color);
}

void CTrackMonitorPartGauge::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    if (id == m_labelChunk)
        m_label = file.ReadString(static_cast<int>(size));
    else if (id == m_colorChunk && size >= 4)
        m_color = file.ReadDword();
    else
        CTrackMonitorPart::ReadChunk(file, id, size);
}

void CTrackMonitorPartGauge::AllocPaletteEntry(RGBQUAD* palette, int* next) {
    m_paletteIndex = TakePaletteEntry(palette, next, m_color);
}

BOOL CTrackMonitorPartGauge::ExchangeColor(BOOL set, COLORREF* color) {
    if (set)
        m_color = *color;
    else
        *color = m_color;
    return TRUE;
}

BOOL CTrackMonitorPartGauge::ExchangeLabel(BOOL set, CString* label) {
    if (set)
        m_label = *label;
    else
        *label = m_label;
    return TRUE;
}

void CTrackMonitorPartGauge::DrawLabelStrip(CDC* dc) const {
    DrawLabel(dc, CRect(m_rect.left, m_rect.top, m_rect.right, m_rect.top + 6), m_label);
}

void CTrackMonitorPartGauge::DrawStatic(CDibSection_8* surface, CDC* dc) {
    const CRect& r = m_rect;
    DrawLabelStrip(dc);
    DrawSunken(surface, CRect(r.left, r.top + 6, r.right, r.top + 15), kIndexBlack);
    DrawSunken(surface, CRect(r.left, r.top + 15, r.right, r.top + 24), kIndexFace);
    m_gaugeBox = CRect(r.left + 1, r.top + 7, r.right - 1, r.top + 14);
    m_numberBox = CRect(r.left + 1, r.top + 16, r.right - 1, r.top + 23);
}

void CTrackMonitorPartGauge::ShowNeutral(int neutral, CDibSection_8* surface, CDC* dc, CRect* dirty) {
    if (m_value == neutral && m_highlight == 0)
        return;
    m_value = neutral;
    m_highlight = 0;
    DrawValue(surface, dc);
    dirty->UnionRect(*dirty, m_rect);
}

void CTrackMonitorPartGauge::ShowMirrored(int mirrored, int numberOffset, CDibSection_8* surface, CDC* dc,
                                          CRect* dirty) {
    if (mirrored == m_value) {
        if (m_highlight > 0) {
            m_highlight = std::max(m_highlight - 50, 0);
            DrawNumber(surface, dc, m_numberBox, m_value + numberOffset);
            dirty->UnionRect(*dirty, m_numberBox);
        }
        return;
    }
    m_value = mirrored;
    m_highlight = 1000;
    DrawValue(surface, dc);
    dirty->UnionRect(*dirty, m_rect);
}

// --- Control change -----------------------------------------------------------------------------

namespace {
constexpr WORD kChunkController = 2001;
constexpr WORD kChunkCcLabel = 2002;
constexpr WORD kChunkCcColor = 2003;
} // namespace

CTrackMonitorPartControlChange::CTrackMonitorPartControlChange()
    : CTrackMonitorPartControlChange(20, 0, CString(), 0x0000FF) {}

CTrackMonitorPartControlChange::CTrackMonitorPartControlChange(int width, int controller,
                                                               const CString& label, COLORREF color)
    : CTrackMonitorPartGauge(width, kChunkCcLabel, kChunkCcColor, label, color),
      m_controller(static_cast<BYTE>(controller & 0x7F)) {}

void CTrackMonitorPartControlChange::Write(CChunkFile& file) const {
    // The controller stands between the width and the look.
    CTrackMonitorPart::Write(file);
    file.WriteByteChunk(kChunkController, m_controller);
    WriteLook(file);
}

void CTrackMonitorPartControlChange::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    if (id == kChunkController && size >= 1)
        m_controller = file.ReadByte() & 0x7F;
    else
        CTrackMonitorPartGauge::ReadChunk(file, id, size);
}

std::unique_ptr<CTrackMonitorPart> CTrackMonitorPartControlChange::Clone() const {
    auto part = CloneGauge<CTrackMonitorPartControlChange>();
    part->m_controller = m_controller;
    return part;
}

bool CTrackMonitorPartControlChange::IsCentred() const {
    return m_controller == 10 || (m_controller >= 71 && m_controller <= 78);
}

void CTrackMonitorPartControlChange::SetTarget(const CMonitorChannel* state, CModule* module, BOOL) {
    m_module = module;
    if (!IsAllTracks() && state) {
        m_highlight = 0;
        m_value = state->GetController(m_controller);
    }
}

void CTrackMonitorPartControlChange::DrawValue(CDibSection_8* surface, CDC* dc) {
    const int value = m_value;
    if (IsCentred()) {
        DrawCenterGauge(surface, m_gaugeBox, -64, 63, value - 64, m_paletteIndex);
        DrawNumber(surface, dc, m_numberBox, value - 64);
    } else {
        DrawBarGauge(surface, m_gaugeBox, 0, 127, value, m_paletteIndex);
        DrawNumber(surface, dc, m_numberBox, value);
    }
}

void CTrackMonitorPartControlChange::Update(const CMonitorChannel* state, CMidiOutDevice* device,
                                            BYTE channel, CDibSection_8* surface, CDC* dc, CRect* dirty) {
    if (IsAllTracks()) {
        ShowNeutral(GetNeutralValue(), surface, dc, dirty);
        return;
    }
    int step = 0;
    if (TakeStep(&step))
        Send(device, static_cast<BYTE>(0xB0 + channel), m_controller,
             static_cast<BYTE>(std::clamp(m_value + step, 0, 127)));
    if (state)
        ShowMirrored(state->GetController(m_controller), IsCentred() ? -64 : 0, surface, dc, dirty);
}

int CTrackMonitorPartControlChange::GetItemValue(int) const {
    return m_value;
}

void CTrackMonitorPartControlChange::SendItemValue(const CMonitorChannel*, CMidiOutDevice* device,
                                                   BYTE channel, int, int value, BOOL neutral) {
    const int sent = neutral ? GetNeutralValue() : std::clamp(value, 0, 127);
    Send(device, static_cast<BYTE>(0xB0 + (channel & 0x0F)), m_controller, static_cast<BYTE>(sent));
}

int CTrackMonitorPartControlChange::DragItemValue(int, int start, int distance) const {
    return std::clamp(start + distance, 0, 127);
}

void CTrackMonitorPartControlChange::InsertItemEvent(int, int tick, int track) {
    if (IsAllTracks())
        return;
    int value = m_value;
    if (m_module) {
        if (const CControlChangeMacro* macro = m_module->GetMacro(m_controller))
            value -= macro->m_value.m_offset;
    }
    InsertEvent(tick, track, m_controller, value);
}

CString CTrackMonitorPartControlChange::GetName() const {
    CString name = FormatText("CC%d ", m_controller);
    if (CModule* module = CCindelAccessor::GetCurrentModule()) {
        if (const CControlChangeMacro* macro = module->GetMacro(m_controller))
            name += macro->m_name;
    }
    return name;
}

// --- Pitch bend ---------------------------------------------------------------------------------

namespace {
constexpr WORD kChunkBendLabel = 2001;
constexpr WORD kChunkBendColor = 2002;
} // namespace

CTrackMonitorPartPitchBend::CTrackMonitorPartPitchBend()
    : CTrackMonitorPartGauge(40, kChunkBendLabel, kChunkBendColor, "P.BEND", 0x00FF00) {}

std::unique_ptr<CTrackMonitorPart> CTrackMonitorPartPitchBend::Clone() const {
    return CloneGauge<CTrackMonitorPartPitchBend>();
}

void CTrackMonitorPartPitchBend::SetTarget(const CMonitorChannel* state, CModule* module, BOOL) {
    m_module = module;
    if (!IsAllTracks() && state) {
        m_highlight = 0;
        m_value = state->GetPitchBend();
    }
}

void CTrackMonitorPartPitchBend::DrawValue(CDibSection_8* surface, CDC* dc) {
    DrawCenterGauge(surface, m_gaugeBox, -8192, 8191, m_value, m_paletteIndex);
    DrawNumber(surface, dc, m_numberBox, m_value);
}

void CTrackMonitorPartPitchBend::SendBend(CMidiOutDevice* device, BYTE channel, int value) {
    const int v = std::clamp(value, -8192, 8191) + 8192;
    Send(device, static_cast<BYTE>(0xE0 + (channel & 0x0F)), static_cast<BYTE>(v & 0x7F),
         static_cast<BYTE>((v >> 7) & 0x7F));
}

void CTrackMonitorPartPitchBend::Update(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel,
                                        CDibSection_8* surface, CDC* dc, CRect* dirty) {
    if (IsAllTracks()) {
        ShowNeutral(0, surface, dc, dirty);
        return;
    }
    int step = 0;
    if (TakeStep(&step))
        SendBend(device, channel, m_value + step);
    if (state)
        ShowMirrored(state->GetPitchBend(), 0, surface, dc, dirty);
}

int CTrackMonitorPartPitchBend::GetItemValue(int) const {
    return m_value;
}

void CTrackMonitorPartPitchBend::SendItemValue(const CMonitorChannel*, CMidiOutDevice* device, BYTE channel,
                                               int, int value, BOOL neutral) {
    SendBend(device, channel, neutral ? 0 : value);
}

int CTrackMonitorPartPitchBend::DragItemValue(int, int start, int distance) const {
    const float v = static_cast<float>(start + 100 * distance);
    const float k =
        v > 0 ? std::trunc((v + 341.33334f) * 0.00146484375f) : std::trunc((v - 341.33334f) * 0.00146484375f);
    const int result = static_cast<int>(std::trunc(k * 8192.0f * 0.083333336f));
    return std::clamp(result, -8192, 8191);
}

void CTrackMonitorPartPitchBend::InsertItemEvent(int, int tick, int track) {
    if (IsAllTracks() || !m_module)
        return;
    const int id = m_module->GetPitchBendMacroId();
    if (id < 0)
        return;
    InsertEvent(tick, track, id, m_value);
}

CString CTrackMonitorPartPitchBend::GetName() const {
    return "ピッチベンド";
}

// --- Velocity -----------------------------------------------------------------------------------

namespace {
constexpr WORD kChunkVelocityLabel = 2002;
constexpr WORD kChunkVelocityColor = 2003;
} // namespace

CTrackMonitorPartVelocity::CTrackMonitorPartVelocity()
    : CTrackMonitorPartGauge(28, kChunkVelocityLabel, kChunkVelocityColor, "VEL", 0x0000FF) {}

std::unique_ptr<CTrackMonitorPart> CTrackMonitorPartVelocity::Clone() const {
    return CloneGauge<CTrackMonitorPartVelocity>();
}

void CTrackMonitorPartVelocity::SetTarget(const CMonitorChannel* state, CModule*, BOOL) {
    if (!IsAllTracks() && state)
        m_value = state->GetPeakVelocity();
}

void CTrackMonitorPartVelocity::DrawStatic(CDibSection_8* surface, CDC* dc) {
    DrawLabelStrip(dc);
    DrawSunken(surface, CRect(m_rect.left, m_rect.top + 6, m_rect.right, m_rect.top + 24), kIndexBlack);
    m_gaugeBox = CRect(m_rect.left + 1, m_rect.top + 7, m_rect.right - 1, m_rect.top + 23);
}

void CTrackMonitorPartVelocity::DrawValue(CDibSection_8* surface, CDC*) {
    DrawBarGauge(surface, m_gaugeBox, 0, 127, m_value, m_paletteIndex);
}

void CTrackMonitorPartVelocity::Update(const CMonitorChannel* state, CMidiOutDevice*, BYTE,
                                       CDibSection_8* surface, CDC* dc, CRect* dirty) {
    int value = m_value;
    if (IsAllTracks()) {
        value = 0;
    } else if (state) {
        const BYTE peak = state->GetPeakVelocity();
        if (peak == 0 && value != 0)
            value = value <= 7 ? 0 : value - 8;
        else
            value = peak;
    }
    if (value == m_value)
        return;
    m_value = value;
    DrawValue(surface, dc);
    dirty->UnionRect(*dirty, m_rect);
}

CString CTrackMonitorPartVelocity::GetName() const {
    return "ベロシティメーター";
}
