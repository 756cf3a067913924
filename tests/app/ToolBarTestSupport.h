#pragma once

// A frame of its own with a toolbar manager for the tests of the toolbars and their child
// controls: the button table, the command pictures of data/System/Icon.png, the prototypes of the
// children 1000 to 1004, settings in a scratch folder and boxes recorded. The frame answers the
// integer fields' EN_CHANGE with their OnChange, as the main frame does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/CurrentTimeWnd.h"
#include "foundation/HostServices.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/TestSupport.h"
#include "ui/controls/PngLoader.h"
#include "ui/frame/CustomToolBar.h"

// The program's data folder in the source tree.
inline CString SourceDataFolder() {
    std::string source;
    if (const char* folder = std::getenv("CINDEL_SOURCE_DIR"))
        source = folder;
    else {
        source = __FILE__;
        source = source.substr(0, source.rfind("/tests/"));
    }
    return FromNativePath(source + "/data/");
}

class CToolBarTestFrame : public CFrameWnd {
public:
    struct SChange {
        UINT id;
        BOOL changed;
        int value;
    };
    std::vector<SChange> m_changes;
    // The commands of buttons.
    std::vector<UINT> m_commands;

protected:
    // Every command has a handler here, so that the bars keep their buttons enabled.
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override {
        if (code == CN_COMMAND && id != 0) {
            if (!handlerInfo)
                m_commands.push_back(id);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (HIWORD(wParam) == EN_CHANGE && lParam) {
            if (auto* edit =
                    dynamic_cast<CCustomToolBarEditInt*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))) {
                const BOOL changed = edit->OnChange();
                m_changes.push_back(SChange{LOWORD(wParam), changed, edit->GetValue()});
                return TRUE;
            }
        }
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

class ToolBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        m_folder = std::make_unique<CScratchDirectory>();
        SetIniFolder(m_folder->File("ini/"));
        CreateDirectories(GetIniFolder() + "CustomToolBar");
        m_messages = std::make_unique<CMessageRecorder>();
        ASSERT_TRUE(LoadImageListFromPng(&m_images, 16, 16, 0, SourceDataFolder() + "System/Icon.png",
                                         RGB(255, 0, 255)));
        m_frame = std::make_unique<CToolBarTestFrame>();
        ASSERT_TRUE(m_frame->Create(nullptr, "toolbars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1400, 600), nullptr,
                                    nullptr));
        ASSERT_TRUE(
            m_view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(), m_frame.get(), AFX_IDW_PANE_FIRST));
        m_frame->EnableDocking(CBRS_ALIGN_ANY);
        m_manager = std::make_unique<CCustomToolBarManager>();
        m_manager->Init(kToolBarButtons, 296, &m_images);
        m_manager->RegisterChild(std::make_unique<CCurrentTimeWnd>());
        m_manager->RegisterChild(std::make_unique<CTrackComboBox>());
        m_manager->RegisterChild(std::make_unique<CVelocityEdit>());
        m_manager->RegisterChild(std::make_unique<CGateEdit>());
        m_manager->RegisterChild(std::make_unique<CQuantizeComboBox>());
    }

    void TearDown() override {
        ResetSimulatedInput();
        if (m_frame && m_frame->GetSafeHwnd())
            m_frame->DestroyWindow();
        ProcessEvents(5);
        m_manager.reset();
        m_bars.clear();
        m_frame.reset();
        m_messages.reset();
        SetIniFolder("");
        m_folder.reset();
    }

    // A docked bar made by the manager from list (ended by kToolBarListEnd), shown with the frame.
    CCustomToolBar* MakeBar(const UINT* list, const char* name = "TestBar", const char* title = "テスト",
                            UINT barId = 140) {
        auto bar = std::make_unique<CCustomToolBar>();
        EXPECT_TRUE(m_manager->CreateToolBar(bar.get(), m_frame.get(), list, title,
                                             GetToolBarLayoutPath(name), kMainFrameToolBarStyle, FALSE, 'X',
                                             barId));
        if (bar->GetSafeHwnd())
            m_frame->DockControlBar(bar.get());
        m_bars.push_back(std::move(bar));
        return m_bars.back().get();
    }

    void Show() {
        ShowAndActivate(m_frame.get());
        ProcessEvents(30);
    }

    CString LayoutFile(const char* name) const { return GetIniFolder() + "CustomToolBar/" + name + ".dat"; }

    std::unique_ptr<CScratchDirectory> m_folder;
    std::unique_ptr<CMessageRecorder> m_messages;
    CImageList m_images;
    std::unique_ptr<CToolBarTestFrame> m_frame;
    CWnd m_view;
    std::unique_ptr<CCustomToolBarManager> m_manager;
    std::vector<std::unique_ptr<CCustomToolBar>> m_bars;
};

// The control of id at position index of the manager's instances, as its class.
template <class T> T* ChildAt(CCustomToolBarManager* manager, UINT id, int index = 0) {
    CToolBarChildArray& children = manager->GetChildren(id);
    return index < children.GetSize() ? dynamic_cast<T*>(children[index]) : nullptr;
}
