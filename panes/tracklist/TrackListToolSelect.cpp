#include "panes/tracklist/TrackListToolSelect.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <stdlib.h>
#include <unistd.h>

#include "editing/CommandSelectionMove.h"
#include "editing/CommandTime.h"
#include "editing/SelectionTrack.h"
#include "midi/SmfSerializer.h"
#include "panes/framework/PaneViewServices.h"
#include "panes/tracklist/TrackListSheet.h"
#include "platform/core/Charset.h"
#include "platform/core/Paths.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Shell.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/frame/FrameServices.h"

namespace {

CSelectionTrack* TrackSelection() {
    CSelection* selection = CCindelAccessor::GetSelection();
    return selection && selection->GetKind() == kSelectionTrack ? static_cast<CSelectionTrack*>(selection)
                                                                : nullptr;
}

// --- The drag-out's private folder ----------------------------------------------------------------

// The folder (mode 0700, made once per process under TMPDIR) and the file of the last drag-out.
// The file outlives its drag because drop targets may copy it after the drop has returned; it
// goes when the next drag-out starts and, with the folder, when the program ends.
class CDragOutFiles {
public:
    ~CDragOutFiles() { RemoveAll(); }

    // The folder, made on first use; empty when it cannot be made.
    const std::string& Folder() {
        if (m_folder.empty()) {
            const char* base = std::getenv("TMPDIR");
            std::string pattern =
                (base && *base ? std::string(base) : std::string("/tmp")) + "/cindel-drag-XXXXXX";
            if (mkdtemp(pattern.data()))
                m_folder = pattern;
        }
        return m_folder;
    }
    void RemoveFile() {
        if (!m_file.empty())
            ::unlink(m_file.c_str());
        m_file.clear();
    }
    void RemoveAll() {
        RemoveFile();
        if (!m_folder.empty())
            ::rmdir(m_folder.c_str());
        m_folder.clear();
    }
    void SetFile(const std::string& file) { m_file = file; }
    const std::string& File() const { return m_file; }

private:
    std::string m_folder;
    std::string m_file;
};

CDragOutFiles& DragOutFiles() {
    static CDragOutFiles files;
    return files;
}

CTrackListToolSelect::DragHandler& Handler() {
    static CTrackListToolSelect::DragHandler handler;
    return handler;
}

// The song's title as a file name: path separators, control characters and the characters that
// other systems refuse become "_"; an empty title gives the song file's name.
CString DragOutFileName(const CCindelData* song) {
    CString title = song ? song->GetTitle() : CString();
    title.Trim();
    if (title.IsEmpty()) {
        if (IPaneViewServices* view = GetPaneViewServices()) {
            title = PathFindFileName(view->GetSongPath());
            const int dot = title.ReverseFind('.');
            if (dot > 0)
                title = title.Left(dot);
        }
    }
    if (title.IsEmpty())
        title = "noname";
    std::string bytes(title.GetString());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // A lead byte of a double-byte character keeps its trail byte, whatever it is.
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            ++i;
            continue;
        }
        if (c < 0x20 || c == 0x7F ||
            std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            bytes[i] = '_';
    }
    // Long titles stay within the file system's name limit (CP932 grows in UTF-8).
    if (bytes.size() > 80) {
        size_t cut = 0;
        for (size_t i = 0; i < bytes.size() && i < 80;) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            const size_t step = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
            if (i + step > 80)
                break;
            i += step;
            cut = i;
        }
        bytes.resize(cut);
    }
    if (bytes == "." || bytes == "..")
        bytes = "_";
    return CString(bytes.c_str()) + ".mid";
}

// Export warnings would open message boxes in the middle of a drag.
class CSmfWarningsOff {
public:
    CSmfWarningsOff() : m_saved(GetSmfSettings().m_warnNoteOverlap) {
        GetSmfSettings().m_warnNoteOverlap = false;
    }
    ~CSmfWarningsOff() { GetSmfSettings().m_warnNoteOverlap = m_saved; }
    CSmfWarningsOff(const CSmfWarningsOff&) = delete;
    CSmfWarningsOff& operator=(const CSmfWarningsOff&) = delete;

private:
    bool m_saved;
};

} // namespace

CTrackListToolSelect::CTrackListToolSelect(CTrackListSheet* sheet) : CTrackListTool(sheet) {}

void CTrackListToolSelect::SetDragHandler(DragHandler handler) {
    Handler() = std::move(handler);
}

CString CTrackListToolSelect::GetDragOutFile() {
    return FromNativePath(DragOutFiles().File());
}

void CTrackListToolSelect::RemoveDragOutFiles() {
    DragOutFiles().RemoveAll();
}

BOOL CTrackListToolSelect::DragOut() {
    IPaneViewServices* view = GetPaneViewServices();
    if (!view)
        return FALSE;
    CDragOutFiles& files = DragOutFiles();
    files.RemoveFile();
    std::unique_ptr<CCindelData> song(view->CreateSelectionData(TRUE, TRUE, FALSE, TRUE));
    if (!song)
        return FALSE;
    const std::string& folder = files.Folder();
    if (folder.empty())
        return FALSE;
    const CString path = FromNativePath(folder) + "/" + DragOutFileName(view->GetData());
    song->SetCopyright("");
    {
        CSmfWarningsOff quiet;
        CSerializerSMF writer;
        writer.SetUseTie(view->GetSettings().useTie);
        if (!writer.Save(song.get(), path))
            return FALSE;
    }
    files.SetFile(ToNativePath(path));
    song.reset();
    if (Handler())
        Handler()(m_sheet, path);
    else
        DragFileOut(m_sheet, path, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    return TRUE;
}

// --- Cells --------------------------------------------------------------------------------------

void CTrackListToolSelect::ShowRectStatus(const CRect& rect) {
    CString text;
    text.Format("選択 (Tr.%d, %s) → (Tr.%d, %s)", static_cast<int>(rect.top) + 1,
                FormatPosition(rect.left).GetString(), static_cast<int>(rect.bottom),
                FormatPosition(rect.right).GetString());
    if (IFrameServices* frame = GetFrameServices())
        frame->SetMessageText(text);
}

BOOL CTrackListToolSelect::OnMouseAction(UINT situation, int modifier, int button, CPoint& point) {
    if (CTrackListTool::OnMouseAction(situation, modifier, button, point))
        return TRUE;
    if (m_sheet->HitTestArea(point) != kTrackListAreaCells)
        return FALSE;
    IPaneViewServices* view = GetPaneViewServices();
    CCindelData* song = GetData();
    if (!view || !song)
        return FALSE;
    CSelectionTrack* selection = TrackSelection();
    int key = -1;
    if (selection && selection->HitTest(kPaneTrackList, &key))
        situation += kSituationOnObject;
    if (situation == kSituationLeftClick + kSituationOnObject && IsAltDown()) {
        DragOut();
        return TRUE;
    }
    const int action = GetMotion().GetAction(static_cast<WORD>(situation), modifier);
    if (modifier != kModifierNone)
        ConsumeModifierKey(modifier);
    const int track = m_sheet->YToTrack(point.y, false);
    const bool exists = song->GetTrack(track) != nullptr;
    switch (action) {
    case kActionHandScroll:
        BeginHandScroll(button, point);
        return TRUE;
    case kActionPianoRoll:
        if (exists) {
            view->SetCurrentTrack(track, TRUE);
            view->OnCmdMsg(ID_VIEW_TRACK_LIST, CN_COMMAND, nullptr, nullptr);
        }
        return TRUE;
    case kActionSelectAdd:
        if (selection && CanMoveSelection()) {
            if (!exists)
                return TRUE;
            m_anchorTick = SnapX(point.x, CTrackListSheet::s_tickQuantize);
            m_anchorTrack = track;
            StartPress(point);
            BeginDrag(static_cast<BYTE>(button), kDragAddRect);
            return TRUE;
        }
        [[fallthrough]];
    case kActionSelect:
        if (!exists)
            return TRUE;
        view->ClearSelection(TRUE);
        view->SetCurrentTrack(track, TRUE);
        m_anchorTick = SnapX(point.x, CTrackListSheet::s_tickQuantize);
        m_anchorTrack = track;
        if (!IsPlaying())
            SetPlayPosition(m_anchorTick, false);
        StartPress(point);
        BeginDrag(static_cast<BYTE>(button), kDragRect);
        return TRUE;
    case kActionMoveRange:
    case kActionCopyMoveRange: {
        if (!selection || key < 0)
            return TRUE;
        const CRect grabbed = selection->GetRects().GetRect(key);
        m_press = point;
        m_grabbedKey = key;
        m_grabbedStart = grabbed.left;
        m_grabbedX = CTrackListSheet::kLabelWidth + m_sheet->TickToX(grabbed.left);
        m_grabbedTop = grabbed.top;
        m_pressTrack = m_sheet->YToTrack(point.y, true);
        m_targetTick = m_grabbedStart;
        m_targetTrack = m_grabbedTop;
        selection->SetVisible(false);
        BeginDrag(static_cast<BYTE>(button), action == kActionMoveRange ? kDragMoveRects : kDragCopyRects);
        return TRUE;
    }
    default:
        DoAction(static_cast<UINT>(action));
        return TRUE;
    }
}

BOOL CTrackListToolSelect::OnDragMove(CPoint& point) {
    switch (GetDragOperation()) {
    case kDragRect:
    case kDragAddRect: {
        if (!m_dragStarted) {
            if (!m_judge.Judge(point))
                return TRUE;
            m_dragStarted = true;
            m_rect.SetRectEmpty();
        }
        const int track = m_sheet->YToTrack(point.y, true);
        const int anchor = std::min(m_anchorTick, INT_MAX - 1);
        CRect rect(anchor, m_anchorTrack, anchor + 1, m_anchorTrack + 1);
        rect.UnionRect(rect, CellRectAt(point.x, CTrackListSheet::s_tickQuantize, track, track + 1));
        rect.right -= 1;
        rect.left = std::max<int>(0, rect.left);
        if (rect != m_rect) {
            m_rect = rect;
            ShowRect(m_sheet->DrawTrackRect(-2, rect));
            ShowRectStatus(rect);
        }
        return TRUE;
    }
    case kDragMoveRects:
    case kDragCopyRects: {
        CSelectionTrack* selection = TrackSelection();
        if (!selection)
            return TRUE;
        const CSelectionRects& rects = selection->GetRects();
        const int tick = std::max(SnapX(m_grabbedX + point.x - m_press.x, CTrackListSheet::s_tickQuantize),
                                  m_grabbedStart - rects.GetMinLeft());
        const int count = m_sheet->GetTrackCount();
        const int low = m_grabbedTop - rects.GetMinTop();
        const int high = count + m_grabbedTop - rects.GetMaxBottom();
        const int track = std::clamp(m_sheet->YToTrack(point.y, false) + m_grabbedTop - m_pressTrack, low,
                                     std::max(low, high));
        if (tick != m_targetTick || track != m_targetTrack) {
            m_targetTick = tick;
            m_targetTrack = track;
            const int dTick = tick - m_grabbedStart;
            const int dTrack = track - m_grabbedTop;
            ShowRect(m_sheet->DrawTrackRects(dTick, dTrack));
            CRect grabbed = rects.GetRect(m_grabbedKey);
            grabbed.OffsetRect(dTick, dTrack);
            ShowRectStatus(grabbed);
        }
        return TRUE;
    }
    default:
        return CTrackListTool::OnDragMove(point);
    }
}

BOOL CTrackListToolSelect::OnDragEnd(CPoint& point) {
    const WORD operation = GetDragOperation();
    switch (operation) {
    case kDragRect:
        EndDrag();
        m_dragOperation = kDragNone;
        if (m_dragStarted && m_rect.left < m_rect.right)
            OnSelect(new CSelectionTrack(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom));
        return TRUE;
    case kDragAddRect:
        EndDrag();
        m_dragOperation = kDragNone;
        if (m_dragStarted && m_rect.left < m_rect.right) {
            if (CSelectionTrack* selection = TrackSelection()) {
                selection->AddRect(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
                selection->ApplyMarks(true);
            }
        }
        return TRUE;
    case kDragMoveRects:
    case kDragCopyRects: {
        EndDrag();
        m_dragOperation = kDragNone;
        if (CSelectionTrack* selection = TrackSelection())
            selection->SetVisible(true);
        const int dTick = m_targetTick - m_grabbedStart;
        const int dTrack = m_targetTrack - m_grabbedTop;
        const bool done = (dTick != 0 || dTrack != 0) &&
                          ExecuteCommand(new CCommandEventMoveTickSelection(
                                             dTick, dTrack, operation == kDragCopyRects, -3, 0),
                                         true, true);
        if (!done)
            ShowRect(m_sheet->DrawTrackRects(0, 0));
        return TRUE;
    }
    default:
        return CTrackListTool::OnDragEnd(point);
    }
}

BOOL CTrackListToolSelect::CancelDrag() {
    switch (GetDragOperation()) {
    case kDragRect:
    case kDragAddRect:
        EndDrag();
        m_dragOperation = kDragNone;
        ShowRect(m_sheet->EraseTrackRect(-2));
        return TRUE;
    case kDragMoveRects:
    case kDragCopyRects:
        EndDrag();
        m_dragOperation = kDragNone;
        if (CSelectionTrack* selection = TrackSelection())
            selection->SetVisible(true);
        ShowRect(m_sheet->DrawTrackRects(0, 0));
        return TRUE;
    default:
        return CTrackListTool::CancelDrag();
    }
}

void CTrackListToolSelect::DrawDragFeedback() {
    switch (GetDragOperation()) {
    case kDragRect:
    case kDragAddRect:
        if (m_dragStarted && !m_rect.IsRectEmpty())
            m_sheet->DrawTrackRect(-2, m_rect);
        break;
    case kDragMoveRects:
    case kDragCopyRects:
        m_sheet->DrawTrackRects(m_targetTick - m_grabbedStart, m_targetTrack - m_grabbedTop);
        break;
    default:
        CTrackListTool::DrawDragFeedback();
    }
}

BOOL CTrackListToolSelect::GetAutoScrollArea(CRect* area, BOOL* horizontal, BOOL* vertical) {
    switch (GetDragOperation()) {
    case kDragRect:
    case kDragAddRect:
    case kDragMoveRects:
    case kDragCopyRects: {
        const CRect roll = m_sheet->GetRollRect();
        *area = CRect(roll.left, CTrackListSheet::kHeaderHeight, roll.right, roll.bottom);
        *horizontal = TRUE;
        *vertical = TRUE;
        return TRUE;
    }
    default:
        return CTrackListTool::GetAutoScrollArea(area, horizontal, vertical);
    }
}

BOOL CTrackListToolSelect::OnSetCursor() {
    CPoint point;
    GetCursorPos(&point);
    m_sheet->ScreenToClient(&point);
    if (m_sheet->HitTestArea(point) != kTrackListAreaCells)
        return CTrackListTool::OnSetCursor();
    CSelection* selection = GetSelection();
    if (selection && selection->SetHitCursor(kPaneTrackList))
        return TRUE;
    SetCursor(OwnCursor(GetCellCursor()));
    return TRUE;
}

// --- Eraser -------------------------------------------------------------------------------------

void CTrackListToolEraser::OnSelect(CSelection* selection) {
    IPaneViewServices* view = GetPaneViewServices();
    if (!view) {
        delete selection;
        return;
    }
    view->SetSelection(selection);
    if (!selection)
        return;
    selection->ApplyMarks(false);
    ExecuteCommand(new CCommandEventDeleteSelection(), true, true);
}
