#include <functional>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "foundation/IniFile.h"
#include "midi/MidiOutPort.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/TreeCtrl.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "preferences/ConfigDlg.h"
#include "preferences/ConfigSheetMidiOut.h"
#include "resources/CommandIds.h"
#include "ui/controls/PopupListDlg.h"
#include "ui/controls/PopupTreeDlg.h"

namespace {

class ConfigSheetMidiOutTest : public CFakePortsAppTest {
protected:
    void OnPage(const std::function<void(CConfigSheetMidiOut*)>& action, bool ok) {
        OnPreferencesPage<CConfigSheetMidiOut>(3, action, ok);
    }
    // The first leaf of the tree (depth first), or the first folder when folder is set.
    static HTREEITEM FindItem(CTreeCtrl* tree, bool folder, HTREEITEM parent = TVI_ROOT) {
        for (HTREEITEM item = tree->GetChildItem(parent); item; item = tree->GetNextSiblingItem(item)) {
            const bool isFolder = tree->ItemHasChildren(item) != FALSE;
            if (isFolder == folder && (folder || tree->GetItemText(item) != "（未指定）"))
                return item;
            if (isFolder)
                if (HTREEITEM found = FindItem(tree, folder, item))
                    return found;
        }
        return nullptr;
    }
};

TEST_F(ConfigSheetMidiOutTest, RowsShowThePortsAndThePopupsSetTheirCells) {
    CString chosen;
    OnPage(
        [&](CConfigSheetMidiOut* page) {
            CListCtrl* list = page->GetList();
            ASSERT_EQ(list->GetItemCount(), 16);
            EXPECT_EQ(list->GetItemText(0, 0), CString("A"));
            EXPECT_EQ(list->GetItemText(15, 0), CString("P"));
            EXPECT_EQ(list->GetItemText(0, 1), CString("Port One"));
            EXPECT_EQ(list->GetItemText(0, 2), CString("GM Level1"));
            EXPECT_EQ(list->GetItemText(1, 1), CString("（未指定）"));

            // The port column opens nothing; the device column a list with "（未指定）" first.
            page->OnCellClicked(1, 0);
            EXPECT_EQ(page->GetDevicePopup(), nullptr);
            page->OnCellClicked(1, 1);
            CPopupListDlg* devices = page->GetDevicePopup();
            ASSERT_NE(devices, nullptr);
            EXPECT_EQ(devices->GetList().GetItemText(0, 0), CString("（未指定）"));
            const int portOne = 1;
            ASSERT_GT(devices->GetList().GetItemCount(), portOne);
            devices->SelectItem(portOne);
            devices->SendMessage(WM_COMMAND, IDOK);
            EXPECT_EQ(page->GetDevicePopup(), nullptr);
            EXPECT_EQ(list->GetItemText(1, 1), CString("Port One"));

            // A folder keeps the definition tree open; a definition fills the cell and closes it.
            page->OnCellClicked(1, 2);
            CPopupTreeDlg* definitions = page->GetDefinitionPopup();
            ASSERT_NE(definitions, nullptr);
            CTreeCtrl* tree = definitions->GetTree();
            EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), CString("（未指定）"));
            if (HTREEITEM folder = FindItem(tree, true)) {
                tree->SelectItem(folder);
                page->SendMessage(CConfigSheetMidiOut::kDefinitionChosen,
                                  reinterpret_cast<WPARAM>(definitions), 0);
                EXPECT_EQ(page->GetDefinitionPopup(), definitions);
            }
            HTREEITEM leaf = FindItem(tree, false);
            ASSERT_NE(leaf, nullptr);
            chosen = tree->GetItemText(leaf);
            tree->SelectItem(leaf);
            page->SendMessage(CConfigSheetMidiOut::kDefinitionChosen, reinterpret_cast<WPARAM>(definitions),
                              0);
            EXPECT_EQ(page->GetDefinitionPopup(), nullptr);
            EXPECT_EQ(list->GetItemText(1, 2), chosen);
        },
        true);
    const CMidiOutPort* ports = View().GetMidiOutPorts();
    EXPECT_EQ(ports[1].GetDevName(), CString("Port One"));
    EXPECT_EQ(ports[1].GetModuleName(), chosen);
    CIniFile ini("MidiOut.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetString("PortB", "ModuleName", ""), chosen);
}

TEST_F(ConfigSheetMidiOutTest, ChoosingUnspecifiedClearsTheDefinitionAndCancelKeepsThePorts) {
    OnPage(
        [](CConfigSheetMidiOut* page) {
            page->OnCellClicked(0, 2);
            CPopupTreeDlg* definitions = page->GetDefinitionPopup();
            ASSERT_NE(definitions, nullptr);
            definitions->GetTree()->SelectItem(definitions->GetTree()->GetRootItem());
            page->SendMessage(CConfigSheetMidiOut::kDefinitionChosen, reinterpret_cast<WPARAM>(definitions),
                              0);
            EXPECT_EQ(page->GetList()->GetItemText(0, 2), CString("（未指定）"));
        },
        false);
    EXPECT_EQ(View().GetMidiOutPorts()[0].GetModuleName(), CString("GM Level1"));
    OnPage(
        [](CConfigSheetMidiOut* page) {
            page->OnCellClicked(0, 2);
            CPopupTreeDlg* definitions = page->GetDefinitionPopup();
            ASSERT_NE(definitions, nullptr);
            definitions->GetTree()->SelectItem(definitions->GetTree()->GetRootItem());
            page->SendMessage(CConfigSheetMidiOut::kDefinitionChosen, reinterpret_cast<WPARAM>(definitions),
                              0);
        },
        true);
    EXPECT_EQ(View().GetMidiOutPorts()[0].GetModuleName(), CString());
}

} // namespace
