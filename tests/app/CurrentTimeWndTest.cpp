#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/CindelView.h"
#include "app/CurrentTimeWnd.h"
#include "editing/CommandEventSingle.h"
#include "editing/CommandManager.h"
#include "platform/gui/DC.h"
#include "platform/gui/TestSupport.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventTempo.h"
#include "song/SongVariables.h"
#include "song/Track.h"
#include "ui/frame/CustomToolBar.h"

namespace {

class CurrentTimeWndTest : public CAppTest {
protected:
    void SetUp() override {
        CAppTest::SetUp();
        CToolBarChildArray& panels = m_frame->GetToolBarManager()->GetChildren(CCurrentTimeWnd::kId);
        ASSERT_EQ(panels.GetSize(), 1);
        m_panel = dynamic_cast<CCurrentTimeWnd*>(panels[0]);
        ASSERT_TRUE(m_panel && m_panel->GetSafeHwnd());
        ASSERT_NE(TempoEvent(), nullptr);
    }

    // The tempo event in force at the play position (a step replaces it by a changed copy).
    CEventTempo* TempoEvent() { return View().GetData()->FindTempoEvent(0); }

    // The tempo event at the play position holds tempo, and the panel shows it.
    void ShowTempo(float tempo) {
        TempoEvent()->SetTempo(tempo);
        m_panel->DrawTick(1, 0, tempo, TRUE);
    }

    // The middle of character index of the tempo text, as the panel centres it.
    int CharacterX(int index) {
        const CString text = FormatText("%6.2f", static_cast<double>(TempoEvent()->GetTempo(false)));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont* old = dc.SelectObject(CCurrentTimeWnd::GetNumberFont());
        const int width = dc.GetTextExtent(text).cx;
        const int digit = dc.GetTextExtent("0", 1).cx;
        dc.SelectObject(old);
        const CRect& rect = m_panel->GetTempoRect();
        return rect.left + (rect.Width() - width) / 2 + index * digit + digit / 2;
    }

    void Wheel(int index, short delta) {
        m_panel->OnWheel(MK_SHIFT, delta, CharacterX(index), m_panel->GetTempoRect().CenterPoint().y);
    }

    float Tempo() { return TempoEvent()->GetTempo(false); }

    CCurrentTimeWnd* m_panel = nullptr;
};

} // namespace

TEST_F(CurrentTimeWndTest, TheWheelStepsTheTempoByTheUnitOfTheDigitUnderThePointer) {
    struct SCase {
        float tempo;
        int character;
        short delta;
        float expected;
    };
    const SCase cases[] = {
        {120.0f, 0, 120, 220.0f},  {120.0f, 1, 120, 130.0f}, {120.0f, 2, 120, 121.0f},
        {120.0f, 3, 120, 120.0f},  {120.0f, 4, 120, 120.1f}, {120.0f, 5, 120, 120.01f},
        {120.0f, 1, -120, 110.0f}, {120.0f, 2, 240, 122.0f}, {120.0f, 2, 100, 120.0f},
        {500.0f, 0, 120, 512.0f},  {95.5f, 0, 120, 195.5f},  {1.5f, 2, -240, 1.0f},
    };
    for (const SCase& test : cases) {
        ShowTempo(test.tempo);
        Wheel(test.character, test.delta);
        EXPECT_NEAR(Tempo(), test.expected, 0.001) << test.tempo << " at " << test.character;
    }
}

TEST_F(CurrentTimeWndTest, AWheelStepIsOneUndoableCommandAndRefreshesThePanels) {
    ShowTempo(120.0f);
    const int before = View().GetCommandManager()->GetUndoCount();
    Wheel(1, 120);
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), before + 1);
    EXPECT_FLOAT_EQ(View().GetTempo(), 130.0f);
    // The panel shows 130.00 now: a notch over its second digit steps by ten again.
    Wheel(1, 120);
    EXPECT_FLOAT_EQ(Tempo(), 140.0f);
}

TEST_F(CurrentTimeWndTest, TheWheelOutsideTheTempoOrLeftOfItsTextDoesNothing) {
    ShowTempo(120.0f);
    m_panel->OnWheel(MK_SHIFT, 120, m_panel->GetPositionRect().CenterPoint().x,
                     m_panel->GetPositionRect().CenterPoint().y);
    m_panel->OnWheel(MK_SHIFT, 120, m_panel->GetTempoRect().left + 1,
                     m_panel->GetTempoRect().CenterPoint().y);
    m_panel->OnWheel(MK_SHIFT, 120, m_panel->GetTempoRect().right - 1,
                     m_panel->GetTempoRect().CenterPoint().y);
    EXPECT_FLOAT_EQ(Tempo(), 120.0f);
}

TEST_F(CurrentTimeWndTest, ATempoGivenByAFormulaOrOfAnotherBeatIsNotStepped) {
    View().GetData()->GetVariables()->SetValue("x", 90.0f);
    ASSERT_TRUE(TempoEvent()->GetTempoField().SetText("x", false));
    ASSERT_TRUE(TempoEvent()->GetTempoField().HasFormula());
    m_panel->DrawTick(1, 0, 90.0f, TRUE);
    Wheel(1, 120);
    EXPECT_TRUE(TempoEvent()->GetTempoField().HasFormula());
    EXPECT_FLOAT_EQ(Tempo(), 90.0f);

    ShowTempo(120.0f);
    TempoEvent()->SetBeatLength(View().GetData()->GetResolution() / 2);
    Wheel(1, 120);
    EXPECT_FLOAT_EQ(Tempo(), 120.0f);
    // A beat length of a quarter note counts quarter notes.
    TempoEvent()->SetBeatLength(View().GetData()->GetResolution());
    Wheel(1, 120);
    EXPECT_FLOAT_EQ(Tempo(), 130.0f);
}

TEST_F(CurrentTimeWndTest, ASongWithoutTempoEventsIgnoresTheWheelAndTheClick) {
    const int x = CharacterX(1);
    CTrack* conductor = View().GetData()->GetTrack(0);
    for (int i = conductor->GetEventCount() - 1; i >= 0; --i) {
        if (conductor->GetEvent(i)->GetType() == kEventTypeTempo)
            conductor->RemoveEvent(i);
    }
    ASSERT_EQ(View().GetData()->FindTempoEventIndex(0), -1);
    const int before = View().GetCommandManager()->GetUndoCount();
    m_panel->OnWheel(MK_SHIFT, 120, x, m_panel->GetTempoRect().CenterPoint().y);
    m_panel->ChangeTempoBy(10.0);
    SimulateMouse(m_panel, WM_LBUTTONDOWN, m_panel->GetTempoRect().CenterPoint());
    SimulateMouse(m_panel, WM_LBUTTONUP, m_panel->GetTempoRect().CenterPoint());
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), before);
}

TEST_F(CurrentTimeWndTest, OnlyChangedValuesAreDrawnAndCopiedToTheWindow) {
    m_panel->DrawTick(5, 100, 120.0f, TRUE);
    FlushWindow(m_panel);
    const CPoint position = m_panel->GetPositionRect().TopLeft() + CPoint(1, 1);
    const CPoint tempo = m_panel->GetTempoRect().TopLeft() + CPoint(1, 1);
    EXPECT_EQ(GetSurfacePixel(m_panel, position.x, position.y), CCurrentTimeWnd::kBackgroundColor);
    const auto mark = [&](CPoint point) {
        CClientDC dc(m_panel);
        dc.SetPixel(point.x, point.y, RGB(255, 0, 0));
    };
    mark(position);
    mark(tempo);
    m_panel->DrawTick(5, 100, 120.0f, FALSE);
    EXPECT_EQ(GetSurfacePixel(m_panel, position.x, position.y), RGB(255, 0, 0));
    EXPECT_EQ(GetSurfacePixel(m_panel, tempo.x, tempo.y), RGB(255, 0, 0));
    m_panel->DrawTick(6, 100, 120.0f, FALSE);
    EXPECT_EQ(GetSurfacePixel(m_panel, position.x, position.y), CCurrentTimeWnd::kBackgroundColor);
    EXPECT_EQ(GetSurfacePixel(m_panel, tempo.x, tempo.y), RGB(255, 0, 0));
    m_panel->DrawBeat(6, 2, 100, 121.0f, FALSE);
    EXPECT_EQ(GetSurfacePixel(m_panel, tempo.x, tempo.y), CCurrentTimeWnd::kBackgroundColor);
}

TEST_F(CurrentTimeWndTest, ThePictureUsesThePanelPaletteWithBlackTextOnTheBackground) {
    const CDibSection& picture = m_panel->GetPicture();
    ASSERT_EQ(picture.GetBitsPerPixel(), 8);
    EXPECT_EQ(picture.GetWidth(), 230);
    const RGBQUAD background = picture.GetColors()[1];
    EXPECT_EQ(RGB(background.rgbRed, background.rgbGreen, background.rgbBlue),
              CCurrentTimeWnd::kBackgroundColor);
    m_panel->DrawTick(123, 456, 99.5f, TRUE);
    int text = 0, other = 0;
    for (const CRect& rect : {m_panel->GetPositionRect(), m_panel->GetTempoRect()}) {
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                const BYTE index = *picture.PixelAt(x, y);
                if (index == 0)
                    ++text;
                else if (index != 1)
                    ++other;
            }
        }
    }
    EXPECT_GT(text, 50);
    EXPECT_EQ(other, 0);
    // The frame around the panel.
    EXPECT_EQ(*picture.PixelAt(0, 0), 2);
    EXPECT_EQ(*picture.PixelAt(1, 1), 4);
    EXPECT_EQ(*picture.PixelAt(picture.GetWidth() - 2, picture.GetHeight() - 2), 3);
}

TEST_F(CurrentTimeWndTest, ATempoEditShowsItsTempoAtOnceAndSoDoItsUndoAndRedo) {
    // An edit elsewhere (the event list, a dialog, the tempo graph) changes the tempo event in
    // force while the position stands still.
    const float before = TempoEvent()->GetTempo(false);
    ASSERT_FLOAT_EQ(m_panel->GetShownTempo(), before);
    CCindelData* song = View().GetData();
    auto changed = TempoEvent()->Clone();
    static_cast<CEventTempo*>(changed.get())->SetTempo(150.0f);
    ASSERT_TRUE(View().ExecuteCommand(
        new CCommandEventPropertySingle(std::move(changed), song->FindTempoEventIndex(0), 0), TRUE, TRUE,
        TRUE));
    EXPECT_FLOAT_EQ(View().GetTempo(), 150.0f);
    EXPECT_FLOAT_EQ(m_panel->GetShownTempo(), 150.0f);
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_FLOAT_EQ(m_panel->GetShownTempo(), before);
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_REDO);
    EXPECT_FLOAT_EQ(m_panel->GetShownTempo(), 150.0f);
}
