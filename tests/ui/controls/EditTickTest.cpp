#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/MessageSink.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/SpinButtonCtrl.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "song/EventSignature.h"
#include "tests/song/SongTestHost.h"
#include "ui/controls/EditTick.h"

namespace {

constexpr int kField = 100;
constexpr int kSpin = 101;
constexpr int kOther = 102;

const SDialogItemTemplate kItems[] = {
    EditText(kField, 7, 7, 60, 14),
    Control("", kSpin, "msctls_updown32", UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_ALIGNRIGHT, 67, 7, 10, 14),
    EditText(kOther, 7, 25, 60, 14),
};
const SDialogTemplate kTemplate =
    DialogResource(9603, "position", 0, 0, 120, 50, WS_POPUP | WS_CAPTION, kItems, CountOf(kItems));

// A dialog that hands its scroll messages to the field and notes whether each change of the
// field's text came from the user.
class CPositionDialog : public CDialog {
public:
    CEditTick m_field;
    std::vector<BOOL> m_readyAtChange;
    std::vector<BOOL> m_spinAnswers;

    CString Text() const {
        CString text;
        m_field.GetWindowText(text);
        return text;
    }

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_field.SubclassDlgItem(kField, this);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kField && HIWORD(wParam) == EN_CHANGE) {
            m_readyAtChange.push_back(m_field.IsReady());
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnVScroll(UINT code, UINT position, CWnd* bar) override {
        m_spinAnswers.push_back(m_field.OnSpin(code, static_cast<int>(position), bar));
    }
};

// Four-four bars of 1920 ticks (beats of 480) up to measure 5, three-four bars of 1440 from there.
class EditTickTest : public ::testing::Test {
protected:
    void SetUp() override {
        Song().GetTrack(0)->InsertEvent(7680, std::make_unique<CEventTimeSignature>(3, 4));
        Song().SetPendingUpdates(kUpdateAll);
        Song().RebuildDerivedLists();
        ASSERT_TRUE(m_dialog.CreateIndirect(&kTemplate));
        ShowAndActivate(&m_dialog);
    }
    void TearDown() override {
        ReleaseCapture();
        ResetSimulatedInput();
    }
    CCindelData& Song() { return *m_host.m_song; }
    CEditTick& Field() { return m_dialog.m_field; }
    CSpinButtonCtrl* Spin() { return static_cast<CSpinButtonCtrl*>(m_dialog.GetDlgItem(kSpin)); }
    void ClickSpin(bool up) {
        CRect client;
        Spin()->GetClientRect(&client);
        const CPoint point(client.Width() / 2, up ? 1 : client.Height() - 2);
        SimulateMouse(Spin(), WM_LBUTTONDOWN, point);
        SimulateMouse(Spin(), WM_LBUTTONUP, point);
    }

    CSongTestHost m_host;
    CMessageRecorder m_messages;
    CPositionDialog m_dialog;
};

TEST_F(EditTickTest, PositionsAndLengthsAreShownQuietlyInTheViewsForm) {
    struct SCase {
        bool useBeat;
        bool length;
        int start, tick;
        const char* shown;
    };
    const SCase cases[] = {
        {true, false, 0, 6240, "4:2:0"},     {true, false, 0, 9700, "6:2:100"},
        {false, false, 0, 9700, "6:580"},    {true, true, 0, 2500, "1:2:100"},
        {true, true, 8000, 2500, "1:3:100"}, {false, true, 8000, 2500, "1:1060"},
    };
    for (const SCase& entry : cases) {
        m_host.m_useBeat = entry.useBeat;
        m_dialog.m_readyAtChange.clear();
        if (entry.length)
            Field().SetLength(entry.start, entry.tick);
        else
            Field().SetTick(entry.tick);
        EXPECT_EQ(m_dialog.Text(), entry.shown);
        ASSERT_FALSE(m_dialog.m_readyAtChange.empty()) << entry.shown;
        EXPECT_FALSE(m_dialog.m_readyAtChange.back()) << entry.shown;
        EXPECT_TRUE(Field().IsReady());
        // What is shown reads back.
        EXPECT_EQ(entry.length ? Field().GetLength(entry.start) : Field().GetTick(), entry.tick)
            << entry.shown;
    }
}

TEST_F(EditTickTest, TypedTextIsReadWithFormulasAndSeparators) {
    Field().SetFocus();
    Field().SetSel(0, -1);
    for (const char* key : {"2", "*", "2", ".", "2", ",", "1", "0"})
        SimulateKey(&Field(), 0, true, false, false, false, key);
    EXPECT_EQ(m_dialog.Text(), "2*2.2,10");
    EXPECT_TRUE(m_dialog.m_readyAtChange.back());
    EXPECT_EQ(Field().GetTick(), 5760 + 480 + 10);
    int tick = -1;
    EXPECT_TRUE(Field().GetTickChecked(&tick, TRUE));
    EXPECT_EQ(tick, 6250);
    EXPECT_EQ(Field().GetLength(0), 4 * 1920 + 490);
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(EditTickTest, AnUnreadableTextGivesZeroAndTheCheckedReadTakesTheFocus) {
    Field().SetWindowText("1/0:2");
    EXPECT_EQ(Field().GetTick(), 0);
    EXPECT_EQ(Field().GetLength(0), 0);
    EXPECT_TRUE(m_messages.m_boxes.empty());
    m_dialog.GetDlgItem(kOther)->SetFocus();
    int tick = 77;
    EXPECT_FALSE(Field().GetTickChecked(&tick, FALSE));
    EXPECT_EQ(tick, 0);
    EXPECT_EQ(CWnd::GetFocus(), &Field());
    EXPECT_TRUE(m_messages.m_boxes.empty());
    tick = 77;
    EXPECT_FALSE(Field().GetTickChecked(&tick, TRUE));
    EXPECT_EQ(tick, 0);
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, "0除算しました。");
}

TEST_F(EditTickTest, TheSpinStepsWholeMeasuresBetweenOneAndTenThousand) {
    Field().InitWithSpin(100, kSpin);
    int lower = 0, upper = 0;
    Spin()->GetRange32(lower, upper);
    EXPECT_EQ(lower, -1);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(m_dialog.Text(), "1:1:100");
    ClickSpin(false);
    EXPECT_EQ(m_dialog.Text(), "1:1:100"); // measure 1 is the bottom
    EXPECT_EQ(Spin()->GetPos32(), 0);
    ClickSpin(true);
    EXPECT_EQ(m_dialog.Text(), "2:1:100");
    EXPECT_EQ(Spin()->GetPos32(), 0); // reset, so every click steps again
    ClickSpin(true);
    EXPECT_EQ(m_dialog.Text(), "3:1:100");
    // The arrow keys of the field step as well; the tick in the measure is kept.
    Field().SetWindowText("4:3:7");
    Field().SetFocus();
    SimulateKey(&Field(), VK_UP, true);
    SimulateKey(&Field(), VK_UP, false);
    EXPECT_EQ(m_dialog.Text(), "5:3:7");
    SimulateKey(&Field(), VK_UP, true);
    SimulateKey(&Field(), VK_UP, false);
    EXPECT_EQ(m_dialog.Text(), "6:3:7"); // three-four from measure 5
    SimulateKey(&Field(), VK_DOWN, true);
    SimulateKey(&Field(), VK_DOWN, false);
    EXPECT_EQ(m_dialog.Text(), "5:3:7");
    // The top is 10000, also for a measure above it.
    for (const char* text : {"9999:2", "10000:2", "12000:2"}) {
        Field().SetWindowText(text);
        ClickSpin(true);
        EXPECT_EQ(m_dialog.Text(), "10000:2:0") << text;
    }
}

TEST_F(EditTickTest, OnlyTheStepsOfItsOwnSpinAreTaken) {
    Field().InitWithSpin(1920, kSpin);
    CWnd* other = m_dialog.GetDlgItem(kOther);
    EXPECT_FALSE(Field().OnSpin(SB_THUMBPOSITION, 1, other));
    EXPECT_FALSE(Field().OnSpin(SB_ENDSCROLL, 1, Spin()));
    EXPECT_FALSE(Field().OnSpin(SB_THUMBPOSITION, 1, nullptr));
    EXPECT_EQ(m_dialog.Text(), "2:1:0");
    m_dialog.m_spinAnswers.clear();
    ClickSpin(true);
    // The step, then the end of the scroll when the button goes up.
    ASSERT_EQ(m_dialog.m_spinAnswers.size(), 2u);
    EXPECT_TRUE(m_dialog.m_spinAnswers[0]);
    EXPECT_FALSE(m_dialog.m_spinAnswers[1]);
    EXPECT_EQ(m_dialog.Text(), "3:1:0");
}

} // namespace
