#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "PropertyDialogTestSupport.h"
#include "dialogs/EventControlChangePropertyDlg.h"
#include "dialogs/EventExclusivePropertyDlg.h"
#include "midi/EventControlChange.h"
#include "midi/EventExclusive.h"
#include "midi/EventProgramChange.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "song/EventFormula.h"
#include "song/ValueOrFormula.h"
#include "ui/controls/FlatButton.h"

namespace {

using EventMidiPropertyDlgTest = PropertyDialogTest;

} // namespace

TEST_F(EventMidiPropertyDlgTest, TheNoteDialogShowsTheHistoriesAndMakesAStepOnlyForAChange) {
    Track()->GetGateHistory()->Add(120);
    Track()->GetGateHistory()->Add(480);
    for (int velocity : {64, 100, 80})
        Track()->GetVelocityHistory()->Add(velocity);
    const int index = Put(1, 0, std::make_unique<CEventNote>(60, 90, 240));
    RunEvent(index, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_NOTE_GATE), "240");
        EXPECT_EQ(Text(dialog, IDC_NOTE_VELOCITY), "90");
        CListBox* gates = ListOf(dialog, IDC_NOTE_GATE_HISTORY);
        EXPECT_EQ(ListText(gates, 0), "480"); // the most recent first
        EXPECT_EQ(ListText(gates, 1), "120");
        CListBox* velocities = ListOf(dialog, IDC_NOTE_VELOCITY_HISTORY);
        EXPECT_EQ(ListText(velocities, 0), "100"); // descending
        EXPECT_EQ(ListText(velocities, 2), "64");
        return IDOK;
    });
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(Track()->GetGateHistory()->GetValues().size(), 2u);
    RunEvent(index, [&](CDialog& dialog) {
        SelectListItem(dialog, IDC_NOTE_GATE_HISTORY, 1);
        EXPECT_EQ(Text(dialog, IDC_NOTE_GATE), "120");
        return IDOK;
    });
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(static_cast<CEventNote*>(Track()->GetEvent(index))->GetGate(), 120);
    EXPECT_EQ(Track()->GetGateHistory()->GetValues().back(), 120);
}

TEST_F(EventMidiPropertyDlgTest, DeleteInTheNoteDialogRemovesTheNoteAndClosesAsConfirmed) {
    const int index = Put(1, 0, std::make_unique<CEventNote>(60, 90, 240));
    const int count = Track()->GetEventCount();
    RunEvent(index, [&](CDialog& dialog) {
        Click(dialog, IDC_NOTE_DELETE);
        return 0;
    });
    EXPECT_EQ(Track()->GetEventCount(), count - 1);
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(EventMidiPropertyDlgTest, ExclusiveOkStoresTheTextAndARefusedTextKeepsTheDialogOpen) {
    const int index = Put(1, 0, std::make_unique<CEventExclusive>());
    RunEvent(index, [&](CDialog& dialog) {
        SetText(dialog, IDC_EXCLUSIVE_DATA, "f0h 4zh f7h");
        Click(dialog, IDOK);
        EXPECT_EQ(GetActiveModalWindow(), &dialog);
        EXPECT_FALSE(m_messages->m_boxes.empty());
        SetText(dialog, IDC_EXCLUSIVE_DATA, "f0h 41h 10h f7h");
        SetText(dialog, IDC_EXCLUSIVE_LABEL, "");
        return IDOK;
    });
    const auto* event = static_cast<CEventExclusive*>(Track()->GetEvent(index));
    EXPECT_EQ(event->GetDataText(), "f0h 41h 10h f7h");
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(EventMidiPropertyDlgTest, AnExclusivePresetOfSeveralLinesReadsBackWholeAndLeavesTheFileIntact) {
    const int index = Put(1, 0, std::make_unique<CEventExclusive>());
    const char* data = "f0h 41h\r\n[Default]\r\nLabel=evil\r\nf7h";
    RunEvent(index, [&](CDialog& dialog) {
        SetText(dialog, IDC_EXCLUSIVE_DATA, data);
        SetText(dialog, IDC_EXCLUSIVE_LABEL, "two\r\nlines");
        SetText(dialog, IDC_PRESET_COMBO, "Mine");
        Click(dialog, IDC_PRESET_SAVE);
        return IDCANCEL;
    });
    CIniFile ini("Dialog\\EventExclusiveProperty.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetString("Preset\\Mine", "Data", "", true), data);
    EXPECT_EQ(ini.GetString("Preset\\Mine", "Label", "", true), "two\r\nlines");
    // No line of the value became a section or key of its own.
    EXPECT_EQ(ini.GetString("Default", "Label", "<none>"), "<none>");
    RunEvent(index, [&](CDialog& dialog) {
        SetText(dialog, IDC_EXCLUSIVE_DATA, "");
        auto* combo = ComboOf(dialog, IDC_PRESET_COMBO);
        const int item = combo->FindStringExact(-1, "Mine");
        EXPECT_GE(item, 0);
        combo->SetCurSel(item);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRESET_COMBO, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
        EXPECT_EQ(Text(dialog, IDC_EXCLUSIVE_DATA), data);
        EXPECT_EQ(Text(dialog, IDC_EXCLUSIVE_LABEL), "two\r\nlines");
        return IDCANCEL;
    });
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(EventMidiPropertyDlgTest, TheCalculatorIsTheFirstOnThePathAndItsButtonIsOffWithoutOne) {
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    const CString folder = m_folder.File("bin/");
    mkdir(folder.GetString(), 0700);
    for (const char* name : {"xcalc", "kcalc"}) {
        WriteFile((CString("../bin/") + name).GetString(), "#!/bin/sh\n");
        chmod((folder + name).GetString(), 0755);
    }
    setenv("PATH", folder.Left(folder.GetLength() - 1).GetString(), 1);
    EXPECT_EQ(CEventExclusivePropertyDlg::FindCalculator(), folder + "kcalc");
    setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(CEventExclusivePropertyDlg::FindCalculator(), "");
    const int index = Put(1, 0, std::make_unique<CEventExclusive>());
    RunEvent(index, [&](CDialog& dialog) {
        EXPECT_FALSE(Enabled(dialog, IDC_EXCLUSIVE_CALCULATE));
        return IDCANCEL;
    });
    setenv("PATH", saved.c_str(), 1);
}

TEST_F(EventMidiPropertyDlgTest, TheControlChangeDialogShowsTheRangeAndTheMonitorLine) {
    // GM's volume macro (id 7) with its value 0..127.
    const int index = Put(1, 0, std::make_unique<CEventControlChange>(7, 0, 100));
    RunEvent(index, [&](CDialog& dialog) {
        auto& cc = static_cast<CEventControlChangePropertyDlg&>(dialog);
        EXPECT_EQ(cc.GetTree().GetSelectedMacroId(), 7);
        EXPECT_EQ(Text(dialog, IDC_CC_VALUE), "100");
        EXPECT_NE(Text(dialog, IDC_CC_VALUE_RANGE).Find("0～127"), -1);
        // The key pickers are flat buttons with the keyboard picture.
        for (const int id : {IDC_CC_VALUE_KEY, IDC_CC_GATE_KEY}) {
            auto* button = dynamic_cast<CFlatButton*>(dialog.GetDlgItem(id));
            if (!button) {
                ADD_FAILURE() << id;
                continue;
            }
            EXPECT_EQ(button->GetImage(), 120);
            EXPECT_EQ(button->GetFlatStyle() & CFlatButton::kStyleImage, CFlatButton::kStyleImage);
        }
        EXPECT_TRUE(Enabled(dialog, IDC_CC_VALUE));
        SetText(dialog, IDC_CC_VALUE, "@+1");
        return IDOK;
    });
    const auto* event = static_cast<CEventControlChange*>(Track()->GetEvent(index));
    EXPECT_EQ(event->GetValue(), 101);
    EXPECT_EQ(UndoCount(), 1);
    // A controller macro gives one short message on the track's channel.
    Track()->SetChannel(2);
    auto probe = std::make_unique<CEventControlChange>(7, 0, 100);
    EXPECT_EQ(CEventControlChangePropertyDlg::FormatMonitorLines(probe.get()), "SHORT : 006407b2\r\n");
}

TEST_F(EventMidiPropertyDlgTest, ATextOutsideTheMacroRangeIsClampedAndAFolderMakesOkDoNothing) {
    const int index = Put(1, 0, std::make_unique<CEventControlChange>(7, 0, 100));
    RunEvent(index, [&](CDialog& dialog) {
        auto& cc = static_cast<CEventControlChangePropertyDlg&>(dialog);
        CTreeCtrl& tree = cc.GetTree();
        // The parent of the selected macro is a folder.
        const HTREEITEM folder = tree.GetParentItem(tree.GetSelectedItem());
        if (folder) {
            tree.SelectItem(folder);
            EXPECT_FALSE(Enabled(dialog, IDC_CC_VALUE));
            Click(dialog, IDOK);
            EXPECT_EQ(GetActiveModalWindow(), &dialog);
            EXPECT_EQ(UndoCount(), 0);
        }
        return IDCANCEL;
    });
    RunEvent(index, [&](CDialog& dialog) {
        SetText(dialog, IDC_CC_VALUE, "300");
        return IDOK;
    });
    EXPECT_EQ(static_cast<CEventControlChange*>(Track()->GetEvent(index))->GetValue(), 127);
}

TEST_F(EventMidiPropertyDlgTest, TheProgramDialogListsTheDefinitionAndSearchesForward) {
    auto program = std::make_unique<CEventProgramChange>(static_cast<BYTE>(5));
    const int index = Put(1, 0, std::move(program));
    RunEvent(index, [&](CDialog& dialog) {
        CListBox* maps = ListOf(dialog, IDC_PC_MAPS);
        CListBox* programs = ListOf(dialog, IDC_PC_PROGRAMS);
        CListBox* banks = ListOf(dialog, IDC_PC_BANKS);
        EXPECT_EQ(ListText(maps, 0), "GM");
        EXPECT_EQ(ListText(programs, programs->GetCurSel()), "005 Electric Piano 1");
        EXPECT_EQ(ListText(banks, banks->GetCurSel()), "Electric Piano 1");
        Check(dialog, IDC_PC_SHOW_BANK_NUMBERS);
        EXPECT_EQ(ListText(ListOf(dialog, IDC_PC_BANKS), 0), "255 255 Electric Piano 1");
        // The search buttons are flat picture buttons with their tooltips.
        const struct {
            int id;
            int image;
            const char* tip;
        } searches[] = {{IDC_PC_SEARCH_NEXT, 118, "次を検索"}, {IDC_PC_SEARCH_PREVIOUS, 119, "前を検索"}};
        for (const auto& search : searches) {
            auto* button = dynamic_cast<CFlatButton*>(dialog.GetDlgItem(search.id));
            if (!button) {
                ADD_FAILURE() << search.id;
                continue;
            }
            EXPECT_EQ(button->GetImage(), search.image);
            CString tip;
            if (button->GetToolTip())
                button->GetToolTip()->GetText(tip, button);
            EXPECT_EQ(tip, search.tip);
        }
        SetText(dialog, IDC_PC_SEARCH, "organ");
        Click(dialog, IDC_PC_SEARCH_NEXT);
        EXPECT_EQ(ListText(programs, programs->GetCurSel()), "017 Drawbar Organ");
        return IDOK;
    });
    const auto* edited = static_cast<CEventProgramChange*>(Track()->GetEvent(index));
    EXPECT_EQ(edited->GetProgram(), 17);
    EXPECT_EQ(edited->GetVoiceName(), "Drawbar Organ");
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(Stored("Dialog\\EventPC.ini", "General", "VisibleMSB_LSB"), "1");
}

TEST_F(EventMidiPropertyDlgTest, ADrumSetChoiceAlsoNamesTheTracksDrumMap) {
    const int index = Put(1, 0, std::make_unique<CEventProgramChange>(static_cast<BYTE>(1)));
    RunEvent(index, [&](CDialog& dialog) {
        EXPECT_FALSE(Enabled(dialog, IDC_PC_UPDATE_TRACK));
        Check(dialog, IDC_PC_MODE_DRUMS);
        EXPECT_TRUE(Enabled(dialog, IDC_PC_UPDATE_TRACK));
        EXPECT_EQ(ListText(ListOf(dialog, IDC_PC_PROGRAMS), 0), "001 Drum Set");
        EXPECT_EQ(ListOf(dialog, IDC_PC_BANKS)->GetCurSel(), 0);
        return IDOK;
    });
    EXPECT_TRUE(static_cast<CEventProgramChange*>(Track()->GetEvent(index))->IsDrum());
    EXPECT_EQ(Track()->GetDrumMapName(), "GM\nDrum Set\nRhythm");
    EXPECT_EQ(UndoCount(), 1);
    History().Undo(nullptr);
    EXPECT_FALSE(static_cast<CEventProgramChange*>(Track()->GetEvent(index))->IsDrum());
}

TEST_F(EventMidiPropertyDlgTest, AutomaticSendingWaitsForTheLastKeyAndTheMonitorShowsTheMessage) {
    {
        CIniFile ini("Dialog\\EventControlChangeProperty.ini", CIniFile::kUserFolder);
        ini.WriteInt("General", "TestAuto", 1);
        ini.WriteInt("General", "Monitor", 1);
    }
    const int index = Put(1, 0, std::make_unique<CEventControlChange>(7, 0, 100));
    RunEvent(index, [&](CDialog& dialog) {
        EXPECT_TRUE(dynamic_cast<CEventControlChangePropertyDlg&>(dialog).IsMonitorShown());
        SetText(dialog, IDC_CC_VALUE, "1");
        SetText(dialog, IDC_CC_VALUE, "12");
        EXPECT_EQ(Text(dialog, IDC_CC_MONITOR), "");
        ProcessEvents(450);
        EXPECT_EQ(Text(dialog, IDC_CC_MONITOR), FormatText("SHORT : 000c07b%x\r\n", Track()->GetChannel()));
        return IDCANCEL;
    });
    EXPECT_EQ(static_cast<CEventControlChange*>(Track()->GetEvent(index))->GetValue(), 100);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(EventMidiPropertyDlgTest, TheExclusiveAssignmentAndVariableTableDialogsShowTheirHelpTexts) {
    const int exclusive = Put(1, 0, std::make_unique<CEventExclusive>());
    const int formula = Put(1, 0, std::make_unique<CEventFormula>());
    const struct {
        std::function<void(std::function<int(CDialog&)>)> open;
        int id;
        const char* start;
        const char* phrase;
    } cases[] = {
        {[&](auto action) { RunEvent(exclusive, action); }, IDC_EXCLUSIVE_HELP, "System exclusive data",
         "f7h"},
        {[&](auto action) { RunEvent(formula, action); }, IDC_FORMULA_HELP, "Variable assignment", "name = "},
        {[&](auto action) { RunCommand(ID_EDIT_VARIABLE_TABLE, action); }, IDC_PARAMETER_HELP,
         "Variable table", "name = value"},
    };
    for (const auto& c : cases) {
        m_messages->Clear();
        c.open([&](CDialog& dialog) {
            const CString help = Text(dialog, c.id);
            EXPECT_EQ(help.Left(static_cast<int>(strlen(c.start))), c.start);
            EXPECT_GE(help.Find(c.phrase), 0) << c.start;
            return IDCANCEL;
        });
        EXPECT_TRUE(m_messages->m_lines.empty())
            << c.start << ": " << m_messages->m_lines.front().text.GetString();
    }
}
