// Every resource of the program. A new template is defined in its folder and listed here.

#include <iterator>

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

extern const SDialogTemplate kDialogInputOneText;

namespace {

const SDialogTemplate* const kDialogs[] = {
    &kDialogInputOneText,
};

const SStringTemplate kStrings[] = {
    {ID_INDICATOR_POSITION, "Meas : Tick "},
    {ID_INDICATOR_VALUE, "C 4                "},
    {ID_INDICATOR_SELECTION, "Choice"},
};

} // namespace

const SResourceTable& ProgramResources() {
    static const SResourceTable table{kDialogs, static_cast<int>(std::size(kDialogs)), nullptr, 0,
                                      kStrings, static_cast<int>(std::size(kStrings))};
    return table;
}
