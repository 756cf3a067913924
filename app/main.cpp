// Start-up of the program. The window application arrives with the application shell; until
// then the program checks its folder structure and reports what it would open.

#include <cstdio>

#include "platform/core/Charset.h"
#include "platform/core/Paths.h"

int main(int argc, char** argv) {
    CString folder = GetModuleFileName();
    PathRemoveFileSpec(folder);
    PathAddBackslash(folder);
    if (!PathIsDirectory(folder + "System")) {
        std::fprintf(stderr, "%s\n", Cp932ToUtf8("フォルダ構造が異常です。").c_str());
        return 1;
    }
    std::printf("cindel: %s\n", argc > 1 ? argv[1] : "(no file)");
    return 0;
}
