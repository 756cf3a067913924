// Reads any bytes as "FunctionKey.dat". The read may not crash or hang, takes the table only
// from a chunk of its exact size, and what loads must save and load back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/HostServices.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/MessageSink.h"
#include "song/EventListFunctionKey.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CMessageRecorder* messages = new CMessageRecorder;
    (void)messages;
    SetIniFolder(FuzzScratchFolder().c_str());
    const std::string file = FuzzScratchFolder() + "FunctionKey.dat";
    WriteFuzzFile(file, data, size);
    CEventListFunctionKey keys;
    keys.LoadQuietly(file.c_str());
    CString error;
    if (!keys.SaveToFile(file.c_str(), &error))
        return 0;
    CEventListFunctionKey again;
    again.LoadQuietly(file.c_str());
    if (std::memcmp(keys.GetTable(), again.GetTable(), sizeof(int) * CEventListFunctionKey::kTableSize) !=
            0 ||
        keys.m_enabled != again.m_enabled || keys.m_gateOnlyAtCursor != again.m_gateOnlyAtCursor)
        std::abort();
    return 0;
}
