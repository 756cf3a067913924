#pragma once

// What the window benchmarks share: a settings folder of their own and a window sized by its
// client area.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "foundation/HostServices.h"
#include "platform/gui/Wnd.h"

// A unique folder under TMPDIR that holds the program's settings while it exists, removed with
// everything in it at the end.
class CBenchIniFolder {
public:
    CBenchIniFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/cindel-bench-XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
        SetIniFolder(m_path.empty() ? "" : (m_path + "/").c_str());
    }
    CBenchIniFolder(const CBenchIniFolder&) = delete;
    CBenchIniFolder& operator=(const CBenchIniFolder&) = delete;
    ~CBenchIniFolder() {
        SetIniFolder("");
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Moves window to the top-left corner of its parent with a client area of width x height.
inline void SizeClientArea(CWnd* window, int width, int height) {
    CRect outer;
    CRect client;
    window->GetWindowRect(&outer);
    window->GetClientRect(&client);
    window->MoveWindow(0, 0, width + outer.Width() - client.Width(),
                       height + outer.Height() - client.Height(), TRUE);
}
