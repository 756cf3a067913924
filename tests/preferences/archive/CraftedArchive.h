#pragma once

// Archives made by hand for the tests of the archive reader and of the preferences import.

#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "preferences/archive/FolderArchive.h"

inline std::vector<BYTE> Compress(const std::string& data) {
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::vector<BYTE> out(length);
    EXPECT_EQ(compress(out.data(), &length, reinterpret_cast<const Bytef*>(data.data()),
                       static_cast<uLong>(data.size())),
              Z_OK);
    out.resize(length);
    return out;
}

inline void PutDword(std::string& out, DWORD value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>(value >> shift);
}

// An archive made by hand: contents are appended after the header as they are added, then
// Finish writes the tree that the caller built.
class CCraftedArchive {
public:
    CCraftedArchive() { m_root.m_name = ""; }
    CFolderArchive::CFileObject& Root() { return m_root; }

    CFolderArchive::CFileObject& AddFolder(CFolderArchive::CFileObject& parent, const CString& name) {
        parent.m_children.push_back(std::make_unique<CFolderArchive::CFileObject>());
        CFolderArchive::CFileObject& folder = *parent.m_children.back();
        folder.m_name = name;
        folder.m_attributes = CFolderArchive::kAttributeDirectory;
        return folder;
    }
    CFolderArchive::CFileObject& AddFile(CFolderArchive::CFileObject& parent, const CString& name,
                                         const std::string& data) {
        parent.m_children.push_back(std::make_unique<CFolderArchive::CFileObject>());
        CFolderArchive::CFileObject& file = *parent.m_children.back();
        file.m_name = name;
        file.m_attributes = CFolderArchive::kAttributeArchive;
        const std::vector<BYTE> stream = Compress(data);
        file.m_dataOffset = static_cast<DWORD>(CFolderArchive::kContentStart + m_contents.size());
        file.m_storedLength = static_cast<DWORD>(stream.size());
        file.m_size = static_cast<DWORD>(data.size());
        m_contents.append(stream.begin(), stream.end());
        return file;
    }
    // The whole file for a tree given as raw records (already built).
    std::string FinishWithTree(const std::vector<BYTE>& tree) const {
        std::string out(CFolderArchive::kIdentifier, CFolderArchive::kIdentifierLength);
        PutDword(out, static_cast<DWORD>(CFolderArchive::kContentStart + m_contents.size()));
        out += m_contents;
        const std::vector<BYTE> compressed = Compress(std::string(tree.begin(), tree.end()));
        PutDword(out, static_cast<DWORD>(compressed.size()));
        out.append(compressed.begin(), compressed.end());
        return out;
    }
    std::string Finish() const { return FinishWithTree(CFolderArchive::BuildTree(m_root)); }

private:
    CFolderArchive::CFileObject m_root;
    std::string m_contents;
};
