#include <gtest/gtest.h>

#include "ToolBarTestSupport.h"
#include "app/CindelView.h"
#include "editing/Quantize.h"
#include "platform/gui/VirtualKeys.h"
#include "song/CindelData.h"
#include "song/Track.h"

namespace {

const UINT kFields[] = {57600, 1002, 1003, kToolBarListEnd};

class ToolBarFieldTest : public ToolBarTest {
protected:
    void SetUp() override {
        ToolBarTest::SetUp();
        MakeBar(kFields);
        Show();
        m_velocity = ChildAt<CVelocityEdit>(m_manager.get(), 1002);
        m_gate = ChildAt<CGateEdit>(m_manager.get(), 1003);
        ASSERT_TRUE(m_velocity && m_gate);
        m_frame->m_changes.clear();
    }

    static CString TextOf(CWnd* window) {
        CString text;
        window->GetWindowText(text);
        return text;
    }

    // The frame's last answer to an EN_CHANGE of the field.
    CToolBarTestFrame::SChange LastChange() const {
        return m_frame->m_changes.empty() ? CToolBarTestFrame::SChange{0, -1, -1} : m_frame->m_changes.back();
    }

    CVelocityEdit* m_velocity = nullptr;
    CGateEdit* m_gate = nullptr;
};

} // namespace

TEST_F(ToolBarFieldTest, TheFieldsStartAtOneHundredWithTheirLabelsAndRanges) {
    for (CCustomToolBarEditInt* field :
         {static_cast<CCustomToolBarEditInt*>(m_velocity), static_cast<CCustomToolBarEditInt*>(m_gate)}) {
        EXPECT_EQ(TextOf(field), "100");
        EXPECT_EQ(field->GetValue(), 100);
        EXPECT_EQ(field->GetWidth(), field->GetLabelSize().cx + 53);
        EXPECT_GT(field->GetLabelSize().cx, 0);
    }
    EXPECT_EQ(m_velocity->GetMax(), 127);
    EXPECT_EQ(m_gate->GetMax(), 65535);
    EXPECT_EQ(m_gate->GetMin(), 1);
    EXPECT_EQ(m_velocity->GetLabel(), "Vel: ");
    EXPECT_EQ(m_gate->GetLabel(), "Gate: ");
    // Their creation was no change of the user's.
    EXPECT_TRUE(m_frame->m_changes.empty());
}

TEST_F(ToolBarFieldTest, WhatTheUserTypesIsValidatedIntoTheRange) {
    struct SCase {
        bool gate;
        const char* typed;
        const char* shown;
        int value;
        BOOL changed;
        int selectionStart;
        int selectionEnd; // -1: the end of the text
    };
    const SCase cases[] = {
        {true, "70000", "65535", 65535, TRUE, 5, 5},
        {false, "500", "127", 127, TRUE, 3, 3},
        {false, "", "1", 1, TRUE, 0, -1},
        {false, "0", "1", 1, TRUE, 0, -1},
        {false, "-5", "1", 1, TRUE, 0, -1},
        {false, "abc", "100", 100, FALSE, 0, -1},
        {false, "12abc", "12", 12, TRUE, -2, -2},
        {false, "007", "7", 7, TRUE, -2, -2},
        {false, "100", "100", 100, FALSE, -2, -2},
        {false, "\x82\x50\x82\x51", "12", 12, TRUE, -2, -2}, // full-width "１２"
    };
    for (const SCase& test : cases) {
        CCustomToolBarEditInt* field = test.gate ? static_cast<CCustomToolBarEditInt*>(m_gate) : m_velocity;
        field->SetValue(100, FALSE);
        field->SetWindowText(test.typed);
        EXPECT_EQ(TextOf(field), test.shown) << test.typed;
        EXPECT_EQ(field->GetValue(), test.value) << test.typed;
        EXPECT_EQ(LastChange().changed, test.changed) << test.typed;
        if (test.selectionStart == -2)
            continue;
        int start = 0, end = 0;
        field->GetSel(start, end);
        EXPECT_EQ(start, test.selectionStart) << test.typed;
        EXPECT_EQ(end, test.selectionEnd < 0 ? TextOf(field).GetLength() : test.selectionEnd) << test.typed;
    }
}

TEST_F(ToolBarFieldTest, FullWidthDigitsTypedOneByOneBecomeTheNumberWithTheCaretAfterThem) {
    m_velocity->SetTextQuiet("");
    m_velocity->SetFocus();
    SimulateKey(m_velocity, '1', true, false, false, false, "\x82\x50");
    SimulateKey(m_velocity, '1', false);
    SimulateKey(m_velocity, '2', true, false, false, false, "\x82\x51");
    SimulateKey(m_velocity, '2', false);
    EXPECT_EQ(TextOf(m_velocity), "12");
    EXPECT_EQ(m_velocity->GetValue(), 12);
    int start = 0, end = 0;
    m_velocity->GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 2);
}

TEST_F(ToolBarFieldTest, TextWrittenByTheProgramIsNoChangeOfTheUser) {
    m_gate->SetValue(480, TRUE);
    m_gate->SetTextQuiet("960");
    for (const auto& change : m_frame->m_changes)
        EXPECT_FALSE(change.changed);
    EXPECT_EQ(TextOf(m_gate), "960");
    // A value that is already there is not written again.
    m_gate->SetTextQuiet("1");
    m_gate->SetValue(480, TRUE);
    EXPECT_EQ(TextOf(m_gate), "1");
    // Not clamped: the frame shows what the track holds.
    m_velocity->SetValue(300, TRUE);
    EXPECT_EQ(TextOf(m_velocity), "300");
}

TEST_F(ToolBarFieldTest, DraggingWithTheRightButtonChangesTheValueByThePixel) {
    struct SCase {
        int start;
        int up;
        UINT keys;
        const char* shown;
    };
    // 100 dragged up by 200 pixels writes 300, which the range turns into 127; with Shift 47
    // becomes 40, with Ctrl 45; down by 30 from 100 gives 70.
    const SCase cases[] = {
        {100, 200, 0, "127"},
        {40, 7, MK_SHIFT, "40"},
        {40, 7, MK_CONTROL, "45"},
        {100, -30, 0, "70"},
    };
    for (const SCase& test : cases) {
        m_velocity->SetValue(test.start, FALSE);
        const CPoint from(10, 8);
        SimulateMouse(m_velocity, WM_RBUTTONDOWN, from, test.keys);
        EXPECT_EQ(CWnd::GetCapture(), m_velocity);
        SimulateMouse(m_velocity, WM_MOUSEMOVE, CPoint(from.x + 3, from.y - test.up), MK_RBUTTON | test.keys);
        SimulateMouse(m_velocity, WM_RBUTTONUP, CPoint(from.x + 3, from.y - test.up), test.keys);
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        EXPECT_EQ(TextOf(m_velocity), test.shown) << test.shown;
        EXPECT_EQ(m_velocity->GetValue(), atoi(test.shown));
        ResetSimulatedInput();
    }
    // The clamped value leaves the caret after the text.
    m_velocity->SetValue(100, FALSE);
    SimulateMouse(m_velocity, WM_RBUTTONDOWN, CPoint(10, 8));
    SimulateMouse(m_velocity, WM_MOUSEMOVE, CPoint(10, -192), MK_RBUTTON);
    SimulateMouse(m_velocity, WM_RBUTTONUP, CPoint(10, -192));
    int start = 0, end = 0;
    m_velocity->GetSel(start, end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(LastChange().value, 127);
    EXPECT_TRUE(LastChange().changed);
}

TEST_F(ToolBarFieldTest, ARightDoubleClickRestoresTheInitialValueNotTheTracksDefault) {
    m_velocity->SetValue(64, TRUE);
    SimulateMouse(m_velocity, WM_RBUTTONDBLCLK, CPoint(10, 8));
    SimulateMouse(m_velocity, WM_RBUTTONUP, CPoint(10, 8));
    EXPECT_EQ(TextOf(m_velocity), "100");
    EXPECT_EQ(LastChange().id, 1002u);
    EXPECT_EQ(LastChange().value, 100);
    EXPECT_TRUE(LastChange().changed);
}

TEST_F(ToolBarFieldTest, TheUpDownControlStepsTheFieldAsTheUsersChange) {
    m_gate->GetSpin().Step(TRUE);
    EXPECT_EQ(TextOf(m_gate), "101");
    EXPECT_EQ(LastChange().id, 1003u);
    EXPECT_TRUE(LastChange().changed);
    EXPECT_EQ(m_gate->GetValue(), 101);
}

TEST_F(ToolBarTest, TheQuantizeComboListsTheGridInDisplayOrderAndKeepsItsRowOnARefill) {
    const UINT list[] = {1004, kToolBarListEnd};
    MakeBar(list, "First", "1", 141);
    MakeBar(list, "Second", "2", 142);
    Show();
    auto* first = ChildAt<CQuantizeComboBox>(m_manager.get(), 1004, 0);
    auto* second = ChildAt<CQuantizeComboBox>(m_manager.get(), 1004, 1);
    ASSERT_TRUE(first && second);
    const auto expectGrid = [](CQuantizeComboBox* combo) {
        ASSERT_EQ(combo->GetCount(), kQuantizeRowCount);
        for (int position = 0; position < kQuantizeRowCount; ++position) {
            const int row = GetQuantizeRowAt(position);
            EXPECT_EQ(static_cast<int>(combo->GetItemData(position)), row);
            EXPECT_EQ(combo->GetItemImage(position), GetQuantizeIcon(row));
            CString text;
            combo->GetLBText(position, text);
            EXPECT_EQ(text, QuantizeGrid[row].name);
        }
    };
    expectGrid(first);

    const BYTE order = GetQuantizeOrder();
    first->SetCurSel(GetQuantizePosition(kQuantizeMeasureRow));
    second->SetCurSel(GetQuantizePosition(2));
    SetQuantizeOrder(order ? 0 : 1);
    EXPECT_EQ(m_manager->RefillComboBoxes(1004), 2);
    expectGrid(first);
    expectGrid(second);
    EXPECT_EQ(static_cast<int>(first->GetItemData(first->GetCurSel())), kQuantizeMeasureRow);
    EXPECT_EQ(static_cast<int>(second->GetItemData(second->GetCurSel())), 2);
    SetQuantizeOrder(order);
}

TEST_F(ToolBarTest, AQuantizeComboWithoutSelectionStaysWithoutOne) {
    const UINT list[] = {1004, kToolBarListEnd};
    MakeBar(list);
    auto* combo = ChildAt<CQuantizeComboBox>(m_manager.get(), 1004);
    ASSERT_NE(combo, nullptr);
    combo->Refill();
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(combo->GetCount(), kQuantizeRowCount);
}

namespace {

class TrackComboTest : public CAppTest {};

} // namespace

TEST_F(TrackComboTest, TheTrackComboListsTheTracksOfTheSongWithTheirPictures) {
    CCustomToolBarManager* manager = m_frame->GetToolBarManager();
    ASSERT_EQ(manager->GetChildren(1001).GetSize(), 1);
    auto* combo = ChildAt<CTrackComboBox>(manager, 1001);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(manager->RefillComboBoxes(1001), 1);
    const CCindelData* song = View().GetData();
    ASSERT_EQ(combo->GetCount(), song->GetTrackCount());
    for (int i = 0; i < song->GetTrackCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        EXPECT_EQ(text, song->GetTrack(i)->GetDisplayName(true));
        EXPECT_EQ(combo->GetItemImage(i), song->GetTrack(i)->GetIconIndex());
        EXPECT_EQ(combo->GetItemData(i), 0u);
    }
    manager->SetComboSelection(1001, song->GetCurrentTrackIndex());
    EXPECT_EQ(combo->GetCurSel(), song->GetCurrentTrackIndex());
    EXPECT_EQ(combo->CComboBox::GetDroppedWidth(), 250);
}

TEST_F(ToolBarTest, ComboItemsAreDrawnWithTheirPictureLeftOfTheText) {
    const UINT list[] = {1004, kToolBarListEnd};
    MakeBar(list);
    auto* combo = ChildAt<CQuantizeComboBox>(m_manager.get(), 1004);
    ASSERT_NE(combo, nullptr);
    MEASUREITEMSTRUCT measure;
    combo->MeasureItem(&measure);
    EXPECT_EQ(measure.itemHeight, 18u);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 120, 18);
    CBitmap* old = dc.SelectObject(&bitmap);
    const auto draw = [&](UINT state) {
        const CRect all(0, 0, 120, 18);
        dc.FillSolidRect(&all, RGB(1, 2, 3));
        DRAWITEMSTRUCT item;
        item.hDC = dc.GetSafeHdc();
        item.itemID = 0;
        item.itemState = state;
        item.rcItem = RECT{0, 0, 120, 18};
        combo->DrawItem(&item);
    };
    const auto pictureDrawn = [&] {
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 16; ++x)
                if (dc.GetPixel(x, y) != RGB(1, 2, 3))
                    return true;
        return false;
    };
    draw(ODS_SELECTED);
    EXPECT_EQ(dc.GetPixel(118, 9), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_TRUE(pictureDrawn());
    draw(0);
    EXPECT_EQ(dc.GetPixel(118, 9), GetSysColor(COLOR_WINDOW));
    draw(ODS_DISABLED);
    EXPECT_EQ(dc.GetPixel(118, 9), GetSysColor(COLOR_BTNFACE));
    EXPECT_NE(dc.GetPixel(0, 0), RGB(1, 2, 3));
    dc.SelectObject(old);
}
