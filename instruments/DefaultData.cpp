#include "instruments/DefaultData.h"

#include "foundation/Utility.h"
#include "instruments/Module.h"
#include "instruments/Template.h"
#include "instruments/XMLParser.h"
#include "platform/core/MessageSink.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/KeyTable.h"
#include "song/Mark.h"
#include "song/Track.h"

namespace {

constexpr int kMinTempo = 1;
constexpr int kMaxTempo = 512;
constexpr int kDefaultTempo = 120;

bool IsAllowedDenominator(int denominator) {
    return denominator == 1 || denominator == 2 || denominator == 4 || denominator == 8 ||
           denominator == 16 || denominator == 32;
}

} // namespace

CDefaultTrack::~CDefaultTrack() = default;

bool CDefaultTrack::Parse(const CXMLParser* element, const CString& fileName) {
    const int line = element->GetLine();
    const char* file = fileName.GetString();
    m_name = element->GetAttribute("name", "");
    const int channel = element->GetAttributeInt("ch", 1);
    if (channel >= 1 && channel <= 16)
        m_channel = static_cast<BYTE>(channel);
    const CString mode = element->GetAttribute("mode", "");
    if (mode.CompareNoCase("Rhythm") == 0)
        m_rhythm = 1;
    else if (mode.CompareNoCase("Conductor") == 0)
        m_conductor = 1;
    if (element->GetAttributeInt("Current", 0) != 0)
        m_current = 1;

    for (const auto& child : element->GetChildren()) {
        const CXMLParser* node = child.get();
        CString name = node->GetName();
        name.MakeLower();
        auto item = std::make_unique<CData>();
        if (name == "cc") {
            const int id = node->GetAttributeInt("id", -1);
            if (id < 0 || id > CControlChangeMacro::kMaxId) {
                OutputMessage(MB_ICONWARNING,
                              "コントロールチェンジマクロIDを指定してください(%d～%d) : %s(%d)", 0,
                              CControlChangeMacro::kMaxId, file, line);
                return false;
            }
            item->m_kind = kControlChange;
            item->m_id = static_cast<short>(id);
            const CString value = node->GetAttribute("Value", "");
            if (!value.IsEmpty()) {
                item->m_value = LeadingInteger(value);
                item->m_flags |= kValueGiven;
            }
            const CString gate = node->GetAttribute("Gate", "");
            if (!gate.IsEmpty()) {
                item->m_gate = LeadingInteger(gate);
                item->m_flags |= kGateGiven;
            }
        } else if (name == "comment") {
            item->m_kind = kComment;
            item->m_text = node->GetAttribute("text", "");
        } else if (name == "pc") {
            item->m_kind = kProgramChange;
            ReadProgramChangeItem(node, &item->m_value, &item->m_gate, &item->m_program, &item->m_flags);
        } else if (name == "template") {
            item->m_kind = kTemplate;
            item->m_id = static_cast<short>(node->GetAttributeInt("id", -1));
        } else if (name == "eot") {
            item->m_kind = kEndOfTrack;
        } else if (name == "tempo") {
            const int tempo = node->GetAttributeInt("Tempo", -1);
            if (tempo < kMinTempo || tempo > kMaxTempo) {
                OutputMessage(MB_ICONWARNING, "テンポを指定してください(%d～%d) : %s(%d)", kMinTempo,
                              kMaxTempo, file, line);
                return false;
            }
            item->m_kind = kTempo;
            item->m_value = tempo;
        } else if (name == "mark") {
            item->m_kind = kMark;
            item->m_text = node->GetAttribute("Name", "");
        } else if (name == "timesignature") {
            const CString text = node->GetAttribute("timesignature", "");
            const int slash = text.Find('/');
            if (slash < 0) {
                OutputMessage(MB_ICONWARNING, "拍子記号を指定してください : %s(%d)", file, line);
                return false;
            }
            const int numerator = LeadingInteger(text.Left(slash));
            const int denominator = LeadingInteger(text.Mid(slash + 1));
            if (numerator < 1 || numerator > 32) {
                OutputMessage(MB_ICONWARNING, "拍子記号の分子に %d は指定できません : %s(%d)", numerator,
                              file, line);
                return false;
            }
            if (!IsAllowedDenominator(denominator)) {
                OutputMessage(MB_ICONWARNING, "拍子記号の分母に %d は指定できません : %s(%d)", denominator,
                              file, line);
                return false;
            }
            item->m_kind = kTimeSignature;
            item->m_value = numerator;
            item->m_gate = denominator;
        } else if (name == "keysignature") {
            const CString text = node->GetAttribute("keysignature", "");
            const int key = FindKeyTableIndexByName(text);
            if (key < 0) {
                OutputMessage(MB_ICONWARNING, "調号に %s は指定できません : %s(%d)", text.GetString(), file,
                              line);
                return false;
            }
            item->m_kind = kKeySignature;
            item->m_id = static_cast<short>(key);
        } else {
            continue;
        }
        // Positions are whole ints; one outside the range is reported rather than wrapped into
        // some other position.
        item->m_tick = node->GetAttributeInt("tick", -1);
        if (item->m_tick < -1 || item->m_tick > kMaxTick) {
            OutputMessage(MB_ICONWARNING, "ティックを指定してください(%d～%d) : %s(%d)", 0, kMaxTick, file,
                          line);
            return false;
        }
        item->m_step = node->GetAttributeInt("step", -1);
        if (item->m_step < -1 || item->m_step > kMaxTick) {
            OutputMessage(MB_ICONWARNING, "ステップを指定してください(%d～%d) : %s(%d)", 0, kMaxTick, file,
                          line);
            return false;
        }
        m_items.push_back(std::move(item));
    }
    return true;
}

void CDefaultTrack::CreateEvents(const CData& item, const CModule* module,
                                 std::vector<std::unique_ptr<CEventBase>>* events) const {
    switch (item.m_kind) {
    case kComment:
        events->push_back(std::make_unique<CEventText>(item.m_text));
        break;
    case kControlChange:
        if (auto event =
                CreateControlChangeItemEvent(module, item.m_id, item.m_value, item.m_gate, item.m_flags))
            events->push_back(std::move(event));
        break;
    case kProgramChange:
        if (auto event = CreateProgramChangeItemEvent(module, item.m_value, item.m_gate, item.m_program,
                                                      item.m_flags, IsRhythm()))
            events->push_back(std::move(event));
        break;
    case kTemplate:
        if (const CTemplate* temp = module ? module->FindTemplateById(item.m_id) : nullptr) {
            for (int index = 0; index < temp->GetCount(); ++index) {
                if (auto event = temp->CreateEvent(index, module, IsRhythm()))
                    events->push_back(std::move(event));
            }
        }
        break;
    case kEndOfTrack:
        events->push_back(std::make_unique<CEventEndOfTrack>());
        break;
    case kTempo:
        events->push_back(std::make_unique<CEventTempo>(static_cast<float>(item.m_value)));
        break;
    case kMark:
        events->push_back(std::make_unique<CEventMark>(item.m_text));
        break;
    case kTimeSignature:
        events->push_back(std::make_unique<CEventTimeSignature>(item.m_value, item.m_gate));
        break;
    case kKeySignature:
        events->push_back(std::make_unique<CEventKeySignature>(static_cast<BYTE>(item.m_id)));
        break;
    default:
        break;
    }
}

std::unique_ptr<CTrack> CDefaultTrack::ToTrack(const CModule* module) const {
    auto track = std::make_unique<CTrack>();
    track->SetName(IsConductor() ? CString("Conductor") : m_name);
    track->SetRhythm(IsRhythm());
    track->SetConductor(IsConductor());
    track->SetChannel(m_channel - 1);

    // The position is wide so that many steps cannot overflow it; an event that would lie past
    // kMaxTick is not placed.
    long long position = 0;
    int step = kDefaultStep;
    bool finished = false;
    for (const auto& item : m_items) {
        if (finished)
            break;
        std::vector<std::unique_ptr<CEventBase>> events;
        CreateEvents(*item, module, &events);
        if (item->m_step >= 0)
            step = item->m_step;
        if (item->m_tick >= 0)
            position = item->m_tick;
        for (auto& event : events) {
            const bool endOfTrack = event->GetType() == kEventTypeEndOfTrack;
            if (!event->IsAllowedInTrack(IsConductor()))
                continue;
            if (endOfTrack && track->GetLastTick() > position)
                continue;
            if (position > kMaxTick)
                continue;
            track->InsertEvent(static_cast<int>(position), std::move(event));
            position += step;
            if (endOfTrack) {
                finished = true;
                break;
            }
        }
    }
    if (!finished)
        track->InsertEvent(track->GetLastTick(), std::make_unique<CEventEndOfTrack>());
    return track;
}

CDefaultData::CDefaultData() = default;
CDefaultData::~CDefaultData() = default;

bool CDefaultData::Parse(const CXMLParser* element, const CString& fileName) {
    if (!element)
        return false;
    m_notDefined = false;
    // A new song holds at most CCindelData::kMaximumTracks tracks, one of them the conductor track
    // that a definition without one is given: the tracks past kMaximumTracks - 1 are left out and
    // counted in one warning.
    constexpr size_t kMaximumDefaultTracks = CCindelData::kMaximumTracks - 1;
    int leftOut = 0;
    for (const auto& child : element->GetChildren()) {
        const CXMLParser* node = child.get();
        if (node->GetName().CompareNoCase("Track") == 0) {
            if (m_tracks.size() >= kMaximumDefaultTracks) {
                ++leftOut;
                continue;
            }
            auto track = std::make_unique<CDefaultTrack>();
            if (track->Parse(node, fileName))
                m_tracks.push_back(std::move(track));
        } else if (node->GetName().CompareNoCase("mark") == 0) {
            const int measure = node->GetAttributeInt("meas", 0);
            if (measure < 1) {
                OutputMessage(MB_ICONWARNING, "マークの小節指定は1以上にしてください : %s(%d)",
                              fileName.GetString(), element->GetLine());
                continue;
            }
            m_marks.push_back(std::make_unique<CMark>(measure, node->GetAttribute("name", ""), -1, 0, false));
        }
    }
    if (leftOut > 0)
        OutputMessage(MB_ICONWARNING,
                      "トラックが上限の%d個を超えているため、残りの%d個のトラックを読み込みませんでした : %s",
                      CCindelData::kMaximumTracks, leftOut, fileName.GetString());
    return true;
}

std::unique_ptr<CCindelData> CDefaultData::CreateSong(const CModule* module) const {
    auto song = std::make_unique<CCindelData>();
    bool conductorPlaced = false;
    CTrack* current = nullptr;
    for (const auto& defaultTrack : m_tracks) {
        std::unique_ptr<CTrack> track = defaultTrack->ToTrack(module);
        CTrack* placed = nullptr;
        if (defaultTrack->IsConductor()) {
            // Only the first conductor track is used.
            if (conductorPlaced)
                continue;
            placed = song->InsertTrack(0, std::move(track));
            conductorPlaced = true;
        } else {
            placed = song->InsertTrack(song->GetTrackCount(), std::move(track));
        }
        if (defaultTrack->m_current)
            current = placed;
    }

    if (!conductorPlaced) {
        CTrack* conductor = song->InsertTrack(0);
        conductor->SetConductor(true);
        conductor->SetName("Conductor");
        conductor->InsertEvent(0, std::make_unique<CEventTempo>(static_cast<float>(kDefaultTempo)));
        conductor->InsertEvent(4 * song->GetResolution(), std::make_unique<CEventEndOfTrack>());
    }

    if (current) {
        for (int index = 0; index < song->GetTrackCount(); ++index) {
            if (song->GetTrack(index) == current) {
                song->SetCurrentTrackIndex(index);
                song->GetTrackLabels().Clear();
                break;
            }
        }
    }

    CTrack* first = song->GetTrack(0);
    if (first && first->IsConductor()) {
        // The marks are placed by the initial measure list (4/4 from tick 0): the default
        // conductor track's time signatures take effect only afterwards.
        const long long measureLength = 4LL * song->GetResolution();
        for (const auto& mark : m_marks) {
            const long long tick = (mark->m_measure - 1LL) * measureLength;
            if (tick > CDefaultTrack::kMaxTick)
                continue;
            first->InsertEventKeepEnd(static_cast<int>(tick), std::make_unique<CEventMark>(mark->m_name));
        }
    }

    song->SetPendingUpdates(kUpdateAll);
    song->RebuildDerivedLists();
    return song;
}
