#include <gtest/gtest.h>

#include "platform/gui/Button.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GuiTestSupport.h"
#include "resources/ResourceIds.h"
#include "ui/controls/InputOneTextDlg.h"

namespace {

CString ItemText(CWnd* dialog, int id) {
    CString text;
    dialog->GetDlgItemText(id, text);
    return text;
}

TEST(InputOneTextDlgTest, TheDialogShowsItsTextsAndReturnsTheEnteredOneWithoutLimitOrResetButton) {
    CInputOneTextDlg dialog("既定のタイトル", "新しい曲のタイトルです。", "タイトル(&T) :", "無題", -1);
    const CString longText(static_cast<char>('x'), 2000);
    RunLater(0, [&] {
        CWnd* window = GetActiveModalWindow();
        ASSERT_EQ(window, &dialog);
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, "既定のタイトル");
        EXPECT_EQ(ItemText(&dialog, IDC_INPUT_DESCRIPTION), "新しい曲のタイトルです。");
        EXPECT_EQ(ItemText(&dialog, IDC_INPUT_LABEL), "タイトル(&T) :");
        EXPECT_EQ(ItemText(&dialog, IDC_INPUT_TEXT), "無題");
        EXPECT_FALSE(dialog.GetDlgItem(IDC_INPUT_RESET)->IsWindowVisible());
        dialog.SetDlgItemText(IDC_INPUT_TEXT, longText);
        static_cast<CButton*>(dialog.GetDlgItem(IDOK))->Click();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetText(), longText);
}

TEST(InputOneTextDlgTest, TheResetButtonPutsTheDefaultBackSelectedAndTheLimitHolds) {
    CInputOneTextDlg dialog("著作権", "", "", "mine", 8);
    dialog.SetResetText("Copyright (C) %y");
    RunLater(0, [&] {
        CWnd* reset = dialog.GetDlgItem(IDC_INPUT_RESET);
        EXPECT_TRUE(reset->IsWindowVisible());
        EXPECT_EQ(static_cast<CEdit*>(dialog.GetDlgItem(IDC_INPUT_TEXT))->GetLimitText(), 8u);
        dialog.SetDlgItemText(IDC_INPUT_TEXT, "other");
        static_cast<CButton*>(reset)->Click();
        int start = 0, end = 0;
        static_cast<CEdit*>(dialog.GetDlgItem(IDC_INPUT_TEXT))->GetSel(start, end);
        const CString shown = ItemText(&dialog, IDC_INPUT_TEXT);
        EXPECT_EQ(CString("Copyright (C) %y").Find(shown), 0); // as much as the limit lets in
        EXPECT_FALSE(shown.IsEmpty());
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, shown.GetLength());
        static_cast<CButton*>(dialog.GetDlgItem(IDCANCEL))->Click();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetText(), "mine");
}

} // namespace
