#pragma once

// Small helpers of the instrument-definition tests: a module read from text held in the test,
// the output lines it produced in readable form, and a scratch module folder.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/Module.h"
#include "instruments/XMLParser.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "tests/TestTempFolder.h"

namespace definition_test {

constexpr const char* kFileName = "Test.xml";

// Wraps body into a ModuleData element named "Test".
inline std::string Definition(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<ModuleData Name=\"Test\">\n" + body +
           "\n</ModuleData>\n";
}

// Reads text as the definition file kFileName.
inline std::unique_ptr<CModule> ReadModule(const std::string& text) {
    auto module = std::make_unique<CModule>();
    CXMLParser root;
    EXPECT_TRUE(root.LoadFromMemory(text.data(), static_cast<int>(text.size())))
        << Cp932ToUtf8(CXMLParser::GetErrorText());
    module->ReadDocument(root, kFileName);
    return module;
}

// The recorded lines as UTF-8, each with "!" in front when it carries the warning flag.
inline std::vector<std::string> Lines(const CMessageRecorder& recorder) {
    std::vector<std::string> lines;
    for (const auto& line : recorder.m_lines)
        lines.push_back((line.iconFlags == MB_ICONWARNING ? "!" : "?") + Cp932ToUtf8(line.text));
    return lines;
}

// A warning line as Lines shows it, formatted from a message of the program.
template <class... Arguments> std::string Warning(const char* format, Arguments... arguments) {
    CString text;
    text.Format(format, arguments...);
    return "!" + Cp932ToUtf8(text);
}

// A new folder of its own below the test process's temporary folder, which goes with the process.
inline CString ScratchFolder(const char* name) {
    std::string path = TempPattern((std::string("cindel_instruments_") + name + "_").c_str());
    if (!::mkdtemp(path.data()))
        return CString();
    return FromNativePath(path) + "/";
}

inline void WriteFile(const CString& path, const std::string& bytes) {
    std::FILE* file = std::fopen(ToNativePath(path).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

} // namespace definition_test
