#include <gtest/gtest.h>

#include <string>

#include <QImage>
#include <vector>

#include "foundation/IniFile.h"
#include "midi/EventControlChange.h"
#include "tests/platform/core/TempFolder.h"
#include "tests/ui/controls/MacroTreeFixture.h"
#include "tests/ui/controls/TreeTestSupport.h"
#include "ui/controls/ControlChangeMacroTreeCtrl.h"

namespace {

std::vector<std::string> Children(const CTreeCtrl& tree, HTREEITEM parent) {
    std::vector<std::string> texts;
    for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child))
        texts.push_back(static_cast<const char*>(tree.GetItemText(child)));
    return texts;
}

HTREEITEM Child(const CTreeCtrl& tree, HTREEITEM parent, const char* text) {
    for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child)) {
        if (tree.GetItemText(child) == text)
            return child;
    }
    return nullptr;
}

class ControlChangeMacroTreeCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        GetCCMacroTreeSettings() = SCCMacroTreeSettings();
        ASSERT_TRUE(m_parent.Make());
        ASSERT_TRUE(m_tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 300),
                                  &m_parent, 811));
        m_tree.SetShowVelocity(TRUE);
    }
    void TearDown() override { GetCCMacroTreeSettings() = SCCMacroTreeSettings(); }

    CMacroTreeHost m_host;
    CTreeTestParent m_parent;
    CControlChangeMacroTreeCtrl m_tree;
};

} // namespace

TEST_F(ControlChangeMacroTreeCtrlTest, TheTopLevelShowsVelocityFoldersAndLinksWithTheirPictures) {
    m_tree.Initialize();
    // The link to a missing macro and the empty folder are left out.
    EXPECT_EQ(Children(m_tree, TVI_ROOT), (std::vector<std::string>{"Velocity", "Sound", "Pan", "Pan link"}));
    const struct {
        const char* text;
        int image;
    } kImages[] = {{"Velocity", 85}, {"Sound", 115}, {"Pan", 33}, {"Pan link", 146}};
    for (const auto& test : kImages) {
        int image = 0, selected = 0;
        m_tree.GetItemImage(Child(m_tree, TVI_ROOT, test.text), image, selected);
        EXPECT_EQ(image, test.image) << test.text;
    }
    const HTREEITEM sound = Child(m_tree, TVI_ROOT, "Sound");
    m_tree.Expand(sound, TVE_EXPAND);
    EXPECT_EQ(Children(m_tree, sound), (std::vector<std::string>{"Volume", "Expression", "Deep"}));
    // Inside a linked folder the folder link of the same folder is not followed again.
    const HTREEITEM link = Child(m_tree, TVI_ROOT, "Pan link");
    m_tree.Expand(link, TVE_EXPAND);
    EXPECT_EQ(Children(m_tree, link), std::vector<std::string>{"Pan"});
    const HTREEITEM deep = Child(m_tree, sound, "Deep");
    m_tree.Expand(deep, TVE_EXPAND);
    EXPECT_EQ(Children(m_tree, deep), (std::vector<std::string>{"Pan", "Inner link"}));
}

TEST_F(ControlChangeMacroTreeCtrlTest, LabelsFollowTheVisibleIdForm) {
    GetCCMacroTreeSettings().visibleMacroId = 5;
    m_tree.Initialize();
    const HTREEITEM sound = Child(m_tree, TVI_ROOT, "Sound");
    m_tree.Expand(sound, TVE_EXPAND);
    EXPECT_EQ(Children(m_tree, sound),
              (std::vector<std::string>{"[  7] Volume", "[ 11] Expression", "Deep"}));
}

TEST_F(ControlChangeMacroTreeCtrlTest, TheSelectionGivesItsMacroIdFolderAndEvent) {
    m_tree.Initialize();
    EXPECT_EQ(m_tree.GetSelectedMacroId(), CControlChangeMacroTreeCtrl::kNoMacro);
    m_tree.SelectFirstItem();
    EXPECT_EQ(m_tree.GetSelectedMacroId(), CControlChangeMacroTreeCtrl::kVelocity);
    EXPECT_EQ(m_tree.GetSelectedMacro(), nullptr);
    EXPECT_EQ(m_tree.CreateEventFromItem(m_tree.GetSelectedItem()), nullptr);
    const HTREEITEM link = Child(m_tree, TVI_ROOT, "Pan link");
    m_tree.SelectItem(link);
    EXPECT_EQ(m_tree.GetSelectedMacroId(), CControlChangeMacroTreeCtrl::kNoMacro);
    EXPECT_EQ(m_tree.GetSelectedFolderName(), "Deep"); // the folder the link points to
    m_tree.Expand(link, TVE_EXPAND);
    const HTREEITEM pan = m_tree.GetChildItem(link);
    m_tree.SelectItem(pan);
    EXPECT_EQ(m_tree.GetSelectedMacroId(), 10);
    EXPECT_EQ(m_tree.GetSelectedMacro(), m_host.m_module->GetMacro(10));
    // Reached through the link, the event takes the link's value preset.
    auto event = m_tree.CreateEventFromItem(pan);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->GetId(), 10);
    EXPECT_EQ(event->GetValue(), 20);
    // The macro link at the top gives the macro's own default.
    auto direct = m_tree.CreateEventFromItem(Child(m_tree, TVI_ROOT, "Pan"));
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->GetValue(), 64);
}

TEST_F(ControlChangeMacroTreeCtrlTest, SelectMacroOpensTheFoldersOnItsWay) {
    m_tree.Initialize();
    m_tree.SelectMacro(m_host.m_module->GetMacro(10));
    const HTREEITEM sound = Child(m_tree, TVI_ROOT, "Sound");
    const HTREEITEM deep = Child(m_tree, sound, "Deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_TRUE(m_tree.GetItemState(deep, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(m_tree.GetSelectedItem(), Child(m_tree, deep, "Pan"));
    // A macro of another definition is not found: the selection stays.
    CMacroTreeHost other;
    CCindelAccessor::SetHost(&m_host);
    m_tree.SelectMacro(other.m_module->GetMacro(7));
    EXPECT_EQ(m_tree.GetSelectedItem(), Child(m_tree, deep, "Pan"));
}

TEST_F(ControlChangeMacroTreeCtrlTest, TheSettingsAreReadFromTheGeneralSection) {
    CTempFolder folder;
    CIniFile ini(folder.File("System.ini"), 0);
    ini.WriteInt("General", "VisibleCCMID", 9); // out of range: the name alone
    ini.WriteInt("General", "UseMacroColor", 1);
    ExchangeCCMacroTreeSettings(FALSE, ini);
    EXPECT_EQ(GetCCMacroTreeSettings().visibleMacroId, 0);
    EXPECT_TRUE(GetCCMacroTreeSettings().useMacroColor);
    EXPECT_FALSE(GetCCMacroTreeSettings().fixedWidthFont);
}

namespace {

// Strongly red pixels in the item's line of the tree as shown.
int RedPixels(CControlChangeMacroTreeCtrl& tree, HTREEITEM item) {
    CTempFolder folder;
    const CString path = folder.File("tree.png");
    EXPECT_TRUE(WriteWindowPng(&tree, path));
    const QImage image(QString::fromStdString(std::string(path.GetString())));
    CRect line;
    tree.GetItemRect(item, &line, FALSE);
    int count = 0;
    for (int y = line.top; y < line.bottom; ++y) {
        for (int x = line.left; x < line.right; ++x) {
            const QColor color = image.pixelColor(x, y);
            count += color.red() > 180 && color.green() < 90 && color.blue() < 90;
        }
    }
    return count;
}

} // namespace

TEST_F(ControlChangeMacroTreeCtrlTest, WithMacroColoursAMacroIsDrawnInItsColourUnlessSelected) {
    m_tree.Initialize();
    const HTREEITEM sound = Child(m_tree, TVI_ROOT, "Sound");
    m_tree.Expand(sound, TVE_EXPAND);
    const HTREEITEM volume = Child(m_tree, sound, "Volume");
    m_tree.SelectItem(Child(m_tree, TVI_ROOT, "Velocity"));
    EXPECT_EQ(RedPixels(m_tree, volume), 0);
    GetCCMacroTreeSettings().useMacroColor = true;
    m_tree.Invalidate();
    EXPECT_GT(RedPixels(m_tree, volume), 0);
    EXPECT_EQ(RedPixels(m_tree, Child(m_tree, sound, "Expression")), 0); // its colour is black
    m_tree.SelectItem(volume);
    EXPECT_EQ(RedPixels(m_tree, volume), 0);
}
