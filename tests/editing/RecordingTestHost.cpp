#include "tests/editing/RecordingTestHost.h"

#include <gtest/gtest.h>

#include "instruments/XMLParser.h"
#include "platform/core/Charset.h"

void CRecordingTestHost::SetMacros(const std::string& macros) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<ModuleData Name=\"Test\">\n"
                             "<ControlChangeMacroList>\n" +
                             macros + "\n</ControlChangeMacroList>\n</ModuleData>\n";
    m_module = std::make_unique<CModule>();
    CXMLParser root;
    ASSERT_TRUE(root.LoadFromMemory(text.data(), static_cast<int>(text.size())))
        << Cp932ToUtf8(CXMLParser::GetErrorText());
    m_module->ReadDocument(root, "Test.xml");
}
