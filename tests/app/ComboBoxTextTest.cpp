// Combo boxes of the frame and the preferences, drawn as the user sees them: their text keeps its
// descenders and its last characters, whatever the font they draw in.

#include <gtest/gtest.h>

#include <algorithm>

#include "AppTestSupport.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/DC.h"
#include "platform/gui/TestSupport.h"
#include "preferences/ConfigDlg.h"
#include "ui/controls/ComboBoxIL.h"
#include "ui/frame/CCMComboBox.h"
#include "ui/frame/CustomToolBar.h"

namespace {

bool IsText(COLORREF color) {
    return color != CLR_INVALID && GetRValue(color) < 80 && GetGValue(color) < 80 && GetBValue(color) < 80;
}

// The lowest row of window that holds text pixels left of its right 24 (the arrow); -1 when none.
int LowestTextRow(CWnd* window) {
    FlushWindow(window);
    const SShownPicture picture = GrabShownPicture(window);
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width - 24; ++x) {
            if (IsText(picture.At(x, y)))
                return y;
        }
    }
    return -1;
}

// The extent of text in window's font.
CSize TextExtent(CWnd* window, const CString& text) {
    CClientDC dc(window);
    CFont* old = dc.SelectObject(window->GetFont());
    const CSize extent = dc.GetTextExtent(text);
    dc.SelectObject(old);
    return extent;
}

class ComboBoxTextTest : public CAppTest {};

} // namespace

TEST_F(ComboBoxTextTest, TheEventGraphsContentBoxKeepsTheDescendersOfItsText) {
    ShowAndActivate(m_frame.get());
    ProcessEvents(50);
    CToolBarChildArray& children = CCustomToolBarManager::GetInstance()->GetChildren(CCCMComboBox::kFirstId);
    auto* combo = children.GetSize() > 0 ? dynamic_cast<CCCMComboBox*>(children[0]) : nullptr;
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->IsWindowVisible());
    combo->SetText("Veloci");
    const int plain = LowestTextRow(combo);
    combo->SetText("Velocity");
    const int descender = LowestTextRow(combo);
    ASSERT_GT(plain, 0);
    // The tail of the "y" reaches well below the line the other letters stand on.
    EXPECT_GE(descender, plain + 2);
}

TEST_F(ComboBoxTextTest, PreferencesBoxesAreAsTallAndWideAsTheirFontNeeds) {
    struct SCase {
        int page;
        int id;
    };
    // The font name on Event List (1) is owner-drawn; the Velocity box on MIDI-IN holds long texts.
    for (const SCase test : {SCase{10, 1341}, SCase{2, 1018}}) {
        OnPreferencesPage<CConfigSheet>(
            test.page,
            [&](CConfigSheet* page) {
                auto* combo = dynamic_cast<CComboBox*>(page->GetDlgItem(test.id));
                ASSERT_NE(combo, nullptr) << test.id;
                CRect box;
                combo->GetWindowRect(&box);
                // A line of its font and a frame around it.
                EXPECT_GE(box.Height(), TextExtent(combo, "Agy").cy + 4) << test.id;
                if (dynamic_cast<CFontComboBox*>(combo))
                    return;
                int widest = 0;
                for (int i = 0; i < combo->GetCount(); ++i) {
                    CString text;
                    combo->GetLBText(i, text);
                    widest = std::max<int>(widest, TextExtent(combo, text).cx);
                }
                // The widest text beside the arrow.
                EXPECT_GE(box.Width(), widest + 16) << test.id;
            },
            false);
    }
}
