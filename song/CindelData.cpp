#include "song/CindelData.h"

#include <algorithm>
#include <ctime>
#include <time.h>

#include "foundation/IniFile.h"
#include "platform/core/MessageSink.h"
#include "song/EventMisc.h"
#include "song/KeyTable.h"
#include "song/PianoRollChord.h"
#include "song/ScaleChord.h"

namespace {

constexpr const char* kSongFormatId = "CindelSequenceData";
constexpr const char* kPartFormatId = "CindelPartData";
constexpr const char* kSystemIni = "System.ini";
constexpr const char* kGeneralSection = "General";
constexpr const char* kDefaultCopyright = "Copyright (C) %y";
// The deep copy builds its stream in a memory file growing in steps of this size.
constexpr UINT kCloneGrowBytes = 65536;
// Point intervals read from a file are held to this range (the curve tools step by it).
constexpr int kMaximumPointInterval = 1 << 20;

// Only the user-interface thread reads and writes the defaults.
CString g_defaultTitle;
CString g_defaultCopyright = kDefaultCopyright;

// Why a song is not written: it holds more tracks than a file can give back.
class CTooManyTracksException : public CException {
public:
    explicit CTooManyTracksException(int count) : m_count(count) {}
    CString GetMessage() const override {
        CString text;
        text.Format("トラック数（%d）が上限の%dを超えているため保存できません。", m_count,
                    CCindelData::kMaximumTracks);
        return text;
    }

private:
    int m_count;
};

int ReadInt(CFileUtility& file, DWORD size, int fallback) {
    return size >= 4 ? static_cast<int>(file.ReadDword()) : fallback;
}

// Whole seconds of the monotonic clock; the editing time never jumps with the wall clock.
long long MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec);
}

CString ReadText(CFileUtility& file, DWORD size) {
    return file.ReadString(static_cast<int>(std::min<DWORD>(size, 0x7FFFFFFF)));
}

} // namespace

CString GetDefaultSongTitle() {
    return g_defaultTitle;
}

void SetDefaultSongTitle(const CString& title) {
    g_defaultTitle = title;
}

CString GetDefaultSongCopyright() {
    return g_defaultCopyright;
}

void SetDefaultSongCopyright(const CString& copyright) {
    g_defaultCopyright = copyright;
}

void LoadSaveSongDefaults(bool save) {
    CIniFile ini(kSystemIni, CIniFile::kUserFolder);
    if (!save) {
        // Missing keys give the built-in defaults.
        g_defaultTitle.Empty();
        g_defaultCopyright = kDefaultCopyright;
    }
    ini.ExchangeString(save, kGeneralSection, "DefTitle", &g_defaultTitle);
    ini.ExchangeString(save, kGeneralSection, "DefCopyright", &g_defaultCopyright);
}

void CCindelExportData::Write(CChunkFile& file) const {
    file.WriteStringChunk(kChunkSmfPath, m_smfPath);
    file.WriteDwordChunk(kChunkRepeatCount, static_cast<DWORD>(m_repeatCount));
    file.WriteDwordChunk(kChunkSmfFormat, static_cast<DWORD>(m_smfFormat));
}

void CCindelExportData::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkSmfPath:
        m_smfPath = ReadText(file, size);
        break;
    case kChunkRepeatCount:
        m_repeatCount = std::clamp(ReadInt(file, size, m_repeatCount), 1, 999);
        break;
    case kChunkSmfFormat:
        m_smfFormat = std::clamp(ReadInt(file, size, m_smfFormat), 0, 1);
        break;
    default:
        break;
    }
}

CCindelData::CCindelData()
    : m_title(g_defaultTitle), m_copyright(g_defaultCopyright),
      m_variables(std::make_unique<CParameterMap>()), m_exportData(std::make_unique<CCindelExportData>()),
      m_pianoRollChord(std::make_unique<CPianoRollChord>()), m_editClock(MonotonicSeconds()),
      m_midiOutPorts(std::make_unique<CRawChunk>()) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CString year;
    year.Format("%d", local.tm_year + 1900);
    m_copyright.Replace("%y", year);
    m_measures.push_back(std::make_unique<CMeasure>(this));
    ExchangeToolSettings(false);
}

CCindelData::~CCindelData() = default;

CString CCindelData::GetFormatId() const {
    return kSongFormatId;
}

CString CCindelPartData::GetFormatId() const {
    return kPartFormatId;
}

void CCindelData::Write(CChunkFile& file) const {
    // The reader keeps only kMaximumTracks tracks: a longer song is refused before anything is
    // written, so that no save drops tracks in silence.
    if (GetTrackCount() > kMaximumTracks)
        throw CTooManyTracksException(GetTrackCount());
    file.WriteStringChunk(kChunkTitle, m_title);
    file.WriteStringChunk(kChunkCopyright, m_copyright);
    file.WriteWordChunk(kChunkResolution, static_cast<WORD>(m_resolution));
    file.WriteDwordChunk(kChunkPointInterval, static_cast<DWORD>(m_pointInterval));
    file.WriteDwordChunk(kChunkStepLock, static_cast<DWORD>(m_stepLock));
    file.WritePairChunk(kChunkLoopRange, m_loopRange.begin, m_loopRange.end);
    file.WriteDwordChunk(kChunkEditTime, static_cast<DWORD>(m_editTime));
    file.WriteDwordChunk(kChunkReserved, 0);
    file.WriteStringChunk(kChunkNotes, m_notes);
    file.WriteDwordChunk(kChunkToolQuantize, static_cast<DWORD>(m_toolSettings.toolQuantize));
    file.WriteByteChunk(kChunkTickQuantize, m_toolSettings.tickQuantize ? 1 : 0);
    file.WriteByteChunk(kChunkGateQuantize, m_toolSettings.gateQuantize ? 1 : 0);
    file.WriteDwordChunk(kChunkTrackListQuantize, static_cast<DWORD>(m_toolSettings.trackListQuantize));
    file.WriteByteChunk(kChunkTrackListTickQuantize, m_toolSettings.trackListTickQuantize ? 1 : 0);
    for (const auto& track : m_tracks)
        file.WriteObjectChunk(kChunkTrack, track.get());
    file.WriteObjectChunk(kChunkVariables, m_variables.get());
    file.WriteObjectChunk(kChunkExportData, m_exportData.get());
    file.WriteObjectChunk(kChunkPianoRollChord, m_pianoRollChord.get());
    if (!m_midiOutPorts->IsEmpty())
        file.WriteObjectChunk(kChunkMidiOutPorts, m_midiOutPorts.get());
}

void CCindelData::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkTitle:
        m_title = ReadText(file, size);
        break;
    case kChunkCopyright:
        m_copyright = ReadText(file, size);
        break;
    case kChunkNotes:
        m_notes = ReadText(file, size);
        break;
    case kChunkResolution:
        if (size >= 2)
            m_resolution = std::clamp<int>(file.ReadWord(), kMinimumResolution, kMaximumResolution);
        break;
    case kChunkTrack:
        // At most kMaximumTracks tracks; the chunks past it are counted and reported at the end.
        if (GetTrackCount() < kMaximumTracks) {
            auto track = std::make_unique<CTrack>();
            track->ReadChunks(file, size);
            m_tracks.push_back(std::move(track));
        } else {
            ++m_skippedTracks;
        }
        break;
    case kChunkLegacyMeasure: {
        auto measure = std::make_unique<CMeasure>(this);
        measure->ReadChunks(file, size);
        m_measures.push_back(std::move(measure));
        break;
    }
    case kChunkLegacyMark: {
        auto mark = std::make_unique<CMark>();
        mark->ReadChunks(file, size);
        m_marks.push_back(std::move(mark));
        break;
    }
    case kChunkLegacyKeySignature: {
        auto keySignature = std::make_unique<CKeySignature>();
        keySignature->ReadChunks(file, size);
        m_keySignatures.push_back(std::move(keySignature));
        break;
    }
    case kChunkLegacyScale: {
        auto scale = std::make_unique<CScale>();
        scale->ReadChunks(file, size);
        m_scales.push_back(std::move(scale));
        break;
    }
    case kChunkLegacyChord: {
        auto chord = std::make_unique<CChord>();
        chord->ReadChunks(file, size);
        m_chords.push_back(std::move(chord));
        break;
    }
    case kChunkVariables:
        m_variables->ReadChunks(file, size);
        break;
    case kChunkPointInterval:
        m_pointInterval = std::clamp(ReadInt(file, size, m_pointInterval), 1, kMaximumPointInterval);
        break;
    case kChunkExportData:
        m_exportData->ReadChunks(file, size);
        break;
    case kChunkStepLock:
        m_stepLock = std::max(0, ReadInt(file, size, m_stepLock));
        break;
    case kChunkLoopRange:
        if (size >= 8)
            m_loopRange = file.ReadPair();
        break;
    case kChunkEditTime:
        m_editTime = std::max(0, ReadInt(file, size, m_editTime));
        break;
    case kChunkReserved:
        // Read and discarded: the field is always 0 in memory.
        break;
    case kChunkPianoRollChord:
        m_pianoRollChord->ReadChunks(file, size);
        break;
    case kChunkMidiOutPorts:
        m_midiOutPorts->ReadPayload(file, size);
        break;
    case kChunkToolQuantize:
        m_toolSettings.toolQuantize = std::max(0, ReadInt(file, size, m_toolSettings.toolQuantize));
        break;
    case kChunkTickQuantize:
        if (size >= 1)
            m_toolSettings.tickQuantize = file.ReadByte() != 0;
        break;
    case kChunkGateQuantize:
        if (size >= 1)
            m_toolSettings.gateQuantize = file.ReadByte() != 0;
        break;
    case kChunkTrackListQuantize:
        m_toolSettings.trackListQuantize = std::max(0, ReadInt(file, size, m_toolSettings.trackListQuantize));
        break;
    case kChunkTrackListTickQuantize:
        if (size >= 1)
            m_toolSettings.trackListTickQuantize = file.ReadByte() != 0;
        break;
    default:
        // Chunk 1010 and unknown ids are skipped.
        break;
    }
}

void CCindelData::OnBeginRead() {
    m_skippedTracks = 0;
    m_tracks.clear();
    DeleteDerivedLists();
    m_midiOutPorts->Clear();
}

void CCindelData::OnEndRead() {
    if (m_skippedTracks > 0) {
        OutputMessage(MB_ICONWARNING,
                      "トラックが上限の%d個を超えているため、残りの%lld個のトラックを読み込みませんでした。",
                      kMaximumTracks, m_skippedTracks);
        m_skippedTracks = 0;
    }
    // Files from any source keep the track invariants the editing code relies on.
    for (const auto& track : m_tracks)
        track->NormalizeEvents();
    if (!m_measures.empty() && m_measures.front()->m_measure == 0)
        for (const auto& measure : m_measures)
            ++measure->m_measure;
    if (!m_marks.empty() && m_marks.front()->m_measure == 0)
        for (const auto& mark : m_marks)
            ++mark->m_measure;
    ConvertLegacyLists();
    m_pendingUpdates = kUpdateAll;
    RebuildDerivedLists();
}

void CCindelData::DeleteDerivedLists() {
    m_measures.clear();
    m_marks.clear();
    m_keySignatures.clear();
    m_scales.clear();
    m_chords.clear();
}

std::unique_ptr<CCindelData> CCindelData::CloneData() const {
    try {
        auto copy = std::make_unique<CCindelData>();
        CMemFile memory(kCloneGrowBytes);
        CChunkFile stream;
        stream.Attach(&memory, false);
        Write(stream);
        const long long length = memory.GetLength();
        if (length > 0xFFFFFFFFLL)
            return nullptr;
        memory.SeekToBegin();
        copy->ReadChunks(stream, static_cast<DWORD>(length));
        for (int t = 0; t < GetTrackCount() && t < copy->GetTrackCount(); ++t) {
            const CTrack* source = m_tracks[t].get();
            CTrack* target = copy->m_tracks[t].get();
            if (source->GetEventCount() != target->GetEventCount())
                continue;
            for (int i = 0; i < source->GetEventCount(); ++i)
                if (source->GetEvent(i)->IsSelected())
                    target->GetEvent(i)->SetSelectionState(kSelected);
        }
        copy->OnEndRead();
        return copy;
    } catch (...) {
        return nullptr;
    }
}

CTrack* CCindelData::GetTrack(int index) const {
    return index >= 0 && index < GetTrackCount() ? m_tracks[index].get() : nullptr;
}

CTrack* CCindelData::InsertTrack(int index) {
    if (index < 0 || index > GetTrackCount())
        return nullptr;
    return InsertTrack(index, std::make_unique<CTrack>());
}

CTrack* CCindelData::InsertTrack(int index, std::unique_ptr<CTrack> track) {
    index = std::clamp(index, 0, GetTrackCount());
    CTrack* inserted = track.get();
    m_tracks.insert(m_tracks.begin() + index, std::move(track));
    return inserted;
}

std::unique_ptr<CTrack> CCindelData::RemoveTrack(int index) {
    if (index < 0 || index >= GetTrackCount())
        return nullptr;
    std::unique_ptr<CTrack> track = std::move(m_tracks[index]);
    m_tracks.erase(m_tracks.begin() + index);
    return track;
}

void CCindelData::DeleteAllTracks() {
    m_tracks.clear();
}

CTrack* CCindelData::GetCurrentTrack() const {
    return GetTrack(m_currentTrack);
}

void CCindelData::GetTrackIndexList(CUIntArray* out, int first, const CTrackLabelSelection* labels) const {
    out->RemoveAll();
    out->Add(static_cast<UINT>(first));
    if (labels)
        for (const WORD index : labels->GetIndices())
            if (index < GetTrackCount())
                out->Add(index);
    std::sort(out->begin(), out->end());
}

int CCindelData::GetEndTick() const {
    int end = 0;
    for (const auto& track : m_tracks)
        end = std::max(end, track->GetLastTick());
    return end;
}

bool CCindelData::HasMeasureLinkEvents() const {
    for (const auto& track : m_tracks)
        for (int i = 0; i < track->GetEventCount(); ++i)
            if (track->GetEvent(i)->GetType() == kEventTypeMeasureLink)
                return true;
    return false;
}

int CCindelData::AccumulateEditTime() {
    const long long now = MonotonicSeconds();
    const long long seconds = std::max(0LL, now - m_editClock);
    m_editTime =
        static_cast<int>(std::min<long long>(static_cast<long long>(m_editTime) + seconds, 0x7FFFFFFF));
    m_editClock = now;
    return m_editTime;
}

void CCindelData::ResetEditTime() {
    m_editClock = MonotonicSeconds();
    m_editTime = 0;
}

void CCindelData::ExchangeToolSettings(bool apply) {
    ICindelHost* host = CCindelAccessor::GetHost();
    if (!host)
        return;
    if (apply)
        host->SetToolSettings(m_toolSettings);
    else
        host->GetToolSettings(&m_toolSettings);
}
