#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/String.h"

// A folder of its own for each test, removed afterwards.
class CTempFolder {
public:
    CTempFolder() : CTempFolder(std::filesystem::temp_directory_path()) {}
    // Below base: a test that runs as another user needs a folder that user can reach, and the
    // test process's own temporary folder is private to it.
    explicit CTempFolder(const std::filesystem::path& base) {
        std::string pattern = (base / "cindel-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~CTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A program path (CP932) of a file inside the folder.
    CString File(const char* name) const { return CString((m_path + "/").c_str()) + name; }
    const std::string& Native() const { return m_path; }

private:
    std::string m_path;
};
