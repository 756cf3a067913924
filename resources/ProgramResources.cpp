// Every resource of the program. Each kind of resource has a folder of its own whose list file
// names its tables: dialogs/DialogList.cpp, menus/MenuList.cpp, strings/StringTable.cpp and
// icons/ProgramIcons.cpp.

#include "platform/gui/Resource.h"
#include "resources/ResourceLists.h"

const SResourceTable& ProgramResources() {
    static const SResourceTable table{kProgramDialogs, kProgramDialogCount, kProgramMenus, kProgramMenuCount,
                                      kProgramStrings, kProgramStringCount, kProgramIcons, kProgramIconCount};
    return table;
}
