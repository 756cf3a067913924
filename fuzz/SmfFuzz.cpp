// Imports any bytes as a Standard MIDI File with a definition that has macros for pitch bend,
// both pressures, an offset controller, an RPN and a system-exclusive message on every port.
// The import may refuse or report, but never crash, hang or grow without bound. A song that
// imports is written in both formats; each written file must import again, and a file written
// from such a song must come out the same when it goes round once more. The matching steps of
// the controller-macro restore run over the imported events too (the restore itself pauses a
// millisecond per event, which no fuzzer can afford).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "instruments/Module.h"
#include "instruments/XMLParser.h"
#include "midi/EventControlChange.h"
#include "midi/RestoreControlChangeMacro.h"
#include "midi/SmfSerializer.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"

namespace {

const char kDefinition[] = R"(<?xml version="1.0" encoding="Shift_JIS"?>
<ModuleData Name="Fuzz">
<ControlChangeMacroList>
<ccm id="10" name="Pan"><value min="-64" max="63" offset="64"/><data>@CC 10 #VL</data></ccm>
<ccm id="1000" name="Bend"><value min="-8192" max="8191" offset="8192"/><data>@PB #VH #VL</data></ccm>
<ccm id="1001" name="Pressure"><value/><data>@CP #VL</data></ccm>
<ccm id="1002" name="Key Pressure"><value/><gate/><data>@PKP #GL #VL</data></ccm>
<ccm id="1010" name="Range"><value min="0" max="24"/><data>@RPN 0 0 #VL #NONE</data></ccm>
<ccm id="1100" name="Reset"><data>@SYSEX F0H 7EH 7FH 09H 01H F7H</data></ccm>
<ccm id="1101" name="Level"><value min="0" max="127"/><gate min="1" max="16"/><data>@SYSEX F0H 41H [ 40H #GL #VL ] F7H</data></ccm>
<ccm id="1102" name="Wide"><value min="0" max="16383"/><data>@SYSEX F0H 7FH #VL #VH F7H @CC 20 #VF1</data></ccm>
<ccm id="1103" name="Fine"><value min="-8192" max="8191" offset="8192"/><data>@NRPN 1 8 #VH #VL</data></ccm>
</ControlChangeMacroList>
</ModuleData>
)";

class CFuzzHost : public ICindelHost {
public:
    CFuzzHost() {
        CXMLParser root;
        if (root.LoadFromMemory(kDefinition, static_cast<int>(sizeof(kDefinition) - 1)))
            m_module.ReadDocument(root, "Fuzz.xml");
    }
    CModule* GetPortModule(int) override { return &m_module; }

    CModule m_module;
};

// What the restore does at each event, without changing the song.
void MatchMacros(CCindelData& song, const CModule& module) {
    using CRestore = CRestoreControlChangeMacro;
    std::vector<std::unique_ptr<CRestore::SCCMCheck>> checks(CRestore::kLastMacroId + 1);
    for (int id = CRestore::kFirstMacroId; id <= CRestore::kLastMacroId; ++id)
        if (const CControlChangeMacro* macro = module.GetMacro(id))
            checks[static_cast<size_t>(id)] = CRestore::BuildCheck(*macro);
    for (int t = 1; t < song.GetTrackCount(); ++t) {
        const CTrack* track = song.GetTrack(t);
        for (int index = 0; index < track->GetEventCount() && index < 2000; ++index) {
            int bestLength = 0;
            for (int id = CRestore::kFirstMacroId; id <= CRestore::kLastMacroId; ++id) {
                const CControlChangeMacro* macro = module.GetMacro(id);
                int value = 0, gate = 0, length = 0;
                if (macro &&
                    CRestore::MatchCheck(checks[static_cast<size_t>(id)].get(), *macro, module, *track, index,
                                         bestLength, &value, &gate) &&
                    CRestore::BuildCandidate(song, t, index, *macro, module, value, gate, &length))
                    bestLength = length;
            }
        }
    }
}

std::vector<BYTE> Write(CCindelData& song, int format) {
    CMemFile memory;
    CSerializerSMF serializer;
    if (format == 0)
        serializer.WriteSmfFormat0(&song, memory);
    else
        serializer.WriteSmfFormat1(&song, memory);
    return memory.Detach();
}

std::unique_ptr<CCindelData> Read(const std::vector<BYTE>& bytes) {
    auto song = std::make_unique<CCindelData>();
    CMemFile memory(bytes.data(), static_cast<UINT>(bytes.size()));
    CSerializerSMF serializer;
    if (!serializer.ReadSmf(song.get(), memory, "written.mid"))
        return nullptr;
    return song;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CMessageRecorder* messages = new CMessageRecorder;
    static CFuzzHost* host = [] {
        auto* made = new CFuzzHost;
        CCindelAccessor::SetHost(made);
        return made;
    }();

    CCindelData song;
    CMemFile file(data, static_cast<UINT>(size));
    CSerializerSMF serializer;
    bool read = false;
    try {
        read = serializer.ReadSmf(&song, file, "fuzz.mid");
    } catch (const CException&) {
    }
    if (read) {
        MatchMacros(song, host->m_module);
        for (const int format : {1, 0}) {
            const std::vector<BYTE> first = Write(song, format);
            // What the writer produced is a whole file: reading it never throws or refuses.
            std::unique_ptr<CCindelData> again = Read(first);
            if (!again)
                std::abort();
            const std::vector<BYTE> second = Write(*again, format);
            std::unique_ptr<CCindelData> third = Read(second);
            if (!third || Write(*third, format) != second)
                std::abort();
        }
    }
    messages->Clear();
    return 0;
}
