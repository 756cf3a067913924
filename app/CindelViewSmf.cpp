// The Standard MIDI File export commands: the end check, the destination, the expanded copy for
// measure links and loop repeats, and the writer.

#include <algorithm>
#include <vector>

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "app/SmfFileDlg.h"
#include "editing/CommandEndOfTrack.h"
#include "midi/SmfSerializer.h"
#include "platform/core/Paths.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/KeyTable.h"
#include "song/Mark.h"
#include "song/Measure.h"
#include "song/Track.h"

namespace {

// The names of the conductor lists whose last entry's bar starts after the song's end.
CString BuildEndCheckText(const CCindelData& song) {
    const int end = song.GetEndTick();
    CStringArray names;
    auto check = [&](int count, int lastMeasure, const char* name) {
        if (count > 0 && end < song.MeasureToTick(lastMeasure))
            names.Add(name);
    };
    const int measures = song.GetMeasureCount();
    check(measures, measures > 0 ? song.GetMeasure(measures - 1)->m_measure : 0, "拍子");
    const int marks = song.GetMarkCount();
    check(marks, marks > 0 ? song.GetMark(marks - 1)->m_measure : 0, "マーク");
    const int keys = song.GetKeySignatureCount();
    check(keys, keys > 0 ? song.GetKeySignature(keys - 1)->m_measure : 0, "調号");
    if (names.GetSize() == 0)
        return CString();
    CString text = "各トラックのEnd of Trackよりも後ろに\n";
    for (int i = 0; i < names.GetSize(); ++i)
        text += "・" + names[i] + "\n";
    text += "の情報が存在します。\n\n適切な位置で曲を終了させたい場合には、\nEnd of "
            "Trackより後ろの情報を削除してください。";
    return text;
}

// The default destination: the song path's folder and file title with ".mid".
CString DefaultSmfPath(const CString& songPath) {
    CString folder = songPath;
    PathRemoveFileSpec(folder);
    CString name = PathFindFileName(songPath);
    const int dot = name.ReverseFind('.');
    if (dot > 0)
        name = name.Left(dot);
    if (folder.IsEmpty() || folder == songPath)
        return name + ".mid";
    PathAddBackslash(folder);
    return folder + name + ".mid";
}

} // namespace

BOOL CCindelView::ExportSmf(BOOL askPath) {
    StopPlayback(FALSE);
    const CString warning = BuildEndCheckText(*m_song);
    if (!warning.IsEmpty())
        AfxMessageBox(warning, MB_ICONINFORMATION);

    CCindelExportData* settings = m_song->GetExportData();
    CString path = settings->GetSmfPath();
    if (askPath || path.IsEmpty() || path != m_confirmedSmfPath) {
        CSmfFileDlg dialog(path.IsEmpty() ? DefaultSmfPath(m_songPath) : path, this);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        path = dialog.GetPathName();
        settings->SetSmfFormat(dialog.GetSmfFormat());
        const CRange loop = m_song->GetLoopRange();
        if (loop.begin < loop.end)
            settings->SetRepeatCount(dialog.GetRepeatCount());
    }

    std::unique_ptr<CCindelData> copy;
    if (m_song->HasMeasureLinkEvents()) {
        copy = m_song->CloneData();
        if (copy)
            ExpandMeasureLinks(copy.get());
    }
    const CRange loop = m_song->GetLoopRange();
    if (loop.begin < loop.end && settings->GetRepeatCount() >= 2) {
        if (!copy)
            copy = m_song->CloneData();
        if (copy)
            RepeatLoopRange(copy.get(), loop.begin, loop.end, settings->GetRepeatCount());
    }
    CCindelData* source = copy ? copy.get() : m_song.get();
    // The copy writes with the open song's export settings (format choice).
    if (copy)
        copy->GetExportData()->SetSmfFormat(settings->GetSmfFormat());
    CSerializerSMF writer;
    writer.SetUseTie(m_settings.useTie);
    if (!writer.Save(source, path))
        return FALSE;
    if (CMainFrame* frame = GetMainFrame()) {
        CString text;
        text.Format("書き出しました : %s", path.GetString());
        frame->SetMessageText(text);
    }
    settings->SetSmfPath(path);
    m_confirmedSmfPath = path;
    return TRUE;
}

void CCindelView::ExpandMeasureLinks(CCindelData* song) {
    if (!song)
        return;
    for (int t = 0; t < song->GetTrackCount(); ++t) {
        CTrack* track = song->GetTrack(t);
        int index = 0;
        while (index < track->GetEventCount()) {
            const CEventBase* event = track->GetEvent(index);
            if (event->GetType() != kEventTypeMeasureLink) {
                ++index;
                continue;
            }
            const bool selected = event->GetSelectionState() != 0;
            std::vector<std::unique_ptr<CEventBase>> copies = CollectMeasureLinkEvents(*song, *track, index);
            for (auto& copy : copies)
                copy->SetSelectionState(selected ? 1 : 0);
            track->RemoveEvent(index);
            // The copies lie between the link and the next step, so by tick they take the link's
            // place in their order; the walk goes on after them.
            int next = index;
            for (auto& clone : copies) {
                const int tick = clone->GetTick();
                next = std::max(next, track->InsertEvent(tick, std::move(clone)) + 1);
            }
            index = next;
        }
    }
}

void CCindelView::RepeatLoopRange(CCindelData* song, int begin, int end, int count) {
    if (!song || begin >= end || count < 2)
        return;
    const long long length = static_cast<long long>(end) - begin;
    const int extra = count - 1;
    auto shifted = [](long long tick) { return static_cast<int>(std::clamp<long long>(tick, 0, INT_MAX)); };
    for (int t = 0; t < song->GetTrackCount(); ++t) {
        CTrack* track = song->GetTrack(t);
        std::unique_ptr<CEventBase> endOfTrack;
        const int last = track->GetEventCount() - 1;
        if (last >= 0 && track->GetEvent(last)->GetType() == kEventTypeEndOfTrack)
            endOfTrack = track->RemoveEvent(last);
        const int first = track->FindFirstEventAtTick(begin);
        const int stop = track->FindFirstEventAtTick(end);
        std::vector<std::unique_ptr<CEventBase>> events;
        events.reserve(static_cast<size_t>(track->GetEventCount()));
        while (track->GetEventCount() > 0)
            events.push_back(track->RemoveEvent(0));
        std::vector<std::unique_ptr<CEventBase>> result;
        result.reserve(events.size() + static_cast<size_t>(stop - first) * extra);
        for (int i = 0; i < stop; ++i)
            result.push_back(std::move(events[static_cast<size_t>(i)]));
        for (int k = 1; k <= extra; ++k) {
            for (int i = first; i < stop; ++i) {
                std::unique_ptr<CEventBase> clone = result[static_cast<size_t>(i)]->Clone();
                clone->SetTick(shifted(clone->GetTick() + k * length));
                result.push_back(std::move(clone));
            }
        }
        for (size_t i = static_cast<size_t>(stop); i < events.size(); ++i) {
            events[i]->SetTick(shifted(events[i]->GetTick() + extra * length));
            result.push_back(std::move(events[i]));
        }
        int lastTick = 0;
        for (auto& event : result) {
            lastTick = event->GetTick();
            track->AppendEvent(std::move(event));
        }
        if (endOfTrack) {
            endOfTrack->SetTick(std::max(shifted(endOfTrack->GetTick() + extra * length), lastTick));
            track->AppendEvent(std::move(endOfTrack));
        }
    }
    song->SetPendingUpdates(0xFFFFFFFF);
    song->RebuildDerivedLists();
}

void CCindelView::OnFileExportSmf(UINT) {
    ExportSmf(TRUE);
}

void CCindelView::OnFileReexportSmf(UINT) {
    ExportSmf(FALSE);
}
