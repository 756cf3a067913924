// Reads any bytes as "EventListFilter.dat" and as a filter preset's ini section. Neither may
// crash, hang or allocate beyond the 1301 controller ids; what loads must save again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "platform/core/MessageSink.h"
#include "song/EventListFilter.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/cindel-fuzz-filter-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        return std::string(made ? made : "/tmp") + "/";
    }();
    return folder;
}

void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CMessageRecorder* messages = new CMessageRecorder;
    (void)messages;
    SetIniFolder(Folder().c_str());
    const std::string file = Folder() + "EventListFilter.dat";
    Write(file, data, size);
    CEventListFilter filter;
    filter.LoadFromFile(file.c_str());
    CWordArray ids;
    filter.GetShownIds(&ids);
    if (ids.GetSize() > CEventListFilter::kControlChangeIdCount)
        std::abort();
    filter.SaveToFile(file.c_str());

    // The same bytes as the preset file's text.
    Write(Folder() + "Preset.ini", data, size);
    CIniFile ini("Preset.ini", CIniFile::kUserFolder);
    CEventListFilter preset;
    preset.LoadFromIni(&ini, "P");
    preset.GetShownIds(&ids);
    if (ids.GetSize() > CEventListFilter::kControlChangeIdCount)
        std::abort();
    return 0;
}
