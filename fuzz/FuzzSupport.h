#pragma once

// What the fuzz targets that read files share: a scratch folder of the process's own below
// TMPDIR, removed when the process ends, and writing the input bytes as a file there.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The folder, with a trailing slash.
inline const std::string& FuzzScratchFolder() {
    // Never destroyed, so that the removal at exit still has its name.
    static const std::string* folder = [] {
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp && *temp ? temp : "/tmp") + "/cindel-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return new std::string(pattern + "/");
    }();
    static const bool removed = std::atexit([] { std::filesystem::remove_all(*folder); }) == 0;
    (void)removed;
    return *folder;
}

inline void WriteFuzzFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
