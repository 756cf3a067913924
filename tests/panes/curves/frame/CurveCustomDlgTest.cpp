#include "panes/curves/CurveCustomDlg.h"
#include "platform/gui/ListBox.h"
#include "resources/CurveDialogIds.h"
#include "tests/panes/curves/CurveTestSupport.h"

namespace {

class CurveCustomDlgTest : public CurveDialogTest {
protected:
    static CListBox& List(CDialog& dialog) {
        return *static_cast<CListBox*>(dialog.GetDlgItem(IDC_CURVE_CUSTOM_LIST));
    }
    static CString ItemText(CDialog& dialog, int index) {
        CString text;
        List(dialog).GetText(index, text);
        return text;
    }
    static void SelectItem(CDialog& dialog, int index) {
        List(dialog).SetCurSel(index);
        Notify(dialog, IDC_CURVE_CUSTOM_LIST, LBN_SELCHANGE);
    }
    static bool Black(const CCurveCustomPreviewWnd& preview, int x, int y) {
        return *preview.GetSurface().PixelAt(x, y) == CCurveCustomPreviewWnd::kBlack;
    }
    static int BlackInColumn(const CCurveCustomPreviewWnd& preview, int x) {
        int count = 0;
        for (int y = 0; y < preview.GetSurface().GetHeight(); ++y)
            count += Black(preview, x, y) ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(CurveCustomDlgTest, ListsTheShapesAndRenumbersThemInListOrderOnOk) {
    CCurveFormulaManager& curves = CCurveFormulaManager::GetInstance();
    curves.SetCurve(32864, "a", "y1");
    curves.SetCurve(32865, "b", "y2");
    curves.SetCurve(32866, "c", "y1 + y2");
    RunCommand(kCommandCurveCustom, [&](CDialog& dialog) {
        EXPECT_EQ(List(dialog).GetCount(), 3);
        EXPECT_EQ(List(dialog).GetCurSel(), 0);
        EXPECT_EQ(Text(dialog, IDC_CURVE_CUSTOM_LABEL), "a");
        EXPECT_EQ(Text(dialog, IDC_CURVE_FORMULA), "y1");
        Click(dialog, IDC_CURVE_CUSTOM_DELETE);
        EXPECT_EQ(List(dialog).GetCurSel(), 0);
        EXPECT_EQ(Text(dialog, IDC_CURVE_CUSTOM_LABEL), "b");
        // The label renames the list item in place.
        dialog.SetDlgItemText(IDC_CURVE_CUSTOM_LABEL, "bee");
        EXPECT_EQ(ItemText(dialog, 0), "bee");
        EXPECT_EQ(List(dialog).GetCurSel(), 0);
        SelectItem(dialog, 1);
        dialog.SetDlgItemText(IDC_CURVE_FORMULA, "y1 * 2");
        return IDOK;
    });
    CString label, formula;
    ASSERT_TRUE(curves.GetCurve(32864, &label, &formula));
    EXPECT_EQ(label, "bee");
    EXPECT_EQ(formula, "y2");
    ASSERT_TRUE(curves.GetCurve(32865, &label, &formula));
    EXPECT_EQ(label, "c");
    EXPECT_EQ(formula, "y1 * 2");
    EXPECT_FALSE(curves.GetCurve(32866, nullptr, nullptr));
    EXPECT_EQ(Stored("Curve.ini", "", "Count"), "2");
    EXPECT_EQ(Stored("Curve.ini", "", "Label0"), "bee");
}

TEST_F(CurveCustomDlgTest, AddsNonameUpToTwentyAndCancelKeepsTheRegistry) {
    RunCommand(kCommandCurveCustom, [&](CDialog& dialog) {
        EXPECT_EQ(List(dialog).GetCount(), 0);
        EXPECT_FALSE(Enabled(dialog, IDC_CURVE_CUSTOM_LABEL));
        for (int i = 0; i < 20; ++i)
            Click(dialog, IDC_CURVE_CUSTOM_ADD);
        EXPECT_EQ(List(dialog).GetCount(), 20);
        EXPECT_EQ(List(dialog).GetCurSel(), 19);
        EXPECT_EQ(ItemText(dialog, 19), "noname");
        EXPECT_TRUE(Enabled(dialog, IDC_CURVE_CUSTOM_LABEL));
        EXPECT_TRUE(m_messages->m_boxes.empty());
        Click(dialog, IDC_CURVE_CUSTOM_ADD);
        EXPECT_EQ(List(dialog).GetCount(), 20);
        EXPECT_EQ(m_messages->m_boxes.size(), 1u);
        if (!m_messages->m_boxes.empty()) {
            EXPECT_STREQ(m_messages->m_boxes[0].text, "これ以上は追加できません。");
        }
        return IDCANCEL;
    });
    EXPECT_FALSE(CCurveFormulaManager::GetInstance().GetCurve(32864, nullptr, nullptr));
}

TEST_F(CurveCustomDlgTest, ThePreviewFollowsTheFormulaAfterItsTimerAndTheDraggedAnchors) {
    CCurveFormulaManager::GetInstance().SetCurve(32864, "line", "");
    RunCommand(kCommandCurveCustom, [&](CDialog& dialog) {
        CCurveCustomPreviewWnd& preview = dynamic_cast<CCurveCustomDlg&>(dialog).GetPreview();
        const int w = preview.GetSurface().GetWidth();
        const int h = preview.GetSurface().GetHeight();
        EXPECT_GT(w, 60);
        if (w <= 60)
            return IDCANCEL;
        EXPECT_EQ(BlackInColumn(preview, w / 2), 0);
        dialog.SetDlgItemText(IDC_CURVE_FORMULA, "y1 + xf * (y2 - y1)");
        // Not before the 300 ms timer.
        EXPECT_EQ(BlackInColumn(preview, w / 2), 0);
        ProcessEvents(400);
        EXPECT_GT(BlackInColumn(preview, w / 2), 0);

        // The start anchor dragged to x 50 at the bottom, the end anchor to x 10 at the top:
        // the plot runs from the new left anchor.
        SimulateMouse(&preview, WM_LBUTTONDOWN, CPoint(0, h - 1));
        SimulateMouse(&preview, WM_MOUSEMOVE, CPoint(50, h - 1));
        SimulateMouse(&preview, WM_LBUTTONUP, CPoint(50, h - 1));
        EXPECT_EQ(preview.GetAnchor(0), CPoint(50, 0));
        SimulateMouse(&preview, WM_LBUTTONDOWN, CPoint(w - 1, 0));
        SimulateMouse(&preview, WM_MOUSEMOVE, CPoint(10, 0));
        SimulateMouse(&preview, WM_LBUTTONUP, CPoint(10, 0));
        EXPECT_EQ(preview.GetAnchor(1), CPoint(10, h - 1));
        EXPECT_GT(BlackInColumn(preview, 30), 0);
        EXPECT_EQ(BlackInColumn(preview, w - 20), 0);
        SaveWindowSnapshot(&dialog, "CurveCustomDialog");
        // Both anchors in one column: nothing is plotted.
        preview.SetAnchor(1, CPoint(50, h - 1));
        EXPECT_EQ(BlackInColumn(preview, 30), 0);
        // "oy" has no pane here: 0, the bottom row.
        preview.SetAnchor(1, CPoint(w - 1, h - 1));
        preview.SetFormula("oy");
        EXPECT_TRUE(Black(preview, w - 20, h - 1));
        // A value that is not a number plots nothing.
        preview.SetFormula("sqrt(0 - 1)");
        EXPECT_FALSE(Black(preview, w - 20, h - 1));
        return IDCANCEL;
    });
}

TEST_F(CurveCustomDlgTest, TheCustomShapeCommandsAreEnabledForRegisteredShapesOnly) {
    CCurveFormulaManager::GetInstance().SetCurve(32864, "wave", "y1");
    Sheet().SetTool(kToolIdPen);
    Sheet().GetEventGraphs()->SelectCurve(32864);
    EXPECT_EQ(CEventGraphToolPen::s_settings.curveId, 32864);
    // Without a menu (a toolbar button) an item is enabled exactly when its shape exists.
    EXPECT_TRUE(CommandState(32864).enabled);
    EXPECT_FALSE(CommandState(32865).enabled);
}
