// The program's icons, as pictures in the XPM form (a header row, one row per colour, then the
// pixels).

#include "resources/ResourceIds.h"
#include "resources/ResourceLists.h"

namespace {

// The application icon: two beamed eighth notes on a blue tile.
const char* const kApplicationIcon[] = {
    "32 32 5 1",
    "  c None",
    "k c #14325C",
    "b c #1F4E8C",
    "l c #3A7BD5",
    "w c #FFFFFF",
    "                                ",
    "       kkkkkkkkkkkkkkkkkk       ",
    "    kkkllllllllllllllllllkkk    ",
    "   kllllllllllllllllllllllllk   ",
    "  kllllllllllllllllllllllllllk  ",
    "  kllllllllllllllllllllllllllk  ",
    "  klllllllllllllllllllwwwwlllk  ",
    " klllllllllllllllwwwwwwwwwllllk ",
    " klllllllllllwwwwwwwwwwwwwllllk ",
    " klllllllllllwwwwwwwwwllwwllllk ",
    " klllllllllllwwwwlllllllwwllllk ",
    " klllllllllllwwlllllllllwwllllk ",
    " klllllllllllwwlllllllllwwllllk ",
    " klllllllllllwwlllllllllwwllllk ",
    " klllllllllllwwlllllllllwwllllk ",
    " klllllllllllwwlllllllllwwllllk ",
    " kbbbbbbbbbbbwwbbbbbbbbbwwbbbbk ",
    " kbbbbbbbbbbbwwbbbbbbbbbwwbbbbk ",
    " kbbbbbbbbbbbwwbbbbbbwwbwwbbbbk ",
    " kbbbbbbbbbbbwwbbbbwwwwwwwbbbbk ",
    " kbbbbbbbbwwbwwbbbwwwwwwwwbbbbk ",
    " kbbbbbbwwwwwwwbbbwwwwwwwwbbbbk ",
    " kbbbbbwwwwwwwwbbbbwwwwwwbbbbbk ",
    " kbbbbbwwwwwwwwbbbbbbwwbbbbbbbk ",
    " kbbbbbbwwwwwwbbbbbbbbbbbbbbbbk ",
    "  kbbbbbbbwwbbbbbbbbbbbbbbbbbk  ",
    "  kbbbbbbbbbbbbbbbbbbbbbbbbbbk  ",
    "  kbbbbbbbbbbbbbbbbbbbbbbbbbbk  ",
    "   kbbbbbbbbbbbbbbbbbbbbbbbbk   ",
    "    kkkbbbbbbbbbbbbbbbbbbkkk    ",
    "       kkkkkkkkkkkkkkkkkk       ",
    "                                ",
};

} // namespace

const SIconTemplate kProgramIcons[] = {
    {IDR_MAINFRAME_ICON, kApplicationIcon,
     static_cast<int>(sizeof(kApplicationIcon) / sizeof(kApplicationIcon[0]))},
};
const int kProgramIconCount = static_cast<int>(sizeof(kProgramIcons) / sizeof(kProgramIcons[0]));
