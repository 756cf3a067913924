#include "panes/monitors/TrackMonitorPartInstrument.h"

#include <algorithm>

#include "editing/CommandEventSingle.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "midi/EventProgramChange.h"
#include "midi/MidiOutDevice.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiObjects.h"
#include "song/CindelAccessor.h"
#include "ui/controls/DibSection_8.h"

namespace {

int ItemShift(int item) {
    switch (item) {
    case CTrackMonitorPartInstrument::kItemBankMsb:
        return 8;
    case CTrackMonitorPartInstrument::kItemBankLsb:
        return 16;
    default:
        return 0;
    }
}

BYTE ByteAt(DWORD program, int shift) {
    return static_cast<BYTE>((program >> shift) & 0xFF);
}

} // namespace

CTrackMonitorPartInstrument::CTrackMonitorPartInstrument() : CTrackMonitorPart(158) {}

std::unique_ptr<CTrackMonitorPart> CTrackMonitorPartInstrument::Clone() const {
    auto part = std::make_unique<CTrackMonitorPartInstrument>();
    part->m_showMapName = m_showMapName;
    return part;
}

void CTrackMonitorPartInstrument::UpdateVoiceName() {
    m_voiceName.Empty();
    if (!m_module)
        return;
    const DWORD program = m_program.load(std::memory_order_relaxed);
    const auto& maps = m_rhythm ? m_module->m_drumSetList : m_module->m_instrumentList;
    m_voiceName =
        maps.FindVoiceName(ByteAt(program, 0) + 1, ByteAt(program, 16), ByteAt(program, 8), m_showMapName);
}

void CTrackMonitorPartInstrument::SetTarget(const CMonitorChannel* state, CModule* module, BOOL rhythm) {
    m_module = module;
    m_programFrom0 = IsProgramFrom0();
    if (IsAllTracks() || !state)
        return;
    m_highlight = m_lsbHighlight = m_msbHighlight = m_programHighlight = 0;
    m_program.store(static_cast<DWORD>(state->GetProgram()) & 0xFFFFFF, std::memory_order_relaxed);
    m_rhythm = rhythm != FALSE;
    UpdateVoiceName();
}

void CTrackMonitorPartInstrument::DrawStatic(CDibSection_8* surface, CDC* dc) {
    const CRect& r = m_rect;
    DrawSunken(surface, CRect(r.left, r.top, r.right, r.top + 14), kIndexFace);
    m_nameBox = CRect(r.left + 1, r.top + 1, r.right - 1, r.top + 13);
    const char* labels[3] = {"M:", "L:", "PC:"};
    CRect* boxes[3] = {&m_msbBox, &m_lsbBox, &m_programBox};
    CFont* old = dc->SelectObject(GetFieldLabelFont());
    dc->SetTextColor(GetTextColor());
    int x = r.left;
    const int y = r.top + 15;
    for (int field = 0; field < 3; ++field) {
        CRect labelBox(x, y, x + 15, y + 9);
        dc->DrawText(labels[field], &labelBox, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        DrawSunken(surface, CRect(x + 16, y, x + 44, y + 9), kIndexFace);
        *boxes[field] = CRect(x + 17, y + 1, x + 43, y + 8);
        x += 46;
    }
    dc->SelectObject(old);
}

void CTrackMonitorPartInstrument::DrawValues(CDibSection_8* surface, CDC* dc, bool name, bool lsb, bool msb,
                                             bool program) {
    const DWORD shown = m_program.load(std::memory_order_relaxed);
    CFont* old = dc->SelectObject(GetFont());
    dc->SetTextColor(GetTextColor());
    auto number = [&](const CRect& box, int highlight, int value) {
        surface->FillRect(box.left, box.top, box.Width(), box.Height(), GetHighlightIndex(highlight));
        DrawTextInBox(dc, FormatText("%d", value), box, GetNumberInk(), DT_RIGHT);
    };
    if (name) {
        const CRect& box = m_nameBox;
        surface->FillRect(box.left, box.top, box.Width(), box.Height(), GetHighlightIndex(m_highlight));
        CRect rect(box.left + 1, box.top, box.right, box.bottom);
        dc->DrawText(m_voiceName, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    dc->SelectObject(GetNumberFont());
    if (lsb)
        number(m_lsbBox, m_lsbHighlight, ByteAt(shown, 16));
    if (msb)
        number(m_msbBox, m_msbHighlight, ByteAt(shown, 8));
    if (program)
        number(m_programBox, m_programHighlight, ByteAt(shown, 0) + 1 - (m_programFrom0 ? 1 : 0));
    dc->SelectObject(old);
}

void CTrackMonitorPartInstrument::DrawValue(CDibSection_8* surface, CDC* dc) {
    DrawValues(surface, dc, true, true, true, true);
}

void CTrackMonitorPartInstrument::SendProgram(CMidiOutDevice* device, BYTE channel, DWORD program) {
    channel &= 0x0F;
    Send(device, static_cast<BYTE>(0xB0 + channel), 0, ByteAt(program, 8));
    Send(device, static_cast<BYTE>(0xB0 + channel), 32, ByteAt(program, 16));
    Send(device, static_cast<BYTE>(0xC0 + channel), ByteAt(program, 0));
}

DWORD CTrackMonitorPartInstrument::WithItem(int item, int value) const {
    const int shift = ItemShift(item);
    const DWORD shown = m_program.load(std::memory_order_relaxed);
    return (shown & ~(DWORD{0xFF} << shift)) | (static_cast<DWORD>(std::clamp(value, 0, 127)) << shift);
}

void CTrackMonitorPartInstrument::Update(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel,
                                         CDibSection_8* surface, CDC* dc, CRect* dirty) {
    if (IsAllTracks()) {
        if (m_program.load(std::memory_order_relaxed) != 0) {
            m_program.store(0, std::memory_order_relaxed);
            m_highlight = m_lsbHighlight = m_msbHighlight = m_programHighlight = 0;
            m_voiceName.Empty();
            DrawValue(surface, dc);
            dirty->UnionRect(*dirty, m_rect);
        }
        return;
    }
    int step = 0;
    if (TakeStep(&step)) {
        const int item = GetPressedItem();
        if (item >= kItemBankMsb && item <= kItemProgram)
            SendProgram(device, channel, WithItem(item, GetItemValue(item) + step));
    }
    if (!state)
        return;
    const DWORD mirrored = static_cast<DWORD>(state->GetProgram()) & 0xFFFFFF;
    const DWORD shown = m_program.load(std::memory_order_relaxed);
    if (mirrored == shown) {
        bool fell[4] = {};
        int* levels[4] = {&m_highlight, &m_lsbHighlight, &m_msbHighlight, &m_programHighlight};
        bool any = false;
        for (int box = 0; box < 4; ++box) {
            if (*levels[box] > 0) {
                *levels[box] = std::max(*levels[box] - 50, 0);
                fell[box] = any = true;
            }
        }
        if (any) {
            DrawValues(surface, dc, fell[0], fell[1], fell[2], fell[3]);
            dirty->UnionRect(*dirty, m_rect);
        }
        return;
    }
    if (ByteAt(mirrored, 0) != ByteAt(shown, 0))
        m_programHighlight = 1000;
    if (ByteAt(mirrored, 8) != ByteAt(shown, 8))
        m_msbHighlight = 1000;
    if (ByteAt(mirrored, 16) != ByteAt(shown, 16))
        m_lsbHighlight = 1000;
    m_highlight = 1000;
    m_program.store(mirrored, std::memory_order_relaxed);
    UpdateVoiceName();
    DrawValue(surface, dc);
    dirty->UnionRect(*dirty, m_rect);
}

int CTrackMonitorPartInstrument::HitTestItem(const CPoint& point) const {
    if (m_msbBox.PtInRect(point))
        return kItemBankMsb;
    if (m_lsbBox.PtInRect(point))
        return kItemBankLsb;
    if (m_programBox.PtInRect(point))
        return kItemProgram;
    return kItemNone;
}

int CTrackMonitorPartInstrument::GetItemValue(int item) const {
    if (item < kItemBankMsb || item > kItemProgram)
        return 0;
    return ByteAt(m_program.load(std::memory_order_relaxed), ItemShift(item));
}

void CTrackMonitorPartInstrument::SendItemValue(const CMonitorChannel*, CMidiOutDevice* device, BYTE channel,
                                                int item, int value, BOOL) {
    if (item < kItemBankMsb || item > kItemProgram)
        return;
    SendProgram(device, channel, WithItem(item, value));
}

int CTrackMonitorPartInstrument::DragItemValue(int, int start, int distance) const {
    return std::clamp(start + distance, 0, 127);
}

void CTrackMonitorPartInstrument::InsertItemEvent(int item, int tick, int track) {
    if (IsAllTracks())
        return;
    std::unique_ptr<CEventBase> event;
    switch (item) {
    case kItemBankMsb:
        event = std::make_unique<CEventControlChange>(0, 0, GetItemValue(item));
        break;
    case kItemBankLsb:
        event = std::make_unique<CEventControlChange>(32, 0, GetItemValue(item));
        break;
    case kItemProgram:
        event = std::make_unique<CEventProgramChange>(static_cast<BYTE>(GetItemValue(item) + 1));
        break;
    default:
        return;
    }
    CCindelAccessor::ExecuteCommand(new CCommandEventInsertSingle(tick, std::move(event), track, -1), true,
                                    true);
}
