// Reads any bytes as a preferences archive, with every file's content checked, and also as the
// inflated tree itself. A read must fail cleanly or give a tree whose restorable names are all
// plain names; a parsed tree must build and parse back to the same records.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "preferences/archive/FolderArchive.h"

namespace {

using CFileObject = CFolderArchive::CFileObject;

void CheckNames(const CFileObject& folder) {
    for (const auto& child : folder.m_children) {
        if (!CFolderArchive::IsSafeName(child->m_name))
            std::abort();
        if (child->IsFolder())
            CheckNames(*child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    try {
        CMemFile archive(data, static_cast<UINT>(size));
        CFileObject root;
        if (CFolderArchive::Read(archive, root, true) == CFolderArchive::unpackOk)
            CheckNames(root);
    } catch (const CException&) {
    }

    CFileObject tree;
    if (CFolderArchive::ParseTree(data, size, tree)) {
        const std::vector<BYTE> built = CFolderArchive::BuildTree(tree);
        CFileObject again;
        if (!CFolderArchive::ParseTree(built.data(), built.size(), again) ||
            CFolderArchive::BuildTree(again) != built)
            std::abort();
    }
    return 0;
}
