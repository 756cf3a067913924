// The program's menus; a new menu is defined in this folder and listed here.

#include <iterator>

#include "resources/ResourceLists.h"

extern const SMenuTemplate kMenuMain;
extern const SMenuTemplate kMenuPopups;

const SMenuTemplate* const kProgramMenus[] = {
    &kMenuMain,
    &kMenuPopups,
};
const int kProgramMenuCount = static_cast<int>(std::size(kProgramMenus));
