// Learns which settings the program reads while the frame, its panes, the edit dialogs (each
// confirmed with OK, so that its command runs), the recording and search windows and every
// preferences page open, then writes each learned key with hostile values and opens the same
// windows again: every step ends in bounded time and memory, and under the sanitizers of the
// continuous-integration run with no report.

#include <optional>
#include <set>
#include <string>
#include <tuple>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "app/CindelView.h"
#include "dialogs/SearchDlg.h"
#include "editing/SelectionTrack.h"
#include "foundation/HostServices.h"
#include "platform/core/Profile.h"
#include "platform/core/Thread.h"
#include "platform/gui/TestSupport.h"
#include "preferences/ConfigDlg.h"
#include "recording/RecordDlg.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/BoundedSteps.h"

namespace {

// Each step of a round may take this long before the run is stopped as hung.
constexpr unsigned kStepSeconds = 60;
// The resident memory the whole test may reach.
constexpr long kMaximumResidentKilobytes = 3L << 20;

// The commands whose dialogs a round opens: the view's edit dialogs and the frame's windows.
const UINT kDialogCommands[] = {
    ID_EVENTS_QUANTIZE,
    ID_EVENTS_BULK_CHANGES,
    ID_EVENTS_TRANSPOSE,
    ID_EVENTS_HUMANIZE,
    ID_EVENTS_STROKE,
    ID_EVENTS_VELOCITY_COMPRESSOR,
    ID_EVENTS_STRETCH_TIME,
    ID_INSERT_CONTROL_CHANGES,
    ID_INSERT_POUR_LYRICS,
    ID_EVENTS_PATTERN_SLICE,
    ID_EVENTS_HARMONY_PARTS,
    ID_EVENTS_TAP_TEMPO,
    ID_EVENTS_REPLACE_CONTROL_CHANGE,
    ID_EVENTS_REPLACE_CONTROL_CHANGES,
    ID_EVENTS_CORRECT_OVERLAPPING_NOTES,
    ID_PLAY_POSITION,
    ID_PLAY_CALCULATE_TIME,
    ID_VIEW_SCROLL_AMOUNT,
    ID_EDIT_REFINE_RANGE,
    ID_EDIT_SELECT_RANGE,
    ID_INSERT_TEMPLATE,
};
// Modeless windows of the frame, closed by the frame after they opened.
const UINT kWindowCommands[] = {ID_EDIT_REALTIME_RECORDING, ID_EDIT_STEP_RECORDING,
                                ID_EDIT_EXCLUSIVE_RECEPTION, ID_EDIT_SEARCH};
constexpr int kPreferencesPages = 21;
constexpr int kTrack = 2;

using CKey = std::tuple<std::string, std::string, std::string>;

class LearnedKeysTest : public CAppTest {
protected:
    void SetUp() override {
        m_deferFrame = true;
        CAppTest::SetUp();
        m_steps.emplace("learned-keys test", kStepSeconds);
    }
    void TearDown() override {
        m_steps.reset();
        CAppTest::TearDown();
    }

    void Step(const char* name, const std::function<void()>& action) { m_steps->Run(name, action); }

    std::optional<CBoundedSteps> m_steps;

    // Runs command id on the frame. The dialog it opens is confirmed with OK, so that its
    // command runs with the values it read; a dialog still open after that (one that refused
    // its values) and every nested one are cancelled.
    void RunModalCommand(UINT id) {
        auto running = std::make_shared<bool>(true);
        auto confirmed = std::make_shared<CWnd*>(nullptr);
        auto closer = std::make_shared<std::function<void()>>();
        *closer = [running, confirmed, closer] {
            if (!*running)
                return;
            if (auto* dialog = dynamic_cast<CDialog*>(GetActiveModalWindow())) {
                if (*confirmed == nullptr) {
                    *confirmed = dialog;
                    dialog->SendMessage(WM_COMMAND, IDOK);
                } else {
                    dialog->EndDialog(IDCANCEL);
                }
            }
            RunLater(5, *closer);
        };
        RunLater(5, *closer);
        m_frame->SendMessage(WM_COMMAND, id);
        *running = false;
        ProcessEvents(5);
        *closer = nullptr;
    }

    // Whatever a command did with the values it read, every track still runs from tick 0
    // upwards and ends with its End of Track.
    void ExpectSongInOrder(const std::string& after) {
        const CCindelData* song = View().GetData();
        for (int index = 0; song && index < song->GetTrackCount(); ++index) {
            const CTrack* track = song->GetTrack(index);
            int previous = 0;
            for (int event = 0; event < track->GetEventCount(); ++event) {
                const int tick = track->GetEvent(event)->GetTick();
                EXPECT_GE(tick, previous) << after << ", track " << index << ", event " << event;
                previous = tick;
            }
            EXPECT_TRUE(track->GetEventCount() > 0 &&
                        track->GetEvent(track->GetEventCount() - 1)->GetType() == kEventTypeEndOfTrack)
                << after << ", track " << index;
        }
    }

    // One round: the frame with its panes, every dialog, every window and every preferences
    // page, then the frame closed again (which stores its settings).
    void OpenEverything() {
        Step("opening the frame", [&] { MakeFrame(); });
        ASSERT_TRUE(m_frame);
        // A few notes on a normal track, selected, so that the commands that need a selection
        // open their dialogs.
        CCindelData* song = View().GetData();
        ASSERT_NE(song, nullptr);
        song->SetCurrentTrackIndex(kTrack);
        for (int tick = 0; tick < 1920; tick += 240) {
            auto note = std::make_unique<CEventNote>(60 + tick / 240, 100, 200);
            note->SetTick(tick);
            song->GetTrack(kTrack)->InsertEvent(tick, std::move(note));
        }
        auto* selection = new CSelectionTrack(kTrack, 0, 1920);
        View().SetSelection(selection);
        selection->ApplyMarks(false);
        for (const UINT id : kDialogCommands) {
            const std::string name = "dialog command " + std::to_string(id);
            Step(name.c_str(), [&] { RunModalCommand(id); });
            ExpectSongInOrder(name);
        }
        for (const UINT id : kWindowCommands) {
            const std::string name = "window command " + std::to_string(id);
            Step(name.c_str(), [&] {
                m_frame->SendMessage(WM_COMMAND, id);
                ProcessEvents(10);
                m_frame->CloseRecordDialog();
                m_frame->CloseSearchDialog();
                ProcessEvents(10);
            });
        }
        Step("the preferences pages", [&] {
            RunLater(20, [] {
                auto* dialog = dynamic_cast<CConfigDlg*>(GetActiveModalWindow());
                if (!dialog)
                    return;
                for (int page = 0; page < kPreferencesPages; ++page)
                    dialog->SelectPage(page);
                dialog->OnOK();
            });
            m_frame->SendMessage(WM_COMMAND, ID_FILE_PREFERENCES);
        });
        Step("closing the frame", [&] { DestroyFrame(); });
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        EXPECT_LT(usage.ru_maxrss, kMaximumResidentKilobytes);
    }

    std::set<CKey> m_keys;
};

} // namespace

TEST_F(LearnedKeysTest, EveryLearnedKeyWithAHostileValueOpensEveryWindowInBoundedTimeAndMemory) {
    const std::string folder = GetIniFolder().GetString();
    SetProfileReadRecorder([&](const char* file, const char* section, const char* key) {
        // Only the user's settings: the data beside the program is no setting.
        if (std::string(file).rfind(folder, 0) == 0)
            m_keys.emplace(file, section, key);
    });
    OpenEverything();
    SetProfileReadRecorder(nullptr);
    // Enough keys that the frame, the dialogs and the pages were all read.
    ASSERT_GT(m_keys.size(), 300u);

    const std::string longText(4000, 'x');
    for (const std::string& value : {std::string("-2147483648"), std::string("2147483647"), std::string("-1"),
                                     std::string("0"), longText, std::string("not a number")}) {
        SCOPED_TRACE(value.substr(0, 20));
        for (const auto& [file, section, key] : m_keys)
            WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), file.c_str());
        OpenEverything();
        if (HasFatalFailure())
            return;
    }
}
