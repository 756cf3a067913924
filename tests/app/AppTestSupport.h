#pragma once

// A main frame with its view for the tests of the application shell: settings in a scratch
// folder of their own, every output port without a device (so nothing sounds), boxes and
// output lines recorded.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/MainFrm.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "preferences/ConfigDlg.h"
#include "resources/CommandIds.h"
#include "tests/platform/core/TempFolder.h"
#include "tests/platform/gui/ModalDialogDriver.h"

class CFakeMidiBackend;
class CMidiDeviceRegistry;
class CTabCtrl;

// A scratch folder, removed with everything in it at the end.
class CScratchDirectory {
public:
    CScratchDirectory() = default;
    CScratchDirectory(const CScratchDirectory&) = delete;
    CScratchDirectory& operator=(const CScratchDirectory&) = delete;
    // The folder with a trailing "/".
    const CString& GetPath() const { return m_path; }
    CString File(const char* name) const { return m_path + name; }

private:
    CTempFolder m_folder;
    CString m_path = m_folder.File("");
};

// Writes text (CP932) to path, replacing it.
void WriteTextFile(const CString& path, const std::string& text);
std::string ReadTextFile(const CString& path);

class CAppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a "System.ini" line before the frame is made (call from a test's own SetUp before
    // CAppTest::SetUp, or use MakeFrame after it).
    void WriteSetting(const char* key, const char* value);
    // Makes the frame (SetUp does it unless m_deferFrame is set).
    void MakeFrame();
    void DestroyFrame();

    CCindelView& View() { return m_frame->GetView(); }

    // Opens the preferences on page number, runs action on that page, then ends the dialog with
    // OK or Cancel. The page not being a TPage, or the dialog staying open, fails the test.
    template <class TPage>
    void OnPreferencesPage(int number, const std::function<void(TPage*)>& action, bool ok) {
        CModalDialogDriver().Run([&] { m_frame->SendMessage(WM_COMMAND, ID_FILE_PREFERENCES); },
                                 [&](CDialog& opened) {
                                     auto* dialog = dynamic_cast<CConfigDlg*>(&opened);
                                     EXPECT_NE(dialog, nullptr);
                                     if (!dialog)
                                         return static_cast<int>(IDCANCEL);
                                     dialog->SelectPage(number);
                                     auto* page = dynamic_cast<TPage*>(dialog->GetPage(number));
                                     EXPECT_NE(page, nullptr);
                                     if (page)
                                         action(page);
                                     if (ok)
                                         dialog->OnOK();
                                     else
                                         dialog->OnCancel();
                                     return 0;
                                 });
    }

    bool m_deferFrame = false;
    std::unique_ptr<CScratchDirectory> m_folder;
    std::unique_ptr<CMessageRecorder> m_messages;
    std::unique_ptr<CMainFrame> m_frame;
};

// The frame with its output ports on a fake device "Port One", so that what goes out can be read
// (m_backend->m_recorder). MidiOutIni gives the "MidiOut.ini" the frame starts with.
class CFakePortsAppTest : public CAppTest {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual std::string MidiOutIni() const {
        return "[PortA]\r\nDevName=\"Port One\"\r\nModuleName=GM Level1\r\n";
    }

    CFakeMidiBackend* m_backend = nullptr;
    std::unique_ptr<CMidiDeviceRegistry> m_previousRegistry;
};

// The text of tab index of a tab control; "<none>" when there is no such tab.
CString TabText(CTabCtrl& tabs, int index);
