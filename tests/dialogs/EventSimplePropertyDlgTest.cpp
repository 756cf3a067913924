#include "PropertyDialogTestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "song/EventFormula.h"
#include "song/EventMisc.h"
#include "song/EventScaleChord.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/KeyTable.h"
#include "song/SongVariables.h"

#include <set>

namespace {

class EventSimplePropertyDlgTest : public PropertyDialogTest {
protected:
    CTrack* Conductor() { return Song()->GetTrack(0); }
    // The conductor's events of a type.
    template <class T> std::vector<T*> ConductorEvents(int type) {
        std::vector<T*> found;
        for (int i = 0; i < Conductor()->GetEventCount(); ++i)
            if (Conductor()->GetEvent(i)->GetType() == type)
                found.push_back(static_cast<T*>(Conductor()->GetEvent(i)));
        return found;
    }
};

} // namespace

TEST_F(EventSimplePropertyDlgTest, ATextEditIsOneUndoStepAndAnUnchangedTextMakesNone) {
    const int index = Put(1, 0, std::make_unique<CEventText>(CString("hello")));
    RunEvent(index, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "コメントイベントのプロパティ");
        EXPECT_EQ(Text(dialog, IDC_EVENT_TEXT_LABEL), "コメント(&C) :  ");
        EXPECT_EQ(Text(dialog, IDC_EVENT_TEXT), "hello");
        return IDOK;
    });
    EXPECT_EQ(UndoCount(), 0);
    RunEvent(index, [&](CDialog& dialog) {
        SetText(dialog, IDC_EVENT_TEXT, "world");
        return IDOK;
    });
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(static_cast<CEventText*>(Track()->GetEvent(index))->GetText(), "world");
    History().Undo(nullptr);
    EXPECT_EQ(static_cast<CEventText*>(Track()->GetEvent(index))->GetText(), "hello");
}

TEST_F(EventSimplePropertyDlgTest, InsertMarkTakesAnEmptyLabelAtThePlayPosition) {
    View().SetPlayPosition(960, FALSE, nullptr, FALSE);
    const size_t before = ConductorEvents<CEventMark>(kEventTypeMark).size();
    RunCommand(ID_MARK_INSERT, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "マークの挿入");
        EXPECT_EQ(Text(dialog, IDC_EVENT_TEXT_LABEL), "ラベル(&L) : ");
        return IDOK;
    });
    const auto marks = ConductorEvents<CEventMark>(kEventTypeMark);
    ASSERT_EQ(marks.size(), before + 1);
    bool found = false;
    for (const CEventMark* mark : marks)
        found = found || (mark->GetTick() == 960 && mark->GetText().IsEmpty());
    EXPECT_TRUE(found);
}

TEST_F(EventSimplePropertyDlgTest, TheKeyListFollowsTheKeyTableAndInsertingAKeyIsOneStep) {
    View().SetCurrentTrack(0, FALSE);
    auto key = std::make_unique<CEventKeySignature>();
    key->SetKeyIndex(3);
    const int index = Put(0, 0, std::move(key));
    RunOpen([&] { Conductor()->GetEvent(index)->ShowPropertyDialog(index, 0); },
            [&](CDialog& dialog) {
                CListBox* list = ListOf(dialog, IDC_KEY_SIGNATURE_LIST);
                EXPECT_EQ(list->GetCount(), 32);
                EXPECT_EQ(list->GetCurSel(), 3);
                for (int i = 0; i < list->GetCount(); ++i)
                    EXPECT_EQ(ListText(list, i), FormatKeyTableName(GetKeyTableEntry(i)));
                EXPECT_NE(ListText(list, 3).Find(" x "), -1);
                SelectListItem(dialog, IDC_KEY_SIGNATURE_LIST, 4);
                return IDOK;
            });
    EXPECT_EQ(static_cast<CEventKeySignature*>(Conductor()->GetEvent(index))->GetKeyIndex(), 4);
    EXPECT_EQ(UndoCount(), 1);
    RunCommand(ID_INSERT_KEY_SIGNATURE, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "調号の挿入");
        SelectListItem(dialog, IDC_KEY_SIGNATURE_LIST, 5);
        return IDOK;
    });
    EXPECT_EQ(UndoCount(), 2);
    bool inserted = false;
    for (const CEventKeySignature* event : ConductorEvents<CEventKeySignature>(kEventTypeKeySignature))
        inserted = inserted || event->GetKeyIndex() == 5;
    EXPECT_TRUE(inserted);
}

TEST_F(EventSimplePropertyDlgTest, AnUnlistedTimeSignatureIsShownAndKept) {
    View().SetCurrentTrack(0, FALSE);
    auto signature = std::make_unique<CEventTimeSignature>();
    signature->SetNumerator(3);
    signature->SetDenominator(3);
    const int index = Put(0, 0, std::move(signature));
    RunOpen([&] { Conductor()->GetEvent(index)->ShowPropertyDialog(index, 0); },
            [&](CDialog& dialog) {
                CComboBox* numerators = ComboOf(dialog, IDC_TIME_SIGNATURE_NUMERATOR);
                CComboBox* denominators = ComboOf(dialog, IDC_TIME_SIGNATURE_DENOMINATOR);
                EXPECT_EQ(numerators->GetCount(), 32);
                EXPECT_EQ(ComboText(numerators, 0), "1");
                EXPECT_EQ(ComboText(numerators, 31), "32");
                EXPECT_EQ(ComboText(numerators, numerators->GetCurSel()), "3");
                // 1, 2, 4, 8, 16, 32 and the event's own 3.
                EXPECT_EQ(denominators->GetCount(), 7);
                EXPECT_EQ(ComboText(denominators, denominators->GetCurSel()), "3");
                return IDOK;
            });
    const auto* kept = static_cast<CEventTimeSignature*>(Conductor()->GetEvent(index));
    EXPECT_EQ(kept->GetNumerator(), 3);
    EXPECT_EQ(kept->GetDenominator(), 3);
    // The unchanged signature makes the command refuse: no step.
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(EventSimplePropertyDlgTest, InsertBeatStartsAtFourFourAndInsertsAtThePlayBar) {
    RunCommand(ID_INSERT_TIME_SIGNATURE, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "拍子の挿入");
        EXPECT_EQ(ComboText(ComboOf(dialog, IDC_TIME_SIGNATURE_NUMERATOR),
                            ComboOf(dialog, IDC_TIME_SIGNATURE_NUMERATOR)->GetCurSel()),
                  "4");
        ComboOf(dialog, IDC_TIME_SIGNATURE_NUMERATOR)->SetCurSel(2);
        ComboOf(dialog, IDC_TIME_SIGNATURE_DENOMINATOR)->SetCurSel(3);
        return IDOK;
    });
    EXPECT_EQ(UndoCount(), 1);
    bool inserted = false;
    for (const CEventTimeSignature* event : ConductorEvents<CEventTimeSignature>(kEventTypeTimeSignature))
        inserted = inserted || (event->GetNumerator() == 3 && event->GetDenominator() == 8);
    EXPECT_TRUE(inserted);
}

TEST_F(EventSimplePropertyDlgTest, EachInsertCommandPutsItsEventAtTheStartOfThePlayBar) {
    // In bar 3 of 4/4 at 480 ticks a quarter note, which starts at tick 3840.
    View().SetPlayPosition(3840 + 700, FALSE, nullptr, FALSE);
    const struct {
        UINT command;
        int type;
    } cases[] = {{ID_INSERT_TIME_SIGNATURE, kEventTypeTimeSignature},
                 {ID_INSERT_KEY_SIGNATURE, kEventTypeKeySignature},
                 {ID_INSERT_SCALE, kEventTypeScale},
                 {ID_INSERT_CHORD, kEventTypeChord}};
    auto ticksOf = [&](int type) {
        std::multiset<int> ticks;
        for (int t = 0; t < Song()->GetTrackCount(); ++t)
            for (int i = 0; i < Song()->GetTrack(t)->GetEventCount(); ++i)
                if (Song()->GetTrack(t)->GetEvent(i)->GetType() == type)
                    ticks.insert(Song()->GetTrack(t)->GetEvent(i)->GetTick());
        return ticks;
    };
    for (const auto& c : cases) {
        std::multiset<int> expected = ticksOf(c.type);
        expected.insert(3840);
        RunCommand(c.command, [](CDialog&) { return IDOK; });
        EXPECT_EQ(ticksOf(c.type), expected) << "command " << c.command;
    }
    EXPECT_EQ(UndoCount(), 4);
}

TEST_F(EventSimplePropertyDlgTest, AMeasureLinkIsHeldToItsRanges) {
    auto link = std::make_unique<CEventMeasureLink>();
    link->SetLinkedBar(5);
    link->SetKeyCorrection(-3);
    const int index = Put(1, 0, std::move(link));
    RunEvent(index, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_MEASURE_LINK_MEASURE), "5");
        EXPECT_EQ(Text(dialog, IDC_MEASURE_LINK_KEY), "-3");
        return IDOK;
    });
    EXPECT_EQ(UndoCount(), 0);
    RunEvent(index, [&](CDialog& dialog) {
        SetText(dialog, IDC_MEASURE_LINK_MEASURE, "20000");
        SetText(dialog, IDC_MEASURE_LINK_KEY, "-99");
        return IDOK;
    });
    const auto* edited = static_cast<CEventMeasureLink*>(Track()->GetEvent(index));
    EXPECT_EQ(edited->GetLinkedBar(), 10000);
    EXPECT_EQ(edited->GetKeyCorrection(), -60);
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(EventSimplePropertyDlgTest, TheTempoShowsThreeDecimalsAndAtPlusSixHundredGivesTheMaximum) {
    auto event = [&](int index) { return static_cast<CEventTempo*>(Conductor()->GetEvent(index)); };
    // Tempo events live in the conductor track, which becomes the current track.
    View().SetCurrentTrack(0, FALSE);
    const int index = Put(0, 0, std::make_unique<CEventTempo>(120.5f));
    auto open = [&](std::function<int(CDialog&)> action) {
        RunOpen([&] { Conductor()->GetEvent(index)->ShowPropertyDialog(index, 0); }, std::move(action));
    };
    open([&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_TEMPO_VALUE), "120.500");
        EXPECT_EQ(Text(dialog, IDC_TEMPO_BEAT), "");
        EXPECT_EQ(ReportOf(dialog, IDC_TEMPO_GRID)->GetItemCount(), 18);
        // The quantize dialogs' own grid list: whole rows are selected.
        EXPECT_TRUE(ReportOf(dialog, IDC_TEMPO_GRID)->GetExtendedStyle() & LVS_EX_FULLROWSELECT);
        SetText(dialog, IDC_TEMPO_VALUE, "@+600");
        SetText(dialog, IDC_TEMPO_BEAT, "240");
        return IDOK;
    });
    const CEventTempo* edited = event(index);
    EXPECT_FLOAT_EQ(edited->GetTempo(false), 512.0f);
    ASSERT_NE(edited->GetBeatLength(), nullptr);
    EXPECT_FLOAT_EQ(edited->GetBeatLength()->GetValue(), 240.0f);
    EXPECT_EQ(UndoCount(), 1);
    // A refused text keeps the dialog open; an empty reference note removes it.
    open([&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_TEMPO_BEAT), "240");
        SetText(dialog, IDC_TEMPO_VALUE, "abc(");
        Click(dialog, IDOK);
        EXPECT_EQ(GetActiveModalWindow(), &dialog);
        SetText(dialog, IDC_TEMPO_VALUE, "@*2");
        SetText(dialog, IDC_TEMPO_BEAT, "");
        return IDOK;
    });
    edited = event(index);
    EXPECT_FLOAT_EQ(edited->GetTempo(false), 512.0f);
    EXPECT_EQ(edited->GetBeatLength(), nullptr);
    EXPECT_EQ(UndoCount(), 2);
}

TEST_F(EventSimplePropertyDlgTest, AnAssignmentSetsTheVariableAtOnceAndBadTextsAreRefused) {
    const int index = Put(1, 0, std::make_unique<CEventFormula>());
    RunEvent(index, [&](CDialog& dialog) {
        SetText(dialog, IDC_FORMULA_TEXT, "x = 1 + 2");
        return IDOK;
    });
    EXPECT_FLOAT_EQ(Song()->GetVariables()->GetValue("x"), 3.0f);
    const auto* formula = static_cast<CEventFormula*>(Track()->GetEvent(index));
    EXPECT_EQ(formula->GetVariableName(), "x");
    EXPECT_EQ(UndoCount(), 1);

    const struct {
        const char* text;
        const char* message;
    } refused[] = {
        {"x", "「代入先の変数名 = 数値または数式」となるように入力してください。"},
        {"= 3", "「代入先の変数名 = 数値または数式」となるように入力してください。"},
        {"x =", "「代入先の変数名 = 数値または数式」となるように入力してください。"},
        {"a+b = 1", "代入先の変数名が異常です。"},
        {"x = y = 1", "「=」が複数存在します。"},
    };
    for (const auto& entry : refused) {
        m_messages->Clear();
        RunEvent(index, [&](CDialog& dialog) {
            EXPECT_EQ(Text(dialog, IDC_FORMULA_TEXT), "x = 1 + 2");
            SetText(dialog, IDC_FORMULA_TEXT, entry.text);
            Click(dialog, IDOK);
            EXPECT_EQ(GetActiveModalWindow(), &dialog) << entry.text;
            return IDCANCEL;
        });
        ASSERT_FALSE(m_messages->m_boxes.empty()) << entry.text;
        EXPECT_EQ(m_messages->m_boxes.front().text, entry.message) << entry.text;
    }
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(EventSimplePropertyDlgTest, EditMarkOpensTheMarkDialogOfTheRightClickedTab) {
    RunCommand(ID_MARK_INSERT, [&](CDialog& dialog) {
        SetText(dialog, IDC_EVENT_TEXT, "Verse");
        return IDOK;
    });
    ASSERT_EQ(UndoCount(), 1);
    RunCommand(ID_MARK_EDIT, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "マークイベントのプロパティ");
        EXPECT_EQ(Text(dialog, IDC_EVENT_TEXT_LABEL), "ラベル(&L) :  ");
        EXPECT_EQ(Text(dialog, IDC_EVENT_TEXT), "Verse");
        SetText(dialog, IDC_EVENT_TEXT, "Chorus");
        return IDOK;
    });
    EXPECT_EQ(UndoCount(), 2);
    bool renamed = false;
    for (const CEventMark* mark : ConductorEvents<CEventMark>(kEventTypeMark))
        renamed = renamed || mark->GetText() == "Chorus";
    EXPECT_TRUE(renamed);
}

TEST_F(EventSimplePropertyDlgTest,
       OkOrEnterOnAnUnchangedTempoOrAssignmentClosesTheDialogWithNoStepAndNoMessage) {
    // Tempo events live in the conductor track, assignments in a normal one.
    const int tempo = Put(0, 0, std::make_unique<CEventTempo>(120.5f));
    auto assigned = std::make_unique<CEventFormula>();
    assigned->SetAssignment("y", "4");
    const int formula = Put(1, 0, std::move(assigned));
    const int empty = Put(1, 10, std::make_unique<CEventFormula>());
    const struct {
        const char* name;
        int track;
        int index;
        int field;
        const char* text; // null: the text the dialog shows
    } cases[] = {
        {"tempo", 0, tempo, IDC_TEMPO_VALUE, nullptr},
        {"tempo as typed", 0, tempo, IDC_TEMPO_VALUE, "120.5"},
        {"assignment", 1, formula, IDC_FORMULA_TEXT, nullptr},
        {"empty assignment", 1, empty, IDC_FORMULA_TEXT, nullptr},
        {"blank on an empty assignment", 1, empty, IDC_FORMULA_TEXT, "   "},
    };
    for (const bool enter : {false, true}) {
        for (const auto& entry : cases) {
            SCOPED_TRACE(testing::Message() << entry.name << (enter ? " by Enter" : " by OK"));
            View().SetCurrentTrack(entry.track, FALSE);
            CTrack* track = Song()->GetTrack(entry.track);
            const CEventBase* before = track->GetEvent(entry.index);
            RunOpen([&] { track->GetEvent(entry.index)->ShowPropertyDialog(entry.index, entry.track); },
                    [&](CDialog& dialog) {
                        if (entry.text)
                            SetText(dialog, entry.field, entry.text);
                        if (!enter)
                            return static_cast<int>(IDOK);
                        SimulateKey(dialog.GetDlgItem(entry.field), VK_RETURN, true);
                        SimulateKey(dialog.GetDlgItem(entry.field), VK_RETURN, false);
                        return 0;
                    });
            EXPECT_EQ(UndoCount(), 0);
            EXPECT_TRUE(Boxes().empty());
            EXPECT_EQ(track->GetEvent(entry.index), before);
        }
    }
}
