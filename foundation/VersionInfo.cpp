#include "foundation/VersionInfo.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/core/Charset.h"
#include "platform/core/Paths.h"

namespace {

// The project's version from the top CMakeLists.txt.
#ifndef CINDEL_VERSION
#define CINDEL_VERSION "0.0.0"
#endif
constexpr const char* kProgramVersion = CINDEL_VERSION ".0";

const char* const kValueNames[CVersionInfo::kStringCount] = {
    "CompanyName", "FileDescription", "FileVersion", "InternalName",    "LegalCopyright", "OriginalFileName",
    "ProductName", "ProductVersion",  "Comments",    "LegalTrademarks", "PrivateBuild",   "SpecialBuild",
};

// What this build's executable carries; null for the values it has none of.
const char* const kProgramStrings[CVersionInfo::kStringCount] = {
    nullptr,  "MIDI sequencer", kProgramVersion, "cindel", nullptr, "cindel",
    "cindel", kProgramVersion,  nullptr,         nullptr,  nullptr, nullptr,
};

// The file's canonical path, empty when it does not exist.
std::string CanonicalPath(const CString& fileName) {
    if (fileName.IsEmpty())
        return std::string();
    char resolved[PATH_MAX];
    if (!::realpath(ToNativePath(fileName).c_str(), resolved))
        return std::string();
    return resolved;
}

} // namespace

void CVersionInfo::Load(const CString& fileName) {
    for (CString& text : m_strings)
        text.Empty();
    const std::string path = CanonicalPath(fileName);
    const std::string program = CanonicalPath(GetModuleFileName());
    const bool isProgram = !path.empty() && path == program;
    for (int i = 0; i < kStringCount; ++i)
        m_strings[i] = isProgram && kProgramStrings[i] ? CString(kProgramStrings[i]) : CString("-");
}

CString CVersionInfo::GetValueName(int index) {
    return index >= 0 && index < kStringCount ? CString(kValueNames[index]) : CString();
}

CString GetProgramVersion() {
    return kProgramVersion;
}
