// Reads any bytes as "EventListFilter.dat" and as a filter preset's ini section. Neither may
// crash, hang or allocate beyond the 1301 controller ids; what loads must save again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/MessageSink.h"
#include "song/EventListFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CMessageRecorder* messages = new CMessageRecorder;
    (void)messages;
    SetIniFolder(FuzzScratchFolder().c_str());
    const std::string file = FuzzScratchFolder() + "EventListFilter.dat";
    WriteFuzzFile(file, data, size);
    CEventListFilter filter;
    filter.LoadFromFile(file.c_str());
    CWordArray ids;
    filter.GetShownIds(&ids);
    if (ids.GetSize() > CEventListFilter::kControlChangeIdCount)
        std::abort();
    filter.SaveToFile(file.c_str());

    // The same bytes as the preset file's text.
    WriteFuzzFile(FuzzScratchFolder() + "Preset.ini", data, size);
    CIniFile ini("Preset.ini", CIniFile::kUserFolder);
    CEventListFilter preset;
    preset.LoadFromIni(&ini, "P");
    preset.GetShownIds(&ids);
    if (ids.GetSize() > CEventListFilter::kControlChangeIdCount)
        std::abort();
    return 0;
}
