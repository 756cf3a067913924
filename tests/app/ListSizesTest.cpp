// Writes every layout and list file the program reads (the toolbars' and the right-click menus'
// layouts, the recent files, the shortcut keys) with 10, 100 and 1,000 times its usual count of
// entries, then opens the frame, the toolbars' customisation, every right-click menu and the
// track list with a track name of 100,000 characters: every step ends in bounded time and
// memory, and under the sanitizers of the continuous-integration run with no report.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "app/CindelView.h"
#include "foundation/HostServices.h"
#include "platform/core/Paths.h"
#include "platform/gui/Menu.h"
#include "platform/gui/TestSupport.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/BoundedSteps.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/PopupMenuData.h"
#include "ui/frame/ToolBarButtons.h"

namespace {

// Each step may take this long before the run is stopped as hung. Only a hang reaches it: every
// step takes well under a second here, and the bound leaves room for the sanitizers on a loaded
// machine.
constexpr unsigned kStepSeconds = 60;
// What one round (the files of one size and every step) may add to the peak resident memory:
// a few hundred MB of the program's own, which AddressSanitizer's shadow, red zones and
// quarantine make about three times as much.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMaximumGrowthKilobytes = 3 * (300L << 10);
#else
constexpr long kMaximumGrowthKilobytes = 300L << 10;
#endif
constexpr int kLongNameLength = 100000;

long ResidentKilobytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The highest resident memory of the process so far.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void AppendWord(std::string& bytes, unsigned value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

void AppendDword(std::string& bytes, unsigned value) {
    AppendWord(bytes, value & 0xFFFF);
    AppendWord(bytes, value >> 16);
}

// Commands of the button table, a separator and a child control, as a real bar mixes them.
const unsigned kToolBarEntries[] = {57600, 57601, 57603, 0, 32792, 1001, 32794, 57643, 57644, 0, 1004, 32800};
// Commands of the main menu and separators, as a real right-click menu mixes them.
const unsigned kMenuEntries[] = {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0};

class ListSizesTest : public CAppTest {
protected:
    void SetUp() override {
        m_deferFrame = true;
        CAppTest::SetUp();
        m_steps.emplace("list-sizes test", kStepSeconds);
    }
    void TearDown() override {
        m_steps.reset();
        SetMenuTrackHook(nullptr);
        CAppTest::TearDown();
    }

    void Step(const char* name, const std::function<void()>& action) { m_steps->Run(name, action); }

    std::optional<CBoundedSteps> m_steps;

    // Every file of the lists with times its usual count of entries.
    void WriteFiles(int times) {
        CreateDirectories(GetIniFolder() + "CustomToolBar");
        CreateDirectories(GetIniFolder() + "CustomPopupMenu");
        for (const SToolBarDefinition& bar : kMainFrameToolBars) {
            int usual = 0;
            while (bar.defaultButtons[usual] != kToolBarListEnd)
                ++usual;
            const int count = std::max(usual, 10) * times;
            std::string bytes;
            AppendDword(bytes, 3);
            bytes += "Big";
            AppendDword(bytes, static_cast<unsigned>(count));
            for (int i = 0; i < count; ++i)
                AppendWord(bytes, kToolBarEntries[i % std::size(kToolBarEntries)]);
            WriteTextFile(GetIniFolder() + "CustomToolBar/" + bar.name + ".dat", bytes);
        }

        // A right-click menu holds about 30 items; one sub-menu holds a tenth of them.
        const int items = std::min(30 * times, 65535);
        std::string menu = "CINDELPOPUPMENUDATA";
        AppendWord(menu, 1);
        AppendWord(menu, static_cast<unsigned>(items));
        for (int i = 0; i < items - 1; ++i)
            AppendWord(menu, kMenuEntries[i % std::size(kMenuEntries)]);
        AppendWord(menu, CPopupMenuData::kSubMenuId);
        AppendDword(menu, 3);
        menu += "Sub";
        const int subItems = std::min(3 * times, 65535);
        AppendWord(menu, static_cast<unsigned>(subItems));
        for (int i = 0; i < subItems; ++i)
            AppendWord(menu, kMenuEntries[i % std::size(kMenuEntries)]);
        for (const char* name : {"PianoRoll.dat", "EventList.dat", "TrackListRoll.dat"})
            WriteTextFile(GetIniFolder() + "CustomPopupMenu/" + name, menu);

        // The recent files hold 20 paths.
        std::string history = "[FileHistory]\r\nDataSize=" + std::to_string(20 * times) + "\r\n";
        for (int i = 0; i < 20 * times; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "Path_%02d", i);
            history += std::string(key) + "=/tmp/missing/song" + std::to_string(i) + ".cdl\r\n";
        }
        WriteTextFile(GetIniFolder() + "FileHistory.ini", history);

        // The shortcut table holds 56 bindings.
        std::string keys = "Cindel";
        AppendWord(keys, 0);
        const int bindings = 56 * times;
        AppendDword(keys, static_cast<unsigned>(bindings));
        for (int i = 0; i < bindings; ++i) {
            AppendWord(keys, 32768 + static_cast<unsigned>(i % 600));
            keys += static_cast<char>(0x41 + i % 26);
            keys += static_cast<char>(i / 26 % 8);
        }
        WriteTextFile(GetIniFolder() + "Accelerator.dat", keys);
    }

    // Shows a right-click menu through the frame; the number of items it showed.
    int ShowMenu(const std::function<void()>& show) {
        int shown = -1;
        SetMenuTrackHook([&shown](HMENU menu) -> UINT {
            shown = GetMenuItemCount(menu);
            return 0;
        });
        show();
        SetMenuTrackHook(nullptr);
        return shown;
    }

    void OpenEverything() {
        Step("opening the frame", [&] {
            MakeFrame();
            ProcessEvents(20);
        });
        ASSERT_TRUE(m_frame);
        Step("the toolbars' customisation confirmed", [&] {
            // Confirmed with OK, so that the bars are saved and rebuilt; a refused OK keeps the
            // dialog's loop running and the step's bound stops the run.
            bool confirmed = false;
            RunLater(20, [&] {
                if (auto* dialog = dynamic_cast<CDialog*>(GetActiveModalWindow())) {
                    confirmed = true;
                    dialog->SendMessage(WM_COMMAND, IDOK);
                }
            });
            m_frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR_CUSTOMIZE);
            ProcessEvents(10);
            EXPECT_TRUE(confirmed);
            EXPECT_EQ(GetActiveModalWindow(), nullptr);
        });
        Step("the customisable right-click menus", [&] {
            for (CPopupMenuData* menu :
                 {&GetPianoRollPopupMenu(), &GetEventListPopupMenu(), &GetTrackListRollPopupMenu()}) {
                // The process's menus, read again from this round's files.
                menu->ClearCustomItems();
                menu->LoadFile();
                const int shown = ShowMenu([&] { m_frame->ShowCustomPopupMenu(menu); });
                EXPECT_GT(shown, 0);
                EXPECT_LE(shown, CPopupMenuData::kMaxItems);
            }
        });
        Step("the other right-click menus", [&] {
            for (int subMenu = kPopupOutput; subMenu <= kPopupCustomCurves; ++subMenu)
                EXPECT_GE(ShowMenu([&] { m_frame->ShowContextMenu(subMenu); }), 0) << subMenu;
        });
        Step("the track list with a long track name", [&] {
            CCindelData* song = View().GetData();
            ASSERT_NE(song, nullptr);
            ASSERT_GT(song->GetTrackCount(), 2);
            song->GetTrack(1)->SetName(CString(std::string(kLongNameLength, 'N').c_str()));
            song->GetTrack(2)->SetName(
                CString((std::string(kLongNameLength / 2, 'w') + " " + std::string(kLongNameLength / 2, 'w'))
                            .c_str()));
            if (!View().IsTrackListShown())
                m_frame->SendMessage(WM_COMMAND, ID_VIEW_TRACK_LIST);
            EXPECT_TRUE(View().IsTrackListShown());
            m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            ProcessEvents(20);
        });
        Step("closing the frame", [&] { DestroyFrame(); });
    }
};

} // namespace

TEST_F(ListSizesTest, EveryListFileWithTenToAThousandTimesItsEntriesOpensEveryWindowInBoundedTimeAndMemory) {
    for (const int times : {10, 100, 1000}) {
        SCOPED_TRACE(times);
        WriteFiles(times);
        m_messages->Clear();
        const long before = std::max(ResidentKilobytes(), PeakKilobytes());
        OpenEverything();
        if (HasFatalFailure())
            return;
        EXPECT_LT(PeakKilobytes() - before, kMaximumGrowthKilobytes);
        // What the caps left out was told, never dropped in silence.
        int told = 0;
        for (const CMessageRecorder::SLine& line : m_messages->m_lines)
            told += line.text.Find("読み込みませんでした") >= 0 ? 1 : 0;
        if (times >= 100) {
            EXPECT_GE(told, 1);
        }
    }
}
