#include "editing/CommandPaste.h"

#include "editing/CommandEndOfTrack.h"
#include "editing/CommandEventSingle.h"
#include "editing/EditingServices.h"
#include "editing/TickArithmetic.h"
#include "foundation/ClipboardBlock.h"
#include "platform/core/File.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"

namespace {

// Switches the event list's automatic rests off for a scope and restores them.
class CRestAutoInsertOff {
public:
    CRestAutoInsertOff() : m_old(GetEditingHost()->IsRestAutoInsertOn()) {
        GetEditingHost()->SetRestAutoInsert(false);
    }
    ~CRestAutoInsertOff() { GetEditingHost()->SetRestAutoInsert(m_old); }
    CRestAutoInsertOff(const CRestAutoInsertOff&) = delete;
    CRestAutoInsertOff& operator=(const CRestAutoInsertOff&) = delete;

private:
    bool m_old;
};

bool Fits(long long value) {
    int unused = 0;
    return ToTick(value, &unused);
}

} // namespace

CCommandEventPaste::CCommandEventPaste(int mode) : m_mode(mode), m_track(ResolveTrackIndex(-1)) {}

CCommandEventPaste::~CCommandEventPaste() = default;

std::vector<CCommandEventPaste::TRACK_LINK>
CCommandEventPaste::BuildTrackLinks(int sourceTracks, int songTracks, int currentTrack) {
    std::vector<TRACK_LINK> links;
    if (sourceTracks == 1) {
        links.push_back({0, currentTrack});
    } else if (sourceTracks == songTracks) {
        for (int i = 0; i < sourceTracks; ++i)
            links.push_back({i, i});
    } else {
        for (int i = 0; i < sourceTracks && currentTrack + i < songTracks; ++i)
            links.push_back({i, currentTrack + i});
    }
    return links;
}

std::unique_ptr<CCindelData> CCommandEventPaste::LoadSource() {
    IClipboardHost* clipboard = GetClipboardHost();
    const UINT format = RegisterClipboardFormat(kClipboardFormatName);
    if (!clipboard || !clipboard->IsFormatAvailable(format))
        return nullptr;
    if (!clipboard->Open()) {
        s_strLastError = "クリップボードのオープンに失敗しました。";
        return nullptr;
    }
    s_strLastError = "クリップボードからのデータ読み込みに失敗しました。";
    std::unique_ptr<CCindelData> song;
    if (HGLOBAL handle = clipboard->GetData(format)) {
        CGlobalMemory block(handle, false);
        const size_t size = block.GetSize();
        const auto* data = static_cast<const BYTE*>(block.Lock());
        if (data && size <= 0xFFFFFFFFu) {
            auto loaded = std::make_unique<CCindelData>();
            CMemFile file(data, static_cast<UINT>(size));
            try {
                // Without an error string the loader shows its own message, which then says
                // everything about the failure.
                if (loaded->Load(file, nullptr))
                    song = std::move(loaded);
                s_strLastError.Empty();
            } catch (...) {
                // Failed after the data was read: the general text stays.
            }
        }
    }
    clipboard->Close();
    return song;
}

bool CCommandEventPaste::Execute() {
    std::unique_ptr<CCindelData> source = LoadSource();
    const CCindelData* song = CCindelAccessor::GetData();
    if (!source || !song)
        return false;
    const CTrack* first = source->GetTrack(0);
    const int length = first ? first->GetLastTick() : 0;
    IEditingHost* host = GetEditingHost();
    const CTrack* current = song->GetCurrentTrack();
    const bool intoEventList = m_mode == kInsertPaste && source->GetTrackCount() == 1 && length == 0 &&
                               host->IsEventListFocused() && current &&
                               current->IsValidIndex(host->GetEventListCursorRow());
    const bool pasted = intoEventList ? PasteIntoEventList(*source) : PasteGeneral(*source, length);
    if (!pasted)
        return false;
    Notify();
    return true;
}

bool CCommandEventPaste::PasteIntoEventList(const CCindelData& source) {
    CRestAutoInsertOff noRests;
    const CCindelData* song = CCindelAccessor::GetData();
    const int track = song->GetCurrentTrackIndex();
    int position = GetEditingHost()->GetEventListCursorRow();
    m_insertTick = song->GetCurrentTrack()->GetEvent(position)->GetTick();
    m_pasted = std::make_unique<CCommandList>();
    m_pasted->SetNotify(false);
    const CTrack* from = source.GetTrack(0);
    for (int i = 0; i < from->GetEventCount(); ++i) {
        const CEventBase* event = from->GetEvent(i);
        if (!event->IsMovable())
            continue;
        std::unique_ptr<CEventBase> copy = event->Clone();
        if (!copy)
            continue;
        // Before the event at position, with its tick: the pasted events stand above the cursor.
        auto insert =
            std::make_unique<CCommandEventInsertSingle>(m_insertTick, std::move(copy), track, position);
        insert->SetNotify(false);
        if (m_pasted->Add(std::move(insert)))
            ++position;
    }
    return true;
}

bool CCommandEventPaste::PasteGeneral(const CCindelData& source, int length) {
    const CCindelData* song = CCindelAccessor::GetData();
    IEditingHost* host = GetEditingHost();
    m_insertTick = host->GetInsertTick(false);
    const int currentIndex = song->GetCurrentTrackIndex();
    const CTrack* current = song->GetCurrentTrack();
    const int endTick = current ? current->GetLastTick() : 0;
    std::vector<TRACK_LINK> links;
    for (const TRACK_LINK& link :
         BuildTrackLinks(source.GetTrackCount(), song->GetTrackCount(), currentIndex))
        if (song->GetTrack(link.destination))
            links.push_back(link); // a current track outside the song takes nothing
    CUIntArray destinations;
    for (const TRACK_LINK& link : links)
        destinations.Add(static_cast<UINT>(link.destination));

    // Every tick the paste produces must stay within the int range; checked before any change.
    for (const TRACK_LINK& link : links) {
        if (!Fits(static_cast<long long>(source.GetTrack(link.source)->GetLastTick()) + m_insertTick))
            return false;
        if (m_mode == kInsertPaste &&
            !Fits(static_cast<long long>(song->GetTrack(link.destination)->GetLastTick()) + length))
            return false;
    }
    if (!Fits(static_cast<long long>(m_insertTick) + length) ||
        !Fits(static_cast<long long>(endTick) + length))
        return false;

    if (length > 0 && m_mode == kInsertPaste) {
        m_shift = length;
        Build(&destinations, m_insertTick, 0, false);
    } else if (length > 0 && m_mode == kReplacePaste) {
        Build(&destinations, m_insertTick, m_insertTick + length, false);
    }

    m_pasted = std::make_unique<CCommandList>();
    m_pasted->SetNotify(false);
    for (const TRACK_LINK& link : links) {
        const CTrack* from = source.GetTrack(link.source);
        for (int i = 0; i < from->GetEventCount(); ++i) {
            const CEventBase* event = from->GetEvent(i);
            if (!event->IsMovable())
                continue;
            std::unique_ptr<CEventBase> copy = event->Clone();
            if (!copy)
                continue;
            auto insert = std::make_unique<CCommandEventInsertSingle>(event->GetTick() + m_insertTick,
                                                                      std::move(copy), link.destination);
            insert->SetNotify(false);
            m_pasted->AddTail(std::move(insert));
        }
    }
    m_pasted->Execute();

    if (host->IsEventListActive(false) && source.GetTrackCount() == 1 && current) {
        const int target = m_mode == kInsertPaste ? endTick + length : m_insertTick + length;
        m_endMove = std::make_unique<CCommandEventMoveEndofTrack>(target, currentIndex,
                                                                  CCommandEventMoveEndofTrack::kAllowLater);
        m_endMove->SetNotify(false);
        if (!m_endMove->Execute())
            m_endMove.reset();
    }
    return true;
}

bool CCommandEventPaste::Filter(const CEventBase* event, int) {
    if (!event->IsMovable())
        return false;
    if (m_mode != kInsertPaste)
        return true;
    // The step lock protects the events at and after it when the paste starts before it.
    const CCindelData* song = CCindelAccessor::GetData();
    const int lock = song ? song->GetStepLock() : 0;
    return lock <= 0 || event->GetTick() < lock || m_insertTick >= lock;
}

std::unique_ptr<CCommand> CCommandEventPaste::CreateCommand(CEventBase* event, int track) {
    if (m_mode != kInsertPaste)
        return nullptr; // replace paste only deletes
    std::unique_ptr<CEventBase> copy = event->Clone();
    if (!copy)
        return CreateRefusedCommand();
    // Within range: every destination track was checked against the shift.
    return std::make_unique<CCommandEventInsertSingle>(event->GetTick() + m_shift, std::move(copy), track);
}

void CCommandEventPaste::Undo() {
    if (m_endMove)
        m_endMove->Undo();
    if (m_pasted)
        m_pasted->Undo();
    UndoLists();
    Notify();
}

void CCommandEventPaste::Redo() {
    RedoLists();
    if (m_pasted)
        m_pasted->Redo();
    if (m_endMove)
        m_endMove->Redo();
    Notify();
}

int CCommandEventPaste::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize() + (m_pasted ? m_pasted->GetSize() : 0) +
           (m_endMove ? m_endMove->GetSize() : 0);
}

CString CCommandEventPaste::GetName() const {
    const char* name = nullptr;
    switch (m_mode) {
    case kPaste:
        name = "貼り付け";
        break;
    case kInsertPaste:
        name = "挿入貼り付け";
        break;
    case kReplacePaste:
        name = "置換貼り付け";
        break;
    default:
        return CString();
    }
    return CString(name) + FormatPosition(static_cast<WORD>(m_track), m_insertTick);
}

// Parts file.

CCommandEventPartOpen::CCommandEventPartOpen(const CString& path, int mode)
    : CCommandEventPaste(mode), m_path(path) {}

int CCommandEventPartOpen::GetSize() const {
    return CCommandEventPaste::GetSize() + static_cast<int>(sizeof(*this) - sizeof(CCommandEventPaste)) +
           m_path.GetLength();
}

std::unique_ptr<CCindelData> CCommandEventPartOpen::LoadSource() {
    auto part = std::make_unique<CCindelPartData>();
    try {
        if (part->LoadFromFile(m_path, nullptr))
            return part;
    } catch (...) {
        // Failed after the data was read; nothing of it is used.
    }
    return nullptr;
}
