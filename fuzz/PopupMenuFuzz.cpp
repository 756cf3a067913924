// Reads any bytes as a customisable popup-menu file: the reader may only give a layout or throw
// a file exception, never crash, hang or nest deeper than allowed; a layout read back from its
// own file is equal to it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/FileUtility.h"
#include "platform/core/File.h"
#include "ui/frame/PopupMenuData.h"

namespace {

std::unique_ptr<CPopupMenuData::MenuItemList> ReadBytes(const std::uint8_t* data, std::size_t size) {
    CMemFile memory(data, static_cast<UINT>(size));
    CFileUtility file;
    file.Attach(&memory, false);
    try {
        return CPopupMenuData::ReadContents(file);
    } catch (const CException&) {
        return nullptr;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::unique_ptr<CPopupMenuData::MenuItemList> items = ReadBytes(data, size);
    if (!items)
        return 0;
    if (items->GetNesting() > CPopupMenuData::kMaxNesting)
        std::abort();
    const std::vector<BYTE> written = CPopupMenuData::Serialize(*items);
    const std::unique_ptr<CPopupMenuData::MenuItemList> again = ReadBytes(written.data(), written.size());
    if (!again || !(*again == *items))
        std::abort();
    return 0;
}
