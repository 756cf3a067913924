#pragma once

// A unique folder under TMPDIR for a benchmark's files, removed with everything in it at the end.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

class CBenchScratchFolder {
public:
    explicit CBenchScratchFolder(const char* prefix = "cindel-bench-") {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    CBenchScratchFolder(const CBenchScratchFolder&) = delete;
    CBenchScratchFolder& operator=(const CBenchScratchFolder&) = delete;
    ~CBenchScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    // Empty when no folder could be made.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
