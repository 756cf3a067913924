// The view's song files: the new song, Open, Save, Save As, the import of Standard MIDI Files,
// the save question, the refresh after the song was replaced, the recent-file menu and the
// dropped-file copy onto the clipboard.

#include <algorithm>

#include "app/CindelView.h"
#include "app/LongJob.h"
#include "app/MainFrm.h"
#include "app/MarkBar.h"
#include "app/OutputWnd.h"
#include "app/ProgramChangeOptimize.h"
#include "app/RestoreControlChangeMacroDlg.h"
#include "app/SMFReadPortDlg.h"
#include "editing/Quantize.h"
#include "editing/Selection.h"
#include "instruments/DefaultData.h"
#include "instruments/Module.h"
#include "midi/MidiOutPortSet.h"
#include "midi/PerformThread.h"
#include "midi/SmfSerializer.h"
#include "panes/framework/CindelViewSheet.h"
#include "panes/framework/TrackSheet.h"
#include "panes/tracklist/TrackListSheet.h"
#include "platform/core/Memory.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/WinApp.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "ui/controls/FavoriteFileDialog.h"
#include "ui/frame/CustomToolBar.h"

namespace {

constexpr UINT kCurveIntervalId = 1019;
constexpr UINT kQuantizeComboId = 1004;
constexpr UINT kFileDialogTemplate = 152;

bool HasExtension(const CString& path, const char* extension) {
    return PathFindExtension(path).CompareNoCase(extension) == 0;
}

// The file title of path (no folder, no extension).
CString FileTitleOf(const CString& path) {
    CString name = PathFindFileName(path);
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

} // namespace

void CCindelView::GetSongFileExtension(CString* out, BOOL withDot, BOOL upperCase) {
    *out = withDot ? ".zms" : "zms";
    if (upperCase)
        out->MakeUpper();
}

CCindelData* CCindelView::CreateDefaultSong() {
    auto song = std::make_unique<CCindelData>();
    const int resolution = song->GetResolution();
    song->SetPointInterval(m_settings.egStep);
    CTrack* conductor = song->InsertTrack(0);
    conductor->SetConductor(true);
    conductor->SetName("Conductor");
    conductor->InsertEvent(0, std::make_unique<CEventTempo>(120.0f));
    CTrack* setup = song->InsertTrack(1);
    setup->SetPort(0);
    setup->SetName("Setup");
    for (int channel = 0; channel < 16; ++channel) {
        CTrack* track = song->InsertTrack(2 + channel);
        track->SetPort(0);
        track->SetChannel(channel);
        if (channel == 9) {
            track->SetRhythm(true);
            track->SetName("Rhythm");
        }
    }
    for (int i = 0; i < song->GetTrackCount(); ++i) {
        CTrack* track = song->GetTrack(i);
        auto end = std::make_unique<CEventEndOfTrack>();
        track->InsertEvent(resolution * 4, std::move(end));
        track->SetDefaultGate(resolution);
    }
    song->SetCurrentTrackIndex(2);
    song->GetTrackLabels().Clear();
    song->SetPendingUpdates(0xFFFFFFFF);
    song->RebuildDerivedLists();
    return song.release();
}

CCindelData* CCindelView::CreateNewSong(CModule* module) {
    if (m_settings.newFileEnable) {
        if (m_settings.newFilePath.IsEmpty()) {
            OutputMessage(MB_ICONWARNING,
                          "新規作成用のファイルが指定されていません。[環境設定]を行ってください。");
        } else {
            auto song = std::make_unique<CCindelData>();
            CString error;
            if (song->LoadFromFile(m_settings.newFilePath, &error)) {
                song->ResetEditTime();
                const int count = song->GetTrackCount();
                song->SetCurrentTrackIndex(count > 0 ? std::clamp(m_settings.newFileTrack, 0, count - 1) : 0);
                song->GetTrackLabels().Clear();
                return song.release();
            }
            OutputMessage(MB_ICONWARNING, "新規作成用のファイルが開けませんでした。 : %s",
                          m_settings.newFilePath.GetString());
        }
    }
    if (module && module->GetDefaultData() && !module->GetDefaultData()->IsNotDefined()) {
        std::unique_ptr<CCindelData> song = module->GetDefaultData()->CreateSong(module);
        if (song) {
            song->SetPointInterval(m_settings.egStep);
            return song.release();
        }
    }
    return CreateDefaultSong();
}

int CCindelView::QuerySaveChanges() {
    // A take or dump not yet in the history counts: the question must see it.
    if (CMainFrame* frame = GetMainFrame())
        frame->CommitRecording();
    if (!IsModified())
        return IDOK;
    CString text;
    text.Format("%s への変更を保存しますか？", PathFindFileName(m_songPath).GetString());
    switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
        return SaveFile() ? IDYES : IDCANCEL;
    case IDNO:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

void CCindelView::PutSongInPlace(std::unique_ptr<CCindelData> song, const CString& path) {
    // What a recording dialog still holds refers to the old song: it goes with that song's
    // history, never into the new one.
    if (CMainFrame* frame = GetMainFrame())
        frame->CommitRecording();
    const int current = m_song ? m_song->GetCurrentTrackIndex() : 0;
    m_song = std::move(song);
    m_songPath = path;
    const int count = m_song->GetTrackCount();
    m_song->SetCurrentTrackIndex(count > 0 ? std::clamp(current, 0, count - 1) : 0);
    m_song->GetTrackLabels().Clear();
}

void CCindelView::OnFileNew(UINT) {
    if (QuerySaveChanges() == IDCANCEL)
        return;
    StopPlayback(FALSE);
    std::unique_ptr<CCindelData> song(CreateNewSong(m_midiOutPorts[0].GetModule()));
    // The selection refers to the old song's events.
    SetSelection(new CSelectionNone);
    if (CMainFrame* frame = GetMainFrame())
        frame->CommitRecording();
    m_song = std::move(song);
    CString extension;
    GetSongFileExtension(&extension, TRUE, FALSE);
    m_songPath = "noname" + extension;
    AfterSongReplaced();
}

void CCindelView::OnFileOpen(UINT) {
    if (QuerySaveChanges() == IDCANCEL)
        return;
    CString extension;
    CString upper;
    GetSongFileExtension(&extension, TRUE, FALSE);
    GetSongFileExtension(&upper, FALSE, TRUE);
    CString filter;
    filter.Format("対応したすべての形式|*%s;*.mid|%s - %s専用形式|*%s|MID - Standard MIDI File|*.mid||",
                  extension.GetString(), upper.GetString(), AfxGetAppName(), extension.GetString());
    CFavoriteFileDialog dialog(TRUE, "zms", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this,
                               kFileDialogTemplate);
    if (dialog.DoModal() != IDOK)
        return;
    StopPlayback(FALSE);
    OpenFile(dialog.GetPathName());
}

BOOL CCindelView::OpenFile(CString path) {
    StopPlayback(FALSE);
    const bool smf = HasExtension(path, ".mid");
    if (m_settings.msgAtImpSmf && smf) {
        CString question;
        question.Format("MIDIファイルを読み込みます。\nよろしいですか？\n\n%s", path.GetString());
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
    }
    // The path leaves the recent-file list and returns on top only after a successful load.
    auto song = std::make_unique<CCindelData>();
    CString newPath;
    if (HasExtension(path, ".zms")) {
        m_fileHistory.Remove(path);
        bool loaded = false;
        {
            CLongJob job("読み込んでいます : " + path, CLongJob::kLoadDelayMilliseconds);
            loaded = song->LoadFromFile(path, nullptr);
        }
        if (!loaded)
            return FALSE;
        newPath = path;
    } else if (smf) {
        CSerializerSMF reader;
        if (GetSmfSettings().m_readPortMode == 0) {
            CSMFReadPortDlg dialog(this, m_midiOutPorts);
            // A cancelled import leaves the recent-file list as it was.
            if (dialog.DoModal() != IDOK)
                return FALSE;
            if (dialog.GetPort() > 0)
                reader.SetPortOffset(dialog.GetPort());
        }
        m_fileHistory.Remove(path);
        reader.SetUseTie(m_settings.useTie);
        bool loaded = false;
        {
            CLongJob job("読み込んでいます : " + path, CLongJob::kLoadDelayMilliseconds);
            loaded = reader.Load(song.get(), path);
        }
        if (!loaded)
            return FALSE;
        song->GetExportData()->SetSmfPath(path);
        // The user chose this file: re-exporting writes back to it.
        m_confirmedSmfPath = path;
        for (int i = 0; i < song->GetTrackCount(); ++i)
            song->GetTrack(i)->SetDefaultGate(std::max(song->GetResolution(), 1));
        CString extension;
        GetSongFileExtension(&extension, TRUE, FALSE);
        newPath = FileTitleOf(path) + extension;
        song->SetPointInterval(m_settings.egStep);
        song->SetNative(false);
    } else {
        m_fileHistory.Remove(path);
        AfxMessageBox("この形式には対応していません。\n\n" + path, MB_OK);
        return FALSE;
    }
    SetSelection(new CSelectionNone);
    PutSongInPlace(std::move(song), newPath);
    if (smf) {
        if (GetSmfSettings().m_optimizeProgramChange) {
            CModule* modules[kMidiOutPortCount];
            for (int port = 0; port < kMidiOutPortCount; ++port)
                modules[port] = m_midiOutPorts[port].GetModule();
            OptimizeProgramChanges(m_song.get(), modules);
            m_song->RefreshTrackProgramNames();
        }
        if (m_settings.restoreCcmAtImpSmf == 1 ||
            (m_settings.restoreCcmAtImpSmf == 2 &&
             AfxMessageBox("MIDIデータを解析してコントロールチェンジマクロを復元しますか？\n\n※ "
                           "解析には数分掛かることがあります。\n※ "
                           "[環境設定]-[SMF]にて、このメッセージの有無を設定できます。",
                           MB_YESNO | MB_ICONQUESTION) == IDYES)) {
            CRestoreControlChangeMacroDlg dialog(m_song.get(), this);
            dialog.DoModal();
        }
    }
    m_song->ExchangeToolSettings(true);
    AfterSongReplaced();
    m_fileHistory.Add(path);
    return TRUE;
}

BOOL CCindelView::SaveFile() {
    if (m_songPath.IsEmpty() || PathIsRelative(m_songPath))
        return SaveFileAs();
    m_song->AccumulateEditTime();
    m_song->ExchangeToolSettings(false);
    bool saved = false;
    {
        CLongJob job("保存しています : " + m_songPath, CLongJob::kEditDelayMilliseconds);
        saved = m_song->SaveToFile(m_songPath, nullptr);
    }
    if (!saved)
        return FALSE;
    m_commandManager->OnSaved();
    UpdateTitle();
    if (CMainFrame* frame = GetMainFrame()) {
        CString text;
        text.Format("保存しました。 : %s", m_songPath.GetString());
        frame->SetMessageText(text);
    }
    m_fileHistory.Add(m_songPath);
    return TRUE;
}

BOOL CCindelView::SaveFileAs() {
    CString extension;
    CString upper;
    GetSongFileExtension(&extension, TRUE, FALSE);
    GetSongFileExtension(&upper, FALSE, TRUE);
    CString filter;
    filter.Format("%s - %s専用形式|*%s||", upper.GetString(), AfxGetAppName(), extension.GetString());
    // A song without a folder of its own (an imported file) starts in the folder it came from;
    // else the dialog starts in the folder last used.
    CString initial = m_songPath;
    const CString source = m_song->GetExportData()->GetSmfPath();
    if (PathIsRelative(initial) && !source.IsEmpty() && !PathIsRelative(source)) {
        CString folder = source;
        PathRemoveFileSpec(folder);
        initial = folder + "/" + PathFindFileName(m_songPath);
    }
    CFavoriteFileDialog dialog(FALSE, "zms", initial, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this,
                               kFileDialogTemplate);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    const CString path = dialog.GetPathName();
    if (HasExtension(path, ".mid")) {
        AfxMessageBox(
            "mid形式（SMF形式）で書き出すには、\n[ファイル]メニューの[SMF書き出し]を選んでください。\n\n保"
            "存を中止します。",
            MB_OK);
        return FALSE;
    }
    if (path.CompareNoCase(m_songPath) != 0)
        m_song->GetExportData()->SetSmfPath("");
    m_songPath = path;
    return SaveFile();
}

void CCindelView::AfterSongReplaced() {
    // Stores "MidiOut.ini" and reopens the ports itself when the user takes the song's ports.
    PauseMonitors();
    OfferSongMidiOutPorts(*m_song, m_midiOutPorts, kMidiOutPortCount);
    ResumeMonitors();
    // A new history: the old song's undo and redo are gone and the new one is not modified.
    m_commandManager = std::make_unique<CCommandManager>();
    // The old song and its history are gone: what they held goes back to the system.
    ReleaseFreedMemory();
    UpdateTitle();
    m_trackSheet->UpdateHScroll(TRUE);
    if (CTrackListSheet* trackList = CTrackListSheet::GetInstance())
        trackList->UpdateHScrollRange(true);
    CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance();
    if (toolBars)
        toolBars->SetEditIntValue(kCurveIntervalId, m_song->GetPointInterval());
    SetPlayPosition(0, FALSE, nullptr, FALSE);
    if (CMainFrame* frame = GetMainFrame())
        frame->UpdateCurrentTimeWnds(FALSE);
    SetSelection(new CSelectionNone);
    if (toolBars) {
        if (CCindelViewSheet* sheet = GetActiveSheet())
            toolBars->SetComboSelection(kQuantizeComboId, GetQuantizePosition(sheet->GetQuantize()));
    }
    OnTracksChanged();
    if (CMarkBar* markBar = CMarkBar::GetInstance())
        markBar->UpdateMarks();
    ResetOutputDeviceStates();
}

BOOL CCindelView::LoadFileToClipboard(CString path) {
    auto song = std::make_unique<CCindelData>();
    const bool smf = HasExtension(path, ".mid");
    if (HasExtension(path, ".zms")) {
        if (!song->LoadFromFile(path, nullptr))
            return FALSE;
    } else if (smf) {
        CSerializerSMF reader;
        if (!reader.Load(song.get(), path))
            return FALSE;
    } else {
        AfxMessageBox("この形式には対応していません。\n\n" + path, MB_OK);
        return FALSE;
    }
    if (song->GetTrackCount() > 0 && song->GetTrack(0)->IsConductor())
        song->RemoveTrack(0);
    if (smf && song->GetTrackCount() > 0 && song->GetTrack(0)->GetName() == "System Setup")
        song->RemoveTrack(0);
    const BOOL copied = CopyDataToClipboard(song.get());
    if (copied) {
        if (CMainFrame* frame = GetMainFrame()) {
            CString text;
            text.Format("クリップボードに保存しました : %s", path.GetString());
            frame->SetPaneText(CMainFrame::kPaneMessage, text);
        }
    }
    return copied;
}

void CCindelView::OnFileSave(UINT) {
    SaveFile();
}

void CCindelView::OnFileSaveAs(UINT) {
    SaveFileAs();
}

void CCindelView::OnFileRecent(UINT id) {
    const CString path = m_fileHistory.GetAt(static_cast<int>(id - ID_FILE_MRU_FIRST));
    if (path.IsEmpty())
        return;
    if (QuerySaveChanges() != IDCANCEL)
        OpenFile(path);
}

void CCindelView::OnUpdateFileRecent(CCmdUI* cmdUI) {
    m_fileHistory.UpdateMenu(cmdUI, ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST);
}

void CCindelView::OnFileRecentClear(UINT) {
    while (m_fileHistory.GetCount() > 0)
        m_fileHistory.Remove(m_fileHistory.GetAt(0));
}

void CCindelView::OnUpdateFileRecentClear(CCmdUI* cmdUI) {
    cmdUI->Enable(m_fileHistory.GetCount() > 0 ? TRUE : FALSE);
}
