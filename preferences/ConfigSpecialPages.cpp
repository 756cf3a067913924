// The pages that are not tables of settings and need nothing above this library.

#include <memory>

#include "preferences/ConfigDlg.h"
#include "preferences/ConfigSheetEventColors.h"

// Page 20 is the event colour page; the MIDI-OUT, shortcut-key, mouse and popup-menu pages are
// registered by the frame (CConfigDlg::RegisterPage). The function-key page is not built yet:
// its tree entry shows no page.
std::unique_ptr<CConfigSheet> CreateConfigSpecialPage(int number) {
    if (number == 20)
        return std::make_unique<CConfigSheetEventColors>();
    return nullptr;
}
