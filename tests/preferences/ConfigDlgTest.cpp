#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "platform/core/Charset.h"
#include "platform/gui/Button.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/DC.h"
#include "platform/gui/FontEnum.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/Static.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/TreeCtrl.h"
#include "preferences/ConfigDlg.h"
#include "preferences/ConfigSheetEventList03.h"
#include "preferences/ConfigSheetFunctionKey.h"
#include "preferences/ConfigSheetTable.h"
#include "resources/PreferencesPagesIds.h"
#include "song/EventBase.h"
#include "tests/platform/core/TempFolder.h"
#include "tests/platform/gui/ModalDialogDriver.h"
#include "ui/controls/ComboBoxIL.h"
#include "ui/controls/DibSectionWnd.h"
#include "ui/controls/EditInt.h"

namespace {

class ConfigDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = GetIniFolder();
        SetIniFolder(m_folder.File(""));
        std::filesystem::create_directories(m_folder.Native() + "/Dialog");
        std::filesystem::create_directories(m_folder.Native() + "/MouseTool");
        CConfigDlg::SetLayoutFileName("Window.ini");
    }
    void TearDown() override {
        CConfigDlg::SetLayoutFileName("");
        SetIniFolder(m_previous);
    }

    void Write(const char* name, const std::string& text) {
        std::ofstream out(m_folder.Native() + "/" + name, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string Read(const char* name) const {
        std::ifstream in(m_folder.Native() + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const char* name) const { return std::filesystem::exists(m_folder.Native() + "/" + name); }
    // Every file of the per-user folder (the empty sub-folders made by SetUp aside).
    int FileCount() const {
        int count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.Native()))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }

    // Runs the dialog; action runs inside it, then the dialog ends with OK or Cancel, which must
    // close it.
    INT_PTR Run(CConfigDlg& dialog, const std::function<void()>& action, bool ok) {
        INT_PTR result = -1;
        CModalDialogDriver().Run([&] { result = dialog.DoModal(); },
                                 [&](CDialog&) {
                                     action();
                                     if (ok)
                                         dialog.OnOK();
                                     else
                                         dialog.OnCancel();
                                     return 0;
                                 });
        return result;
    }

    static CConfigSheetTable* Page(CConfigDlg& dialog, int number) {
        dialog.SelectPage(number);
        return dynamic_cast<CConfigSheetTable*>(dialog.GetPage(number));
    }
    static CEditInt* Field(CConfigSheetTable* page, int id) {
        return dynamic_cast<CEditInt*>(page->GetDlgItem(id));
    }
    static CComboBox* List(CConfigSheetTable* page, int id) {
        return dynamic_cast<CComboBox*>(page->GetDlgItem(id));
    }
    static CButton* Box(CConfigSheetTable* page, int id) {
        return dynamic_cast<CButton*>(page->GetDlgItem(id));
    }

    CTempFolder m_folder;
    CString m_previous;
};

TEST_F(ConfigDlgTest, TheTreeListsTheTwentyOnePagesInItsOrderAndShowsTheRememberedPageClamped) {
    const int expected[] = {1, 15, 21, 2, 3, 19, 9, 17, 10, 13, 20, 7, 16, 12, 4, 5, 14, 6, 8, 11, 18};
    // "Sheet" as stored, and the page the dialog opens on.
    const std::pair<const char*, int> sheets[] = {
        {"", 1}, {"Sheet=7\r\n", 7}, {"Sheet=0\r\n", 1}, {"Sheet=-5\r\n", 1}, {"Sheet=99\r\n", 21}};
    for (const auto& [stored, shown] : sheets) {
        Write("Dialog/Config.ini", std::string("[General]\r\n") + stored);
        CConfigDlg dialog(0);
        Run(
            dialog,
            [&] {
                CTreeCtrl* tree = dialog.GetTree();
                ASSERT_EQ(tree->GetCount(), 21U);
                int index = 0;
                for (HTREEITEM item = tree->GetRootItem(); item;
                     item = tree->GetNextSiblingItem(item), ++index) {
                    EXPECT_EQ(static_cast<int>(tree->GetItemData(item)), expected[index]);
                    EXPECT_EQ(tree->GetItemText(item), CString(CConfigDlg::kPages[index].text));
                }
                EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), CString("全般 (1)"));
                EXPECT_EQ(dialog.GetShownPage(), shown) << stored;
            },
            false);
    }
}

TEST_F(ConfigDlgTest, CancelAfterEditingSeveralPagesWritesNothing) {
    CConfigDlg dialog(0);
    EXPECT_EQ(Run(
                  dialog,
                  [&] {
                      Field(Page(dialog, 2), 1021)->SetValue(40, false, true);
                      List(Page(dialog, 19), 1462)->SetCurSel(1);
                      Box(Page(dialog, 4), 1168)->SetCheck(1);
                      Field(Page(dialog, 4), 1111)->SetValue(30, false, true);
                  },
                  false),
              IDCANCEL);
    EXPECT_EQ(FileCount(), 0);
}

TEST_F(ConfigDlgTest, OkWritesOnlyTheKeysThatChangedAndRemembersThePage) {
    Write("MidiIn.ini", "[General]\r\nDevName=\"Gone Device\"\r\nSysExBufSize=4096\r\n");
    CConfigDlg dialog(0);
    EXPECT_EQ(Run(
                  dialog,
                  [&] {
                      Page(dialog, 19); // shown, not changed
                      Page(dialog, 1);
                      CConfigSheetTable* midiIn = Page(dialog, 2);
                      // A device no longer present stays chosen.
                      CString device;
                      List(midiIn, 1014)->GetLBText(List(midiIn, 1014)->GetCurSel(), device);
                      EXPECT_EQ(device, CString("Gone Device"));
                      Field(midiIn, 1021)->SetValue(20, false, true);
                  },
                  true),
              IDOK);
    EXPECT_EQ(Read("MidiIn.ini"),
              "[General]\r\nDevName=\"Gone Device\"\r\nSysExBufSize=4096\r\nSysExBufCount=20\r\n");
    EXPECT_FALSE(Exists("Smf.ini"));
    EXPECT_FALSE(Exists("System.ini"));
    CIniFile config("Dialog\\Config.ini", CIniFile::kUserFolder);
    EXPECT_EQ(config.GetInt("General", "Sheet", 0), 2);
    EXPECT_EQ(dialog.GetWrittenFiles(), std::set<CString>{"MidiIn.ini"});
}

// Texts of labels and buttons that the drawn font does not fit into their controls, as
// "page: text (text width > room)".
std::vector<std::string> ClippedTexts(CWnd* page, int number) {
    std::vector<std::string> clipped;
    for (CWnd* child = page->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        if (!child->IsWindowVisible())
            continue;
        const bool label = dynamic_cast<CStatic*>(child) != nullptr;
        auto* button = dynamic_cast<CButton*>(child);
        if (!label && !button)
            continue;
        CString text;
        child->GetWindowText(text);
        if (text.IsEmpty())
            continue;
        // The marks of access keys are not drawn.
        CString plain;
        for (int i = 0; i < text.GetLength(); ++i) {
            if (text[i] == '&' && ++i >= text.GetLength())
                break;
            plain += text[i];
        }
        CClientDC dc(child);
        CFont* old = dc.SelectObject(child->GetFont());
        int width = dc.GetTextExtent(plain).cx;
        TEXTMETRIC metrics{};
        dc.GetTextMetrics(&metrics);
        CRect client;
        child->GetClientRect(&client);
        if (label && client.Height() >= 2 * metrics.tmHeight) {
            // A label of several lines wraps its words: it fits when the wrapped lines do.
            CRect wrapped(0, 0, client.Width(), 0);
            dc.DrawText(plain, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            width = wrapped.Height() <= client.Height() ? std::min<int>(wrapped.Width(), client.Width())
                                                        : client.Width() + 1;
        }
        dc.SelectObject(old);
        int room = client.Width();
        const DWORD type = child->GetStyle() & BS_TYPEMASK;
        if (button && type == BS_GROUPBOX)
            continue;
        if (button && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX || type == BS_AUTORADIOBUTTON ||
                       type == BS_RADIOBUTTON || type == BS_AUTO3STATE || type == BS_3STATE))
            room -= 18; // the box and its gap
        else if (button)
            room -= 6; // the button's frame
        if (width > room)
            clipped.push_back(std::to_string(number) + ": " + Cp932ToUtf8(text) + " (" +
                              std::to_string(width) + " > " + std::to_string(room) + ")");
        // Nor does it reach under another control (a group box holds its own): what it covers is
        // not drawn.
        CRect place;
        child->GetWindowRect(&place);
        for (CWnd* other = page->GetWindow(GW_CHILD); other; other = other->GetWindow(GW_HWNDNEXT)) {
            CRect at;
            other->GetWindowRect(&at);
            CRect common;
            auto* box = dynamic_cast<CButton*>(other);
            if (box && (box->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX)
                continue;
            if (other != child && other->IsWindowVisible() && common.IntersectRect(place, at))
                clipped.push_back(std::to_string(number) + ": " + Cp932ToUtf8(text) +
                                  " (under another control)");
        }
    }
    return clipped;
}

TEST_F(ConfigDlgTest, EveryLabelAndButtonOfEveryPageFitsItsTextInTheFontItIsDrawnIn) {
    CConfigDlg dialog(0);
    Run(
        dialog,
        [&] {
            std::vector<std::string> clipped;
            for (int number = 1; number <= 21; ++number) {
                dialog.SelectPage(number);
                ProcessEvents(2);
                if (CWnd* page = dialog.GetPage(number)) {
                    for (const std::string& text : ClippedTexts(page, number))
                        clipped.push_back(text);
                    SaveWindowSnapshot(&dialog, ("PreferencesPage" + std::to_string(number)).c_str());
                }
            }
            std::string all;
            for (const std::string& text : clipped)
                all += text + "\n";
            EXPECT_TRUE(clipped.empty()) << all;
        },
        false);
}

TEST_F(ConfigDlgTest, StoredValuesOutsideTheirRangesShowInRangeAndOkWritesThemBackInRange) {
    Write("MidiIn.ini", "[General]\r\nEchoBackMode=7\r\nCh=-1\r\nSysExBufCount=2147483647\r\n"
                        "SysExBufSize=-2147483648\r\n");
    CConfigDlg dialog(0);
    EXPECT_EQ(Run(
                  dialog,
                  [&] {
                      CConfigSheetTable* midiIn = Page(dialog, 2);
                      EXPECT_EQ(List(midiIn, 1013)->GetCurSel(), 2);
                      EXPECT_EQ(Field(midiIn, 1011)->GetValue(), 1);
                      EXPECT_EQ(Field(midiIn, 1021)->GetValue(), 100);
                      EXPECT_EQ(Field(midiIn, 1023)->GetValue(), 1);
                  },
                  true),
              IDOK);
    CIniFile ini("MidiIn.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetInt("General", "EchoBackMode", -1), 2);
    EXPECT_EQ(ini.GetInt("General", "Ch", -1), 0);
    EXPECT_EQ(ini.GetInt("General", "SysExBufCount", -1), 100);
    EXPECT_EQ(ini.GetInt("General", "SysExBufSize", -1), 1);
}

TEST_F(ConfigDlgTest, AnInitialPageOpensThatPageAndOkDoesNotRememberIt) {
    CConfigDlg dialog(4);
    Run(
        dialog, [&] { EXPECT_EQ(dialog.GetShownPage(), 4); }, true);
    EXPECT_FALSE(Exists("Dialog/Config.ini"));
}

TEST_F(ConfigDlgTest, AFontFaceThatIsNotInstalledStaysChosenAndIsNotRewritten) {
    Write("Window.ini", "[EventList]\r\nFontFace=No Such Face\r\n");
    CConfigDlg dialog(0);
    Run(
        dialog,
        [&] {
            CComboBox* face = List(Page(dialog, 10), 1341);
            ASSERT_GE(face->GetCurSel(), 0);
            CString text;
            face->GetLBText(face->GetCurSel(), text);
            EXPECT_EQ(text, CString("No Such Face"));
        },
        true);
    EXPECT_EQ(Read("Window.ini"), "[EventList]\r\nFontFace=No Such Face\r\n");
}

TEST_F(ConfigDlgTest, AFontComboShowsTheFaceThatDrawsAStoredFaceOfTheOtherPlatform) {
    Write("Window.ini", "[EventList]\r\nFontFace=ＭＳ ゴシック\r\n");
    CConfigDlg dialog(0);
    Run(
        dialog,
        [&] {
            auto* face = dynamic_cast<CFontComboBox*>(List(Page(dialog, 10), 1341));
            ASSERT_NE(face, nullptr);
            const int chosen = face->GetCurSel();
            ASSERT_GE(chosen, 0);
            CString text;
            face->GetLBText(chosen, text);
            EXPECT_EQ(text, CString("ＭＳ ゴシック")); // stored as it was
            const CString shown = face->GetShownText(chosen);
            EXPECT_EQ(shown, GetDrawnFaceName("ＭＳ ゴシック"));
            EXPECT_NE(shown, text);
            EXPECT_FALSE(shown.IsEmpty());
            EXPECT_EQ(face->GetShownText(-1), shown); // the closed box shows it too
        },
        false);
}

TEST_F(ConfigDlgTest, FieldsStartAtTheirDefaultsWithTheirRanges) {
    struct SCase {
        int page;
        int id;
        int value;
        int min;
        int max;
    };
    const SCase cases[] = {
        {2, 1021, 15, 1, 100},  {2, 1023, 2048, 1, 1048576}, {2, 1011, 1, 1, 16},
        {4, 1111, 10, 1, 120},  {18, 1435, 127, 0, 127},     {21, 1236, 32, 1, 999},
        {21, 1514, 30, 1, 100}, {1, 1302, 100, 1, 100},      {15, 1469, 0, 0, 999},
        {9, 1236, 0, 0, 999},   {9, 1202, 0, 0, 9999},       {17, 1418, 0, -255, 255},
        {17, 1420, 0, 0, 32},   {17, 1238, 0, 0, 500},       {7, 1379, 8, 1, 64},
        {7, 1377, 0, 0, 100},   {12, 1238, 10, 0, 48},       {8, 1238, 100, 1, 100},
        {8, 1291, 8, 1, 127},   {8, 1240, 8, 1, 127},        {10, 1343, 12, 6, 256},
    };
    // Lists: their default index.
    struct SListCase {
        int page;
        int id;
        int index;
    };
    const SListCase lists[] = {{2, 1013, 2},  {18, 1422, 1}, {1, 1305, 1},  {1, 1306, 1},
                               {1, 1307, 1},  {1, 1304, 1},  {19, 1460, 1}, {19, 1457, 2},
                               {19, 1458, 1}, {19, 1461, 1}, {2, 1014, 0},  {18, 1421, 0}};
    CConfigDlg dialog(0);
    Run(
        dialog,
        [&] {
            for (const SCase& c : cases) {
                CEditInt* field = Field(Page(dialog, c.page), c.id);
                ASSERT_NE(field, nullptr) << c.page << "/" << c.id;
                EXPECT_EQ(field->GetValue(), c.value) << c.page << "/" << c.id;
                EXPECT_EQ(field->GetMin(), c.min) << c.page << "/" << c.id;
                EXPECT_EQ(field->GetMax(), c.max) << c.page << "/" << c.id;
            }
            for (const SListCase& c : lists)
                EXPECT_EQ(List(Page(dialog, c.page), c.id)->GetCurSel(), c.index) << c.page << "/" << c.id;
            // "Prohibit Multiple Instances" stands for MultiBoot false; MultiBoot is true by default.
            EXPECT_EQ(Box(Page(dialog, 1), 1392)->GetCheck(), 0);
            EXPECT_EQ(Box(Page(dialog, 21), 1513)->GetCheck(), 1);
            EXPECT_EQ(Box(Page(dialog, 4), 1507)->GetCheck(), 1);
            // Pictures of every page for a look on a real display (only with CINDEL_SNAPSHOT_DIR).
            for (const CConfigDlg::SPageEntry& entry : CConfigDlg::kPages) {
                dialog.SelectPage(entry.number);
                SaveWindowSnapshot(&dialog, FormatString("Preferences%02d", entry.number).GetString());
            }
        },
        false);
    EXPECT_EQ(FileCount(), 0);
}

TEST_F(ConfigDlgTest, SharedKeysInvertedBoxesAndTheChannelAreStoredAsTheirFilesExpect) {
    Write("MouseTool/EventGraphPen.ini", "[General]\r\nSnapFlag=31\r\n");
    CConfigDlg dialog(0);
    Run(
        dialog,
        [&] {
            CConfigSheetTable* graph = Page(dialog, 7);
            for (int id : {1371, 1372, 1373, 1374, 1375}) {
                EXPECT_EQ(Box(graph, id)->GetCheck(), 1);
                Box(graph, id)->SetCheck(0);
            }
            Box(Page(dialog, 1), 1392)->SetCheck(1);
            List(Page(dialog, 1), 1304)->SetCurSel(0);
            Field(Page(dialog, 2), 1011)->SetValue(10, false, true);
            Field(Page(dialog, 8), 1283)->SetValue(90, false, true);
            // A minimum width above the maximum is kept as entered.
            Field(Page(dialog, 9), 1202)->SetValue(50, false, true);
            Field(Page(dialog, 9), 1204)->SetValue(20, false, true);
        },
        true);
    CIniFile pen("MouseTool\\EventGraphPen.ini", CIniFile::kUserFolder);
    EXPECT_EQ(pen.GetInt("General", "SnapFlag", -1), 0);
    CIniFile system("System.ini", CIniFile::kUserFolder);
    EXPECT_EQ(system.GetString("General", "MultiBoot", ""), CString("0"));
    EXPECT_EQ(system.GetString("General", "PCFrom0", ""), CString("1"));
    CIniFile midiIn("MidiIn.ini", CIniFile::kUserFolder);
    EXPECT_EQ(midiIn.GetInt("General", "Ch", -1), 9);
    CIniFile sheet("TrackSheet.ini", CIniFile::kUserFolder);
    EXPECT_EQ(sheet.GetString("General", "DynaMark", ""), CString("8,24,40,56,90,88,104,120"));
    CIniFile rollPen("MouseTool\\PianoRollPen.ini", CIniFile::kUserFolder);
    EXPECT_EQ(rollPen.GetString("General", "GateHitRange", ""), CString("50,20"));
}

TEST_F(ConfigDlgTest, DependentControlsFollowTheirSwitches) {
    CConfigDlg dialog(0);
    Run(
        dialog,
        [&] {
            CConfigSheetTable* backup = Page(dialog, 4);
            EXPECT_FALSE(backup->GetDlgItem(1111)->IsWindowEnabled());
            EXPECT_FALSE(backup->GetDlgItem(1507)->IsWindowEnabled());
            Box(backup, 1168)->SetCheck(1);
            backup->SendMessage(WM_COMMAND, MAKEWPARAM(1168, BN_CLICKED), 0);
            EXPECT_TRUE(backup->GetDlgItem(1111)->IsWindowEnabled());
            EXPECT_TRUE(backup->GetDlgItem(1172)->IsWindowEnabled());
            // "Only when changed" needs the time-stamped name.
            EXPECT_FALSE(backup->GetDlgItem(1507)->IsWindowEnabled());
            Box(backup, 1075)->SetCheck(0);
            Box(backup, 1076)->SetCheck(1);
            backup->SendMessage(WM_COMMAND, MAKEWPARAM(1076, BN_CLICKED), 0);
            EXPECT_TRUE(backup->GetDlgItem(1507)->IsWindowEnabled());

            CConfigSheetTable* sync = Page(dialog, 18);
            EXPECT_FALSE(sync->GetDlgItem(1421)->IsWindowEnabled());
            EXPECT_FALSE(sync->GetDlgItem(1435)->IsWindowEnabled());
            Box(sync, 1423)->SetCheck(1);
            sync->SendMessage(WM_COMMAND, MAKEWPARAM(1423, BN_CLICKED), 0);
            EXPECT_FALSE(sync->GetDlgItem(1421)->IsWindowEnabled());
            EXPECT_TRUE(sync->GetDlgItem(1435)->IsWindowEnabled());

            CConfigSheetTable* general = Page(dialog, 21);
            EXPECT_FALSE(general->GetDlgItem(1236)->IsWindowEnabled());
            List(general, 1505)->SetCurSel(1);
            general->SendMessage(WM_COMMAND, MAKEWPARAM(1505, CBN_SELCHANGE), 0);
            EXPECT_TRUE(general->GetDlgItem(1236)->IsWindowEnabled());
        },
        true);
    CIniFile backupIni("Backup.ini", CIniFile::kUserFolder);
    EXPECT_TRUE(backupIni.GetBool("General", "Enable", false));
    EXPECT_EQ(backupIni.GetInt("General", "NameMode", -1), 1);
}

TEST_F(ConfigDlgTest, LabelsAndTextsBesideDependentControlsFollowTheirSwitches) {
    const struct {
        int page;
        int switchId; // a check box, or a list switched to item 1
        std::vector<int> texts;
    } cases[] = {
        {4, 1168, {1508, 1509, 1216, 1510}},
        {15, 1426, {1471}},
        {18, 1420, {1424, 1425}},
        {18, 1423, {1426, 1434}},
        {21, 1505, {1276}},
        {21, 1513, {1516, 1517}},
    };
    CConfigDlg dialog(0);
    Run(
        dialog,
        [&] {
            for (const auto& c : cases) {
                CConfigSheetTable* page = Page(dialog, c.page);
                ASSERT_NE(page, nullptr);
                const bool isList = List(page, c.switchId) != nullptr;
                const bool before = c.page == 21 && c.switchId == 1513; // checked by default
                if (isList) {
                    List(page, c.switchId)->SetCurSel(1);
                    page->SendMessage(WM_COMMAND, MAKEWPARAM(c.switchId, CBN_SELCHANGE), 0);
                } else {
                    Box(page, c.switchId)->SetCheck(before ? 0 : 1);
                    page->SendMessage(WM_COMMAND, MAKEWPARAM(c.switchId, BN_CLICKED), 0);
                }
                for (const int id : c.texts) {
                    CWnd* text = page->GetDlgItem(id);
                    ASSERT_NE(text, nullptr) << c.page << ": " << id;
                    EXPECT_EQ(text->IsWindowEnabled() != FALSE, !before) << c.page << ": " << id;
                }
            }
        },
        false);
}

TEST_F(ConfigDlgTest, TheGateAdjustmentPositionIsChosenByItsTwoRadioButtons) {
    CConfigDlg dialog(0);
    Run(
        dialog,
        [&] {
            CConfigSheetTable* page = Page(dialog, 9);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->GetDlgItem(1243), nullptr);
            CString text;
            page->GetDlgItem(1054)->GetWindowText(text);
            EXPECT_EQ(text, "Absolute specification");
            EXPECT_EQ(Box(page, 1242)->GetCheck(), BST_CHECKED);
            Box(page, 1242)->SetCheck(0);
            Box(page, 1054)->SetCheck(1);
            EXPECT_EQ(page->GetControlValue(1054), 1);
        },
        true);
    CIniFile pen("MouseTool\\PianoRollPen.ini", CIniFile::kUserFolder);
    EXPECT_FALSE(pen.GetBool("General", "GateOffset", true));
}

TEST_F(ConfigDlgTest, OwnerValuesGoBackOnlyWhenChanged) {
    bool onlyWhenChanged = true;
    int sets = 0;
    CConfigDlg::SetPageHook([&](int number, CConfigSheet* page) {
        if (number == 4)
            dynamic_cast<CConfigSheetTable*>(page)->BindOwner(
                1507, [&] { return onlyWhenChanged ? 1 : 0; },
                [&](int value) {
                    onlyWhenChanged = value != 0;
                    ++sets;
                });
    });
    CConfigDlg dialog(0);
    Run(
        dialog, [&] { Box(Page(dialog, 4), 1507)->SetCheck(0); }, true);
    CConfigDlg::SetPageHook(nullptr);
    EXPECT_FALSE(onlyWhenChanged);
    EXPECT_EQ(sets, 1);
    // Only the switch changed: the backup's file is not written.
    EXPECT_FALSE(Exists("Backup.ini"));
}

TEST_F(ConfigDlgTest, EventColoursAreStoredByTypeCodeOnOkOnly) {
    const COLORREF endOfTrack = EventListColorTable[9];
    const COLORREF rest = EventListColorTable[13];
    auto edit = [&](CConfigDlg& dialog) {
        dialog.SelectPage(20);
        auto* page = dynamic_cast<CConfigSheetEventList03*>(dialog.GetPage(20));
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetList()->GetCount(), 17);
        EXPECT_EQ(page->GetColors()[16].type, 9);
        EXPECT_EQ(page->GetColors()[15].type, 13);
        page->GetList()->SetCurSel(16);
        page->SetSelectedColor(RGB(1, 2, 3));
        page->GetList()->SetCurSel(15);
        page->SetSelectedColor(RGB(4, 5, 6));
    };
    {
        CConfigDlg dialog(0);
        Run(
            dialog, [&] { edit(dialog); }, false);
    }
    EXPECT_EQ(EventListColorTable[9], endOfTrack);
    EXPECT_FALSE(Exists("EventListColor.dat"));
    {
        CConfigDlg dialog(0);
        Run(
            dialog, [&] { edit(dialog); }, true);
    }
    EXPECT_EQ(EventListColorTable[9], RGB(1, 2, 3));
    EXPECT_EQ(EventListColorTable[13], RGB(4, 5, 6));
    EXPECT_TRUE(Exists("EventListColor.dat"));
    EXPECT_FALSE(Exists("EventList.ini"));
    EventListColorTable[9] = endOfTrack;
    EventListColorTable[13] = rest;
}

TEST_F(ConfigDlgTest, FunctionKeyFieldsReadTieLegatoEmptyAndLeadingNumbers) {
    struct SCase {
        const char* text;
        bool gate;
        int value;
    };
    const SCase cases[] = {{"", true, -1},    {"T", true, -2},   {"tie", true, -2}, {"L", true, -3},
                           {"l", true, -3},   {"T", false, 0},   {"L", false, 0},   {"120", false, 120},
                           {"48x", true, 48}, {"-5", false, -1}, {"abc", true, 0},  {" 7", false, 7}};
    for (const SCase& c : cases)
        EXPECT_EQ(CConfigSheetFunctionKey::ParseValue(c.text, c.gate), c.value) << c.text;
    EXPECT_EQ(CConfigSheetFunctionKey::FormatValue(-3), CString("Legato"));
    EXPECT_EQ(CConfigSheetFunctionKey::FormatValue(-2), CString("Tie"));
    EXPECT_EQ(CConfigSheetFunctionKey::FormatValue(-1), CString(""));
    EXPECT_EQ(CConfigSheetFunctionKey::FormatValue(96), CString("96"));
}

TEST_F(ConfigDlgTest, FunctionKeyEditsSurviveSwitchingSetsAndOnlyOkStoresThem) {
    CEventListFunctionKey* table = CEventListFunctionKey::GetInstance();
    int saved[CEventListFunctionKey::kTableSize];
    std::copy(table->GetTable(), table->GetTable() + CEventListFunctionKey::kTableSize, saved);
    const BYTE enabled = table->m_enabled;
    auto edit = [&](CConfigDlg& dialog) {
        dialog.SelectPage(14);
        auto* page = dynamic_cast<CConfigSheetFunctionKey*>(dialog.GetPage(14));
        ASSERT_NE(page, nullptr);
        auto* enable = dynamic_cast<CButton*>(page->GetDlgItem(IDC_FKEY_ENABLE));
        enable->SetCheck(0);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FKEY_ENABLE, BN_CLICKED), 0);
        EXPECT_FALSE(page->GetDlgItem(IDC_FKEY_MODIFIER)->IsWindowEnabled());
        enable->SetCheck(1);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FKEY_ENABLE, BN_CLICKED), 0);
        EXPECT_TRUE(page->GetDlgItem(IDC_FKEY_MODIFIER)->IsWindowEnabled());
        page->GetDlgItem(FunctionKeyFieldId(0, 1))->SetWindowText("t");
        page->GetDlgItem(FunctionKeyFieldId(11, 1))->SetWindowText("L");
        page->GetDlgItem(FunctionKeyFieldId(0, 0))->SetWindowText("T");
        page->ShowSet(2);
        page->GetDlgItem(FunctionKeyFieldId(1, 2))->SetWindowText("");
        page->ShowSet(0);
        CString text;
        page->GetDlgItem(FunctionKeyFieldId(0, 1))->GetWindowText(text);
        EXPECT_EQ(text, CString("Tie"));
        page->GetDlgItem(FunctionKeyFieldId(11, 1))->GetWindowText(text);
        EXPECT_EQ(text, CString("Legato"));
    };
    {
        CConfigDlg dialog(0);
        Run(
            dialog, [&] { edit(dialog); }, false);
    }
    EXPECT_TRUE(std::equal(saved, saved + CEventListFunctionKey::kTableSize, table->GetTable()));
    EXPECT_FALSE(Exists("FunctionKey.dat"));
    {
        CConfigDlg dialog(0);
        Run(
            dialog, [&] { edit(dialog); }, true);
    }
    EXPECT_EQ(table->GetTable()[0], 0);
    EXPECT_EQ(table->GetTable()[1], -2);
    EXPECT_EQ(table->GetTable()[11 * 3 + 1], -3);
    EXPECT_EQ(table->GetTable()[2 * 36 + 1 * 3 + 2], -1);
    EXPECT_EQ(table->m_enabled, 1);
    EXPECT_TRUE(Exists("FunctionKey.dat"));
    std::copy(saved, saved + CEventListFunctionKey::kTableSize, table->GetTable());
    table->m_enabled = enabled;
}

TEST_F(ConfigDlgTest, TheTitleBarShowsTheSelectedPagesTextOverItsGradient) {
    CConfigDlg dialog(18);
    Run(
        dialog,
        [&] {
            EXPECT_EQ(dialog.GetTitleText(), CString("同期"));
            dialog.SelectPage(5);
            EXPECT_EQ(dialog.GetTitleText(), CString("ショートカットキー"));
            ASSERT_NE(dialog.GetTitleBar(), nullptr);
            CDibSection* dib = dialog.GetTitleBar()->GetDib();
            ASSERT_NE(dib, nullptr);
            ASSERT_GT(dib->GetWidth(), 1);
            EXPECT_EQ(*dib->PixelAt(0, 0), 0);
            EXPECT_EQ(*dib->PixelAt(dib->GetWidth() - 1, dib->GetHeight() - 1), 255);
            // A page whose maker is missing shows nothing but keeps the tree usable.
            EXPECT_EQ(dialog.GetShownPage(), -1);
        },
        false);
}

TEST_F(ConfigDlgTest, TheTitlePaletteRunsFromTheTextColourToTheFaceColourOnAQuarterCircle) {
    const COLORREF text = RGB(0, 0, 0);
    const COLORREF face = RGB(255, 255, 255);
    EXPECT_EQ(CConfigDlg::TitlePaletteEntry(0, text, face), text);
    EXPECT_EQ(CConfigDlg::TitlePaletteEntry(255, text, face), face);
    // b = floor(sqrt(65025 - 127^2)) = 221.
    EXPECT_EQ(CConfigDlg::TitlePaletteEntry(128, text, face), RGB(221, 221, 221));
}

} // namespace
