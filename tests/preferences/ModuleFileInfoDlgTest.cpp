#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "instruments/ModuleManager.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/Button.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/ListBox.h"
#include "preferences/ModuleFileInfoDlg.h"
#include "resources/PreferencesResourceIds.h"
#include "tests/platform/core/TempFolder.h"

namespace {

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

CString ListLine(CListBox* list, int index) {
    CString text;
    list->GetText(index, text);
    return text;
}

CString ComboLine(CComboBox* combo, int index) {
    CString text;
    combo->GetLBText(index, text);
    return text;
}

class ModuleFileInfoDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder with a blank, as a path that the text editor must get as one argument.
        m_modules = m_folder.Native() + "/Module folder/";
        ::mkdir(m_modules.c_str(), 0755);
        WriteFile(m_modules + "A.xml",
                  R"(<?xml version="1.0"?>
<ModuleData Name="Alpha" FileCreator="Maker" FileVersion="1.5" WebSite="http://example.org/alpha">
<ControlChangeMacroList>
<folder name="F"><table id="9"><Entry value="1" label="One"/></table>
<table id="2"><Entry value="0" label="Off"/><Entry value="127" label="On"/></table>
<ccm id="7" name="Volume"><data>@CC 7 #VL</data></ccm>
<ccm id="1300" name="Last"><data>@CC 8 #VL</data></ccm></folder>
</ControlChangeMacroList>
</ModuleData>
)");
        WriteFile(m_modules + "B.xml", R"(<?xml version="1.0"?>
<ModuleData Name="Beta" FileCreator="Other">
</ModuleData>
)");
        m_registry = std::make_unique<CModuleManager>(FromNativePath(m_modules));
        m_registry->ScanFolder();
    }
    void TearDown() override {
        SetDesktopOpenHook(nullptr);
        SetProgramStartHook(nullptr);
    }

    CTempFolder m_folder;
    std::string m_modules;
    std::unique_ptr<CModuleManager> m_registry;
    CMessageRecorder m_messages;
};

TEST_F(ModuleFileInfoDlgTest, TheChosenDefinitionShowsItsFactsAllMacroIdsAndItsTablesInIdOrder) {
    CModuleFileInfoDlg dialog(m_registry.get());
    RunLater(0, [&] {
        auto* files = dynamic_cast<CListBox*>(dialog.GetDlgItem(IDC_MODULE_INFO_FILES));
        auto* macros = dynamic_cast<CListBox*>(dialog.GetDlgItem(IDC_MODULE_INFO_MACROS));
        auto* tables = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_MODULE_INFO_TABLES));
        auto* values = dynamic_cast<CListBox*>(dialog.GetDlgItem(IDC_MODULE_INFO_VALUES));
        ASSERT_TRUE(files && macros && tables && values);
        ASSERT_EQ(files->GetCount(), 2);
        EXPECT_EQ(ListLine(files, 0), "A.xml");
        EXPECT_EQ(ListLine(files, 1), "B.xml");
        EXPECT_EQ(files->GetCurSel(), 0);
        CString text;
        dialog.GetDlgItemText(IDC_MODULE_INFO_NAME, text);
        EXPECT_EQ(text, "Alpha");
        dialog.GetDlgItemText(IDC_MODULE_INFO_CREATOR, text);
        EXPECT_EQ(text, "Maker");
        dialog.GetDlgItemText(IDC_MODULE_INFO_VERSION, text);
        EXPECT_EQ(text, "1.5");
        EXPECT_EQ(dialog.GetSelectedPath(), FromNativePath(m_modules) + "A.xml");

        ASSERT_EQ(macros->GetCount(), 1301);
        EXPECT_EQ(ListLine(macros, 0), "0000:");
        EXPECT_EQ(ListLine(macros, 7), "0007: Volume");
        EXPECT_EQ(ListLine(macros, 1300), "1300: Last");

        ASSERT_EQ(tables->GetCount(), 2);
        EXPECT_EQ(ComboLine(tables, 0), "ID2");
        EXPECT_EQ(ComboLine(tables, 1), "ID9");
        EXPECT_EQ(tables->GetCurSel(), 0);
        ASSERT_EQ(values->GetCount(), 2);
        EXPECT_EQ(ListLine(values, 0), "0: Off");
        EXPECT_EQ(ListLine(values, 1), "127: On");
        tables->SetCurSel(1);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MODULE_INFO_TABLES, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(tables->GetSafeHwnd()));
        ASSERT_EQ(values->GetCount(), 1);
        EXPECT_EQ(ListLine(values, 0), "1: One");

        // A definition without tables leaves both lists empty; its macro list still has every id.
        files->SetCurSel(1);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MODULE_INFO_FILES, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(files->GetSafeHwnd()));
        dialog.GetDlgItemText(IDC_MODULE_INFO_NAME, text);
        EXPECT_EQ(text, "Beta");
        EXPECT_EQ(tables->GetCount(), 0);
        EXPECT_EQ(values->GetCount(), 0);
        EXPECT_EQ(macros->GetCount(), 1301);
        EXPECT_EQ(ListLine(macros, 7), "0007:");
        static_cast<CButton*>(dialog.GetDlgItem(IDOK))->Click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(ModuleFileInfoDlgTest, TheFileOpensWithTheDesktopOrAsTextWithItsPathAsOneArgument) {
    // The desktop's default for plain text: an editor whose own path has a blank too.
    const std::string config = m_folder.Native() + "/config";
    const std::string data = m_folder.Native() + "/data";
    ::mkdir(config.c_str(), 0755);
    ::mkdir(data.c_str(), 0755);
    ::mkdir((data + "/applications").c_str(), 0755);
    const std::string editor = m_folder.Native() + "/my editor";
    WriteFile(editor, "#!/bin/sh\n");
    ::chmod(editor.c_str(), 0755);
    WriteFile(config + "/mimeapps.list",
              "[Added Associations]\ntext/plain=wrong.desktop\n"
              "[Default Applications]\ntext/html=web.desktop\ntext/plain=missing.desktop;"
              "edit.desktop;\n");
    WriteFile(data + "/applications/edit.desktop",
              "[Desktop Entry]\nName=Edit\nExec=\"" + editor + "\" %F\n");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);

    CString opened;
    CString started;
    CStringArray arguments;
    SetDesktopOpenHook([&](const CString& target) {
        opened = target;
        return true;
    });
    SetProgramStartHook([&](const CString& path, const CStringArray& given) {
        started = path;
        arguments.Copy(given);
        return true;
    });
    CModuleFileInfoDlg dialog(m_registry.get());
    RunLater(0, [&] {
        static_cast<CButton*>(dialog.GetDlgItem(IDC_MODULE_INFO_OPEN))->Click();
        static_cast<CButton*>(dialog.GetDlgItem(IDC_MODULE_INFO_OPEN_TEXT))->Click();
        static_cast<CButton*>(dialog.GetDlgItem(IDOK))->Click();
    });
    dialog.DoModal();
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_NE(opened.Find("A.xml"), -1) << opened.GetString();
    EXPECT_EQ(opened.Left(7), "file://");
    EXPECT_EQ(started, FromNativePath(editor));
    ASSERT_EQ(arguments.GetSize(), 1);
    EXPECT_EQ(arguments[0], FromNativePath(m_modules) + "A.xml");
}

TEST_F(ModuleFileInfoDlgTest, AFileThatNoProgramOpensIsNamedInTheMessage) {
    // No desktop launcher and no editor: both buttons say which file could not be opened.
    SetDesktopOpenHook([](const CString&) { return false; });
    SetProgramStartHook([](const CString&, const CStringArray&) { return false; });
    CModuleFileInfoDlg dialog(m_registry.get());
    RunLater(0, [&] {
        static_cast<CButton*>(dialog.GetDlgItem(IDC_MODULE_INFO_OPEN))->Click();
        static_cast<CButton*>(dialog.GetDlgItem(IDC_MODULE_INFO_OPEN_TEXT))->Click();
        static_cast<CButton*>(dialog.GetDlgItem(IDOK))->Click();
    });
    dialog.DoModal();
    ASSERT_EQ(m_messages.m_boxes.size(), 2u);
    for (const auto& box : m_messages.m_boxes)
        EXPECT_EQ(box.text, "ファイルを開けませんでした。\n" + FromNativePath(m_modules) + "A.xml");
}

} // namespace
