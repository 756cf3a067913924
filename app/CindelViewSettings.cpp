// The view's application settings ("System.ini", section "General"), the synchronisation
// settings ("MidiSync.ini") and the software synthesizer's volume check.

#include <algorithm>

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "app/OutputWnd.h"
#include "editing/CommandEventSingle.h"
#include "editing/CommandSlice.h"
#include "foundation/IniFile.h"
#include "midi/MidiOutDevice.h"
#include "midi/MidiOutDeviceManager.h"
#include "midi/MidiSyncMMCSlave.h"
#include "midi/MidiSyncMTC.h"
#include "midi/MidiSyncTimingClock.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "ui/controls/ControlChangeMacroTreeCtrl.h"
#include "ui/controls/CursorManager.h"

namespace {

constexpr const char* kSection = "General";

} // namespace

void CCindelView::LoadSettings(BOOL save) {
    CIniFile ini("System.ini", CIniFile::kUserFolder);
    const bool store = save != FALSE;
    SViewSettings& s = m_settings;
    ini.ExchangeByte(store, kSection, "RestTickOnStop", &s.restTickOnStop);
    ini.ExchangeByte(store, kSection, "RestTickOnSoloStop", &s.restTickOnSoloStop);
    ini.ExchangeBool(store, kSection, "AutoSyncMidiState", &s.autoSyncMidiState);
    ini.ExchangeInt(store, kSection, "EGStep", &s.egStep);
    ini.ExchangeBool(store, kSection, "UseBeat", &s.useBeat);
    ini.ExchangeBool(store, kSection, "UseTie", &s.useTie);
    ini.ExchangeInt(store, kSection, "PlayLookAhead", &s.playLookAhead);
    ini.ExchangeBool(store, kSection, "PCFrom0", &s.pcFrom0);
    ini.ExchangeByte(store, kSection, "PausePlayMode", &s.pausePlayMode);
    ini.ExchangeBool(store, kSection, "MsgAtImpSMF", &s.msgAtImpSmf);
    ini.ExchangeByte(store, kSection, "RestoreCCMAtImpSMF", &s.restoreCcmAtImpSmf);
    ini.ExchangeString(store, kSection, "NewFilePath", &s.newFilePath);
    ini.ExchangeBool(store, kSection, "NewFileEnable", &s.newFileEnable);
    ini.ExchangeInt(store, kSection, "NewFileTrack", &s.newFileTrack);
    ini.ExchangeByte(store, kSection, "StepLockMode", &s.stepLockMode);
    ini.ExchangeByte(store, kSection, "SelNoteHitKind", &s.selNoteHitKind);
    ini.ExchangeInt(store, kSection, "SelNotePrevBeat", &s.selNotePrevBeat);
    ini.ExchangeBool(store, kSection, "OpenLastEnable", &s.openLastEnable);
    ini.ExchangeByte(store, kSection, "MSGSVolMode2", &s.msgsVolMode2);
    ini.ExchangeByte(store, kSection, "MSGSVol", &s.msgsVol);
    ini.ExchangeBool(store, kSection, "MSGSVolCtrl", &s.msgsVolCtrl);
    ini.ExchangeBool(store, kSection, "LoopSel", &s.loopSel);
    if (store) {
        const bool keep = s.openLastEnable && !m_songPath.IsEmpty() && !PathIsRelative(m_songPath);
        ini.WriteString(kSection, "OpenLastPath", keep ? m_songPath : CString());
    }
    CCursorManager* cursors = GetCursorManager();
    if (store)
        ini.WriteBool(kSection, "UseOrgCursor", cursors->UseOwnCursors() != FALSE);
    else
        cursors->SetUseOwnCursors(ini.GetBool(kSection, "UseOrgCursor", true) ? TRUE : FALSE);
    // The controller-macro trees' settings, the pattern slice's and the inserts'.
    ini.ExchangeByte(store, kSection, "VisibleCCMID", &s.visibleCcmId);
    ini.ExchangeBool(store, kSection, "CCMTreeFixedWdFont", &s.ccmTreeFixedWidthFont);
    ini.ExchangeBool(store, kSection, "UseMacroColor", &s.useMacroColor);
    ini.ExchangeInt(store, kSection, "SliceGateRatio", &g_nSliceGateRatio);
    ini.ExchangeBool(store, kSection, "EnableSameNote", &g_bEnableSameNote);
    if (!store) {
        // Hand-edited values outside their ranges would break the rules that use them.
        if (s.visibleCcmId > 6)
            s.visibleCcmId = 0;
        if (s.msgsVol < 1 || s.msgsVol > 100)
            s.msgsVol = 30;
        if (s.selNotePrevBeat < 1 || s.selNotePrevBeat > 999)
            s.selNotePrevBeat = 32;
        if (s.newFileTrack < 0 || s.newFileTrack > 999)
            s.newFileTrack = 0;
        if (s.egStep < 1)
            s.egStep = 48;
        if (s.playLookAhead < 0 || s.playLookAhead > 5)
            s.playLookAhead = 5;
        if (g_nSliceGateRatio < 1 || g_nSliceGateRatio > 100)
            g_nSliceGateRatio = 100;
    }
    // The macro trees draw by the view's values.
    GetCCMacroTreeSettings() = SCCMacroTreeSettings{s.visibleCcmId, s.ccmTreeFixedWidthFont, s.useMacroColor};
}

void CCindelView::ExchangeSyncSettings(BOOL save) {
    m_mtcMaster->Exchange(save != FALSE);
    m_mmcSlave->Exchange(save != FALSE);
    m_timingClockMaster->Exchange(save != FALSE);
}

void CCindelView::CheckSoftSynthVolume() {
    if (!m_settings.msgsVolCtrl)
        return;
    CMidiOutDevice* device = CMidiOutDeviceManager::GetInstance().GetWavetableDevice();
    if (!device || !device->IsOpen())
        return;
    CMainFrame* frame = GetMainFrame();
    if (!frame || !frame->IsApplicationActive() || !frame->IsWindowVisible())
        return;
    const DWORD threshold = static_cast<DWORD>(m_settings.msgsVol) * 65535 / 100;
    bool tooLow = false;
    DWORD volume = 0;
    if (device->GetVolume(&volume)) {
        const DWORD left = volume & 0xFFFF;
        const DWORD right = volume >> 16;
        tooLow = std::min(left, right) < threshold;
    }
    bool muted = false;
    if (!tooLow && device->GetSpeakerMute(&muted) && muted)
        tooLow = true;
    if (!tooLow)
        return;
    const CString name = device->GetName();
    auto raise = [&]() {
        device->SetVolume(threshold | (threshold << 16));
        device->SetSpeakerMute(false);
    };
    switch (m_settings.msgsVolMode2) {
    case 0:
        OutputMessage(
            MB_ICONWARNING,
            "%sの音量が%d％より小さいか、またはミュートになっています。ボリュームコントロールで音量を"
            "調節してください。",
            name.GetString(), m_settings.msgsVol);
        break;
    case 1:
        raise();
        break;
    case 2: {
        CString question;
        question.Format(
            "%sの音量が%d％より小さいか、またはミュートになっています。\n音量を%d％に調節してもよろし"
            "いですか？",
            name.GetString(), m_settings.msgsVol, m_settings.msgsVol);
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
            raise();
        break;
    }
    default:
        break;
    }
}
