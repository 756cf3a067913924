#pragma once

// The lists of the program's resources, one per kind, each defined by its folder's list file.

#include "platform/gui/Resource.h"

extern const SDialogTemplate* const kProgramDialogs[];
extern const int kProgramDialogCount;
extern const SMenuTemplate* const kProgramMenus[];
extern const int kProgramMenuCount;
extern const SStringTemplate kProgramStrings[];
extern const int kProgramStringCount;
extern const SIconTemplate kProgramIcons[];
extern const int kProgramIconCount;
