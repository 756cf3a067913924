#pragma once

// Small pieces the property dialogs share: the main frame's command images, the "System" folder
// beside the program, and the song marked modified after a change that no command records.

#include "platform/core/String.h"

class CImageList;
class CCindelData;

// The main frame's command image list; null without a frame (the buttons then show no picture).
CImageList* PropertyDialogCommandImages();
// path of the program's "System" folder file name.
CString PropertyDialogSystemFile(const char* name);
// For changes that are saved with the song but are no undoable command: the song counts as
// modified until it is saved, so that closing asks to save it.
void MarkSongModifiedWithoutCommand();
