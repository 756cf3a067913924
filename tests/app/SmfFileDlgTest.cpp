#include <gtest/gtest.h>

#include "app/SmfFileDlg.h"
#include "foundation/HostServices.h"
#include "platform/core/Paths.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/SpinButtonCtrl.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "tests/platform/core/TempFolder.h"

namespace {

class CSongHost : public ICindelHost {
public:
    CCindelData* GetData() override { return &m_song; }
    CCindelData m_song;
};

class SmfFileDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetIniFolder(m_folder.File("ini"));
        ASSERT_TRUE(CreateDirectories(m_folder.File("ini/Dialog")));
        CCindelAccessor::SetHost(&m_host);
    }
    void TearDown() override {
        CCindelAccessor::SetHost(nullptr);
        SetIniFolder("");
    }
    static CComboBox* Formats(CSmfFileDlg& dialog) {
        return static_cast<CComboBox*>(dialog.GetDlgItem(IDC_SMF_FORMAT));
    }
    static bool Enabled(CSmfFileDlg& dialog, int id) {
        return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE;
    }
    static CString Text(CSmfFileDlg& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    static void Save(CSmfFileDlg& dialog, const char* name) {
        CWnd* system = dialog.GetParent();
        system->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId, reinterpret_cast<LPARAM>(name));
        system->SendMessage(WM_COMMAND, IDOK);
    }

    CTempFolder m_folder;
    CSongHost m_host;
};

TEST_F(SmfFileDlgTest, WithoutALoopRangeTheCountIsDisabledAndTheSongsFormatIsPreselected) {
    m_host.m_song.GetExportData()->SetSmfFormat(0);
    m_host.m_song.GetExportData()->SetRepeatCount(3);
    CSmfFileDlg dialog(m_folder.File("noname.mid"));
    RunLater(0, [&] {
        CComboBox* formats = Formats(dialog);
        ASSERT_EQ(formats->GetCount(), 2);
        CString text;
        formats->GetLBText(0, text);
        EXPECT_EQ(text, "format 0");
        formats->GetLBText(1, text);
        EXPECT_EQ(text, "format 1（通常はこちら）");
        EXPECT_EQ(formats->GetCurSel(), 0);
        EXPECT_EQ(Text(dialog, IDC_SMF_REPEAT), "3");
        for (const int id : {IDC_SMF_REPEAT, IDC_SMF_REPEAT_LABEL, IDC_SMF_REPEAT_SPIN})
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        formats->SetCurSel(1);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SMF_FORMAT, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(formats->GetSafeHwnd()));
        Save(dialog, "take");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), m_folder.File("take.mid"));
    EXPECT_EQ(dialog.GetSmfFormat(), 1);
    EXPECT_EQ(dialog.GetRepeatCount(), 3);
    EXPECT_EQ(m_host.m_song.GetExportData()->GetSmfFormat(), 0); // the caller stores the choice
}

TEST_F(SmfFileDlgTest, WithALoopRangeTheCountIsEditedWithinItsRange) {
    m_host.m_song.SetLoopRange(CRange(0, 1920));
    m_host.m_song.GetExportData()->SetRepeatCount(2);
    CSmfFileDlg dialog("");
    RunLater(0, [&] {
        EXPECT_EQ(Formats(dialog)->GetCurSel(), 1);
        for (const int id : {IDC_SMF_REPEAT, IDC_SMF_REPEAT_LABEL, IDC_SMF_REPEAT_SPIN})
            EXPECT_TRUE(Enabled(dialog, id)) << id;
        dialog.SetDlgItemText(IDC_SMF_REPEAT, "1500");
        EXPECT_EQ(Text(dialog, IDC_SMF_REPEAT), "999");
        dialog.SetDlgItemText(IDC_SMF_REPEAT, "0");
        EXPECT_EQ(Text(dialog, IDC_SMF_REPEAT), "1");
        static_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(IDC_SMF_REPEAT_SPIN))->Step(TRUE);
        EXPECT_EQ(Text(dialog, IDC_SMF_REPEAT), "2");
        dialog.SetDlgItemText(IDC_SMF_REPEAT, "12");
        dialog.GetParent()->SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetRepeatCount(), 12);
    EXPECT_EQ(dialog.GetSmfFormat(), 1);
}

} // namespace
