// Feeds any bytes to the definition-file reader: the XML parse, a walk over every node with the
// queries the definition readers make, the whole definition read, the macro queries and the new
// song built from the default data.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "instruments/DefaultData.h"
#include "instruments/Module.h"
#include "instruments/XMLParser.h"
#include "platform/core/MessageSink.h"
#include "song/CindelData.h"

namespace {

// Output lines would otherwise pile up in the start-up list for the whole run.
class CDiscardingSink : public IOutputLineSink, public IMessageBoxSink {
public:
    void OutputLine(UINT, const CString&) override {}
    int ShowMessageBox(const CString& text, UINT type) override {
        (void)text;
        return DefaultButtonOf(type);
    }
};

// The content of an element holds its whole subtree, so only leaves are read as text: the
// readers of the definition ask for the text of leaf elements (memos, data strings) only.
size_t Walk(const CXMLParser& node, int depth) {
    size_t total = node.GetName().GetLength();
    if (node.GetChildren().empty())
        total += node.GetChildText(nullptr, "").GetLength();
    total +=
        node.GetAttribute("name", "").GetLength() + static_cast<size_t>(node.GetAttributeInt("id", 0) & 1);
    total += static_cast<size_t>(node.GetLine() & 1);
    for (const auto& child : node.GetChildren())
        total += Walk(*child, depth + 1);
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CDiscardingSink sink;
    SetOutputLineSink(&sink);
    SetMessageBoxSink(&sink);
    if (size > static_cast<size_t>(CXMLParser::kMaxDocumentBytes))
        return 0;

    CXMLParser root;
    const bool parsed = root.LoadFromMemory(data, static_cast<int>(size)) != FALSE;
    volatile size_t sum = Walk(root, 0);
    (void)sum;
    if (!parsed)
        return 0;

    CModule module;
    if (!module.ReadDocument(root, "Fuzz.xml"))
        return 0;
    module.GetPitchBendMacroId();
    module.GetChannelPressureMacroId();
    module.GetPolyKeyPressureMacroId();
    module.GetPitchBendRangeMacroId();
    module.GetMasterVolumeMacroId();
    int first = 0;
    int last = 0;
    module.GetSyncMacroIdRange(&first, &last);
    module.FindTemplateById(0);
    module.FindFolderById(0);
    module.m_instrumentList.FindVoiceName(1, 0, 0, true);
    if (const CDefaultData* defaults = module.GetDefaultData(); defaults && !defaults->IsNotDefined()) {
        std::unique_ptr<CCindelData> song = defaults->CreateSong(&module);
        (void)song;
    }
    return 0;
}
