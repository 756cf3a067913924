#include <gtest/gtest.h>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/gui/Button.h"
#include "platform/gui/Resource.h"
#include "platform/gui/TestSupport.h"
#include "resources/ResourceIds.h"
#include "tests/platform/core/TempFolder.h"
#include "ui/controls/PresetDlg.h"

namespace {

constexpr UINT kTemplateId = 9601;
constexpr int kValueEdit = 100;

const SDialogItemTemplate kItems[] = {
    ComboBox(IDC_PRESET_COMBO, 7, 7, 100, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("Save", IDC_PRESET_SAVE, 110, 7, 30, 14),
    PushButton("Delete", IDC_PRESET_DELETE, 142, 7, 30, 14),
    EditText(kValueEdit, 7, 30, 60, 14),
};
const SDialogTemplate kTemplate =
    DialogResource(kTemplateId, "presets", 0, 0, 200, 60, WS_POPUP | WS_CAPTION, kItems, CountOf(kItems));
const SDialogTemplate* const kDialogs[] = {&kTemplate};
const SResourceTable kTable{kDialogs, 1, nullptr, 0, nullptr, 0};

// A dialog with one value, kept as "Value" in each preset.
class CPresetTestDialog : public CDialog, public CPresetDlg {
public:
    explicit CPresetTestDialog(CIniFile* ini) : m_file(ini) {}

    CString Value() const {
        CString text;
        GetDlgItemText(kValueEdit, text);
        return text;
    }
    CPresetComboBox& Combo() { return m_presetCombo; }
    void TypeName(const char* name) { m_presetCombo.SetWindowText(name); }
    void Press(int id) { static_cast<CButton*>(GetDlgItem(id))->Click(); }
    // What the user's choice of an entry in the list tells the dialog.
    void Choose(int index) {
        m_presetCombo.SetCurSel(index);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRESET_COMBO, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(m_presetCombo.GetSafeHwnd()));
    }

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        InitPresets(this, m_file);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        if (HandlePresetCommand(message, wParam, lParam, &result))
            return result;
        return CDialog::WindowProc(message, wParam, lParam);
    }
    void SavePreset(LPCTSTR section) override { m_file->WriteString(section, "Value", Value()); }
    void LoadPreset(LPCTSTR section) override {
        SetDlgItemText(kValueEdit, m_file->GetString(section, "Value", ""));
    }

private:
    CIniFile* m_file;
};

class PresetDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterResources(&kTable);
        SetIniFolder(m_folder.Native().c_str());
        ASSERT_TRUE(CreateDirectory(m_folder.File("Dialog")));
        m_ini = std::make_unique<CIniFile>("Dialog\\Quantize.ini", CIniFile::kUserFolder);
        Open();
    }
    void TearDown() override {
        m_dialog.reset();
        SetIniFolder("");
        UnregisterResources(&kTable);
    }
    void Open() {
        m_dialog = std::make_unique<CPresetTestDialog>(m_ini.get());
        ASSERT_TRUE(m_dialog->CreateIndirect(&kTemplate));
    }
    void SaveAs(const char* name, const char* value) {
        m_dialog->SetDlgItemText(kValueEdit, value);
        m_dialog->TypeName(name);
        m_dialog->Press(IDC_PRESET_SAVE);
    }
    CString Read(const char* section, const char* key) const {
        return m_ini->GetString(section, key, "<none>");
    }

    CTempFolder m_folder;
    CMessageRecorder m_messages;
    std::unique_ptr<CIniFile> m_ini;
    std::unique_ptr<CPresetTestDialog> m_dialog;
};

TEST_F(PresetDlgTest, ANameWithBracketsIsListedAsTypedAndItsValuesGoToTheEscapedSection) {
    SaveAs("A[1]", "42");
    EXPECT_TRUE(m_messages.m_boxes.empty());
    EXPECT_EQ(Read("PresetList", "Count"), "1");
    EXPECT_EQ(Read("PresetList", "Data000"), "A[1]");
    EXPECT_EQ(Read("Preset\\A___SECST___1___SECED___", "Value"), "42");
    ASSERT_EQ(m_dialog->Combo().GetCount(), 1);
    CString entry;
    m_dialog->Combo().GetLBText(0, entry);
    EXPECT_EQ(entry, "A[1]");

    m_dialog->SetDlgItemText(kValueEdit, "7");
    m_dialog->Choose(0);
    EXPECT_EQ(m_dialog->Value(), "42");
}

TEST_F(PresetDlgTest, SavingUnderAnExistingNameInOtherCaseKeepsOneEntryAndOverwritesIt) {
    SaveAs("Loud", "1");
    SaveAs("LOUD", "2");
    EXPECT_EQ(m_dialog->Combo().GetCount(), 1);
    EXPECT_EQ(Read("PresetList", "Count"), "1");
    EXPECT_EQ(Read("Preset\\Loud", "Value"), "2");
}

TEST_F(PresetDlgTest, AnEmptyOrUnknownNameIsRefusedAndWritesNothing) {
    SaveAs("", "5");
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, "プリセット名を入力してください。");
    EXPECT_EQ(m_messages.m_boxes[0].type, static_cast<UINT>(MB_OK));
    EXPECT_EQ(Read("PresetList", "Count"), "<none>");

    m_dialog->TypeName("");
    m_dialog->Press(IDC_PRESET_DELETE);
    m_dialog->TypeName("nothing");
    m_dialog->Press(IDC_PRESET_DELETE);
    ASSERT_EQ(m_messages.m_boxes.size(), 3u);
    EXPECT_EQ(m_messages.m_boxes[1].text, "プリセット名を入力してください。");
    EXPECT_EQ(m_messages.m_boxes[2].text, "プリセットが見つかりませんでした。");
    EXPECT_EQ(Read("PresetList", "Count"), "<none>");
}

TEST_F(PresetDlgTest, DeletingTheSecondOfThreeRewritesTheListAndLeavesTheStaleKey) {
    SaveAs("one", "1");
    SaveAs("two", "2");
    SaveAs("three", "3");
    m_ini->WriteString("Preset\\two\\inner", "Value", "nested");
    m_dialog->TypeName("two");
    m_dialog->Press(IDC_PRESET_DELETE);

    EXPECT_EQ(Read("PresetList", "Count"), "2");
    EXPECT_EQ(Read("PresetList", "Data000"), "one");
    EXPECT_EQ(Read("PresetList", "Data001"), "three");
    EXPECT_EQ(Read("PresetList", "Data002"), "three"); // beyond Count: kept, never read
    EXPECT_EQ(Read("Preset\\two", "Value"), "<none>");
    EXPECT_EQ(Read("Preset\\two\\inner", "Value"), "<none>");
    EXPECT_EQ(Read("Preset\\three", "Value"), "3");
    CString text;
    m_dialog->Combo().GetWindowText(text);
    EXPECT_EQ(text, "");

    m_dialog->DestroyWindow();
    Open();
    EXPECT_EQ(m_dialog->Combo().GetCount(), 2);
}

TEST_F(PresetDlgTest, AListLongerThanItsNamesGivesEmptyEntriesAndADamagedCountIsBounded) {
    m_ini->WriteInt("PresetList", "Count", 3);
    m_ini->WriteString("PresetList", "Data000", "x");
    m_dialog->Combo().ReadList(m_ini.get(), "PresetList");
    ASSERT_EQ(m_dialog->Combo().GetCount(), 3);
    CString entry;
    m_dialog->Combo().GetLBText(2, entry);
    EXPECT_EQ(entry, "");

    m_ini->WriteString("PresetList", "Count", "2147483647");
    m_dialog->Combo().ReadList(m_ini.get(), "PresetList");
    EXPECT_EQ(m_dialog->Combo().GetCount(), CPresetComboBox::kMaxNames);
    m_ini->WriteString("PresetList", "Count", "-5");
    m_dialog->Combo().ReadList(m_ini.get(), "PresetList");
    EXPECT_EQ(m_dialog->Combo().GetCount(), 0);
}

TEST_F(PresetDlgTest, TheLastValuesLiveInTheDefaultSection) {
    m_dialog->SetDlgItemText(kValueEdit, "11");
    m_dialog->SaveDefault();
    EXPECT_EQ(Read("Default", "Value"), "11");
    m_dialog->SetDlgItemText(kValueEdit, "0");
    m_dialog->LoadDefault();
    EXPECT_EQ(m_dialog->Value(), "11");
}

TEST_F(PresetDlgTest, TheComboBoxKnowsWhenItHasTheFocus) {
    ShowAndActivate(m_dialog.get());
    m_dialog->GetDlgItem(kValueEdit)->SetFocus();
    EXPECT_FALSE(m_dialog->IsPresetComboFocused());
    m_dialog->Combo().SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &m_dialog->Combo());
    EXPECT_TRUE(m_dialog->IsPresetComboFocused());
}

} // namespace
