#include "song/EventBase.h"

#include <atomic>

#include "foundation/HostServices.h"
#include "platform/core/File.h"
#include "song/CindelData.h"
#include "song/EventFormula.h"
#include "song/EventListFilter.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventScaleChord.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/SelectionFilter.h"
#include "song/Track.h"

namespace {

constexpr const char* kColorFileName = "EventListColor.dat";
constexpr UINT kColorFileBytes = kEventTypeCount * 4;

// The flag bits that the base rule of the selection filter tolerates.
constexpr DWORD kBaseFilterBits = CSelectionFilter::kStep | CSelectionFilter::kPosition;

} // namespace

COLORREF EventListColorTable[kEventTypeCount] = {
    RGB(0, 0, 0), RGB(0, 0, 0), RGB(128, 0, 128),   RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0),
    RGB(0, 0, 0), RGB(0, 0, 0), RGB(128, 128, 128), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(80, 80, 80),
    RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0),       RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0),
};

void LoadSaveEventListColors(bool save) {
    const CString path = GetIniFolder() + kColorFileName;
    try {
        CFile file;
        if (save) {
            BYTE bytes[kColorFileBytes];
            for (int i = 0; i < kEventTypeCount; ++i)
                for (int b = 0; b < 4; ++b)
                    bytes[i * 4 + b] = static_cast<BYTE>(EventListColorTable[i] >> (8 * b));
            SaveFileContent(path, bytes, sizeof bytes);
        } else {
            if (!file.Open(path, CFile::modeRead | CFile::shareExclusive))
                return;
            BYTE bytes[kColorFileBytes];
            const UINT got = file.Read(bytes, sizeof bytes);
            // Byte by byte, so that a file that ends inside an entry replaces only its low bytes.
            for (UINT i = 0; i < got; ++i) {
                COLORREF& entry = EventListColorTable[i / 4];
                const int shift = 8 * static_cast<int>(i % 4);
                entry = (entry & ~(static_cast<COLORREF>(0xFF) << shift)) |
                        (static_cast<COLORREF>(bytes[i]) << shift);
            }
        }
    } catch (const CException&) {
        // The table keeps its values.
    }
}

namespace {
std::atomic<CEventBase::EventCreator> g_creators[kEventTypeCount];
std::atomic<CEventBase::VoiceNameReader> g_voiceNameReader{nullptr};
std::atomic<CEventBase::ControllerReader> g_controllerReader{nullptr};
} // namespace

void CEventBase::RegisterKind(BYTE type, EventCreator create) {
    if (type < kEventTypeCount)
        g_creators[type] = create;
}

void CEventBase::RegisterKindReaders(VoiceNameReader voiceName, ControllerReader controller) {
    g_voiceNameReader = voiceName;
    g_controllerReader = controller;
}

CString CEventBase::ReadVoiceName(const CEventBase& event) {
    const VoiceNameReader reader = g_voiceNameReader;
    return reader ? reader(event) : CString();
}

bool CEventBase::ReadController(const CEventBase& event, int* id, int* value) {
    const ControllerReader reader = g_controllerReader;
    return reader && reader(event, id, value);
}

std::unique_ptr<CEventBase> CEventBase::CreateEvent(BYTE type) {
    switch (type) {
    case kEventTypeNote:
        return std::make_unique<CEventNote>();
    case kEventTypeTempo:
        return std::make_unique<CEventTempo>();
    case kEventTypeEndOfTrack:
        return std::make_unique<CEventEndOfTrack>();
    case kEventTypeRest:
        return std::make_unique<CEventRest>();
    case kEventTypeMeasureLink:
        return std::make_unique<CEventMeasureLink>();
    case kEventTypeText:
        return std::make_unique<CEventText>();
    case kEventTypePenDraw: // older files stored lyrics under this code
    case kEventTypeLyrics:
        return std::make_unique<CEventLyrics>();
    case kEventTypeCuePoint:
        return std::make_unique<CEventCuePoint>();
    case kEventTypeMark:
        return std::make_unique<CEventMark>();
    case kEventTypeFormula:
        return std::make_unique<CEventFormula>();
    case kEventTypeTimeSignature:
        return std::make_unique<CEventTimeSignature>();
    case kEventTypeKeySignature:
        return std::make_unique<CEventKeySignature>();
    case kEventTypeScale:
        return std::make_unique<CEventScale>();
    case kEventTypeChord:
        return std::make_unique<CEventChord>();
    case kEventTypeProgramChange:
    case kEventTypeControlChange:
    case kEventTypeExclusive:
        if (const EventCreator create = g_creators[type])
            return create();
        return nullptr;
    default:
        // Codes 0, 6 and above 19 name no kind.
        return nullptr;
    }
}

void CEventBase::SetSelectState(bool selected, const CSelectionFilter* filter, int eventIndex,
                                CTrack* track) {
    m_selectState = kNotSelected;
    if (!selected)
        return;
    m_selectState = kSelected;
    if (filter && filter->IsActive() && !MatchesSelectionFilter(filter, eventIndex, track))
        m_selectState = kSelectedButFiltered;
}

bool CEventBase::MatchesPosition(const CSelectionFilter* filter) const {
    const CCindelData* song = GetData();
    if (!filter || !song)
        return false;
    bool withinBeat;
    switch (filter->m_positionMode) {
    case 1:
        withinBeat = false;
        break;
    case 2:
        withinBeat = true;
        break;
    default:
        withinBeat = UseBeat();
        break;
    }
    int measure = 0;
    int position = 0;
    if (withinBeat) {
        int beat = 0;
        song->TickToMeasureBeatTick(m_tick, &measure, &beat, &position);
    } else {
        song->TickToMeasureTick(m_tick, &measure, &position);
    }
    return filter->MatchTick(position);
}

void CEventBase::Write(CChunkFile& file) const {
    file.WriteDwordChunk(kChunkTick, static_cast<DWORD>(m_tick));
}

void CEventBase::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    if (id == kChunkTick && size >= 4) {
        // A tick is never negative inside a track.
        const DWORD tick = file.ReadDword();
        m_tick = tick > 0x7FFFFFFF ? 0 : static_cast<int>(tick);
    }
}

void CEventBase::OnBeginRead() {}

void CEventBase::OnEndRead() {}

CString CEventBase::GetFormatId() const {
    return CString();
}

bool CEventBase::IsSelected() const {
    return (m_selectState & 1) != 0;
}

int CEventBase::GetType() const {
    return kEventTypeNone;
}

bool CEventBase::IsStepBoundary() const {
    return true;
}

COLORREF CEventBase::GetColor() const {
    const int type = GetType();
    return type >= 0 && type < kEventTypeCount ? EventListColorTable[type] : 0;
}

bool CEventBase::IsColorUnset() const {
    return GetColor() == 0;
}

int CEventBase::GetMemorySize() const {
    return 0;
}

std::unique_ptr<CEventBase> CEventBase::Clone() const {
    return nullptr;
}

bool CEventBase::IsMovable() const {
    return false;
}

bool CEventBase::IsEqual(const CEventBase& other) const {
    return m_tick == other.m_tick;
}

void CEventBase::Perform(const SPerformContext&) {}

void CEventBase::ShowPropertyDialog(int, int) {}

bool CEventBase::IsAllowedInTrack(bool) const {
    return false;
}

bool CEventBase::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const {
    if (!filter || filter->m_flags == 0)
        return true;
    if (filter->m_flags & ~kBaseFilterBits)
        return false;
    return MatchesStepAndPosition(filter, eventIndex, track);
}

bool CEventBase::MatchesListFilter(const CEventListFilter* filter) const {
    return !filter || !filter->IsOn();
}

CString CEventBase::GetDescription() const {
    return CString();
}

bool CEventBase::IsZeroPaddedColumn(int column) const {
    return column == kColumnTick || column == kColumnStep || column == kColumnStepRight ||
           column == kColumnGate;
}

void CEventBase::GetStepAmount(int* amount, bool* relative, int, int, int stepKind) const {
    static const int kAmounts[] = {1, -1, 10, -10, 100, -100};
    if (stepKind < 0 || stepKind >= 6)
        return;
    *amount = kAmounts[stepKind];
    *relative = true;
}

DWORD CEventBase::GetUpdateFlags() const {
    return 0;
}

CString CEventBase::GetNameText() const {
    return CString();
}

bool CEventBase::GetNameEditText(bool, CString*) const {
    return false;
}

void CEventBase::SetNameNumber(int, bool, int, int, CCommand**) {}

void CEventBase::SetNameText(CString, int) {}

bool CEventBase::HasGate() const {
    return false;
}

CString CEventBase::GetGateText() const {
    return CString();
}

bool CEventBase::GetGateEditText(bool, CString*) const {
    return false;
}

void CEventBase::SetGateNumber(int, bool, int, int, CCommand**) {}

void CEventBase::SetGateText(CString, int) {}

void CEventBase::BatchChangeGate(const CBatchChangeInfo&, int) {}

bool CEventBase::HasValue() const {
    return false;
}

CString CEventBase::GetValueText() const {
    return CString();
}

bool CEventBase::GetValueEditText(bool, CString*) const {
    return false;
}

void CEventBase::SetValueNumber(int, bool, int, int, CCommand**, bool) {}

void CEventBase::SetValueText(CString, int) {}

void CEventBase::BatchChangeValue(const CBatchChangeInfo&, int) {}

bool CEventBase::MatchesSelectionFilterFor(const CSelectionFilter* filter, int eventIndex, CTrack* track,
                                           DWORD kindBit, const int* value, const int* gate) const {
    if (!filter || filter->m_flags == 0)
        return true;
    const DWORD flags = filter->m_flags;
    if ((flags & CSelectionFilter::kKindMask) != 0 && (kindBit == 0 || (flags & kindBit) == 0))
        return false;
    if ((flags & CSelectionFilter::kValue) && (!value || !filter->MatchValue(*value)))
        return false;
    if ((flags & CSelectionFilter::kGate) && (!gate || !filter->MatchGate(*gate)))
        return false;
    return MatchesStepAndPosition(filter, eventIndex, track);
}

bool CEventBase::MatchesListFilterBit(const CEventListFilter* filter, int bit) {
    if (!filter || !filter->IsOn())
        return true;
    return filter->IsBitSet(bit);
}

bool CEventBase::MatchesStepAndPosition(const CSelectionFilter* filter, int eventIndex, CTrack* track) const {
    if (filter->m_flags & CSelectionFilter::kStep) {
        if (!track || !filter->MatchStep(track->GetStep(eventIndex)))
            return false;
    }
    if ((filter->m_flags & CSelectionFilter::kPosition) && !MatchesPosition(filter))
        return false;
    return true;
}
