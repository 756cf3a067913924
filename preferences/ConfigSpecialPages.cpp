// The pages that are not tables of settings.

#include <memory>

#include "preferences/ConfigDlg.h"

// The MIDI-OUT, shortcut-key, mouse, popup-menu, function-key and event-colour pages are not
// built yet: their tree entries show no page.
std::unique_ptr<CConfigSheet> CreateConfigSpecialPage(int) {
    return nullptr;
}
