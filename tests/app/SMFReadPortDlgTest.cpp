#include <gtest/gtest.h>

#include "app/SMFReadPortDlg.h"
#include "midi/MidiOutPort.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/TestSupport.h"
#include "resources/ResourceIds.h"

namespace {

CListBox* PortList(CDialog& dialog) {
    return static_cast<CListBox*>(dialog.GetDlgItem(IDC_SMF_READ_PORT_LIST));
}

CString Line(CDialog& dialog, int index) {
    CString text;
    PortList(dialog)->GetText(index, text);
    return text;
}

TEST(SMFReadPortDlgTest, EveryPortHasALineAndADoubleClickChoosesIt) {
    CMidiOutPort ports[CMidiOutPort::kPortCount];
    ports[0].SetDevName("Synth");
    ports[0].SetModuleName("GM");
    ports[3].SetDevName("Keyboard");
    CSMFReadPortDlg dialog(nullptr, ports);
    RunLater(0, [&] {
        CListBox* list = PortList(dialog);
        ASSERT_EQ(list->GetCount(), 16);
        EXPECT_EQ(list->GetCurSel(), 0);
        EXPECT_EQ(Line(dialog, 0), "A: Synth (GM)");
        EXPECT_EQ(Line(dialog, 1), "B:  ()");
        EXPECT_EQ(Line(dialog, 3), "D: Keyboard ()");
        EXPECT_EQ(Line(dialog, 15), "P:  ()");
        CRect item;
        list->GetItemRect(3, &item);
        SimulateMouse(list, WM_LBUTTONDOWN, item.CenterPoint());
        SimulateMouse(list, WM_LBUTTONUP, item.CenterPoint());
        SimulateMouse(list, WM_LBUTTONDBLCLK, item.CenterPoint());
        SimulateMouse(list, WM_LBUTTONUP, item.CenterPoint());
        ResetSimulatedInput();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPort(), 3);
}

TEST(SMFReadPortDlgTest, WithoutPortsTheSixteenLinesStayEmptyAndCancelKeepsPortA) {
    CSMFReadPortDlg dialog(nullptr, nullptr);
    RunLater(0, [&] {
        ASSERT_EQ(PortList(dialog)->GetCount(), 16);
        for (int port = 0; port < 16; ++port)
            EXPECT_EQ(Line(dialog, port), FormatText("%c:  ()", 'A' + port));
        PortList(dialog)->SetCurSel(5);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPort(), 0);
}

} // namespace
