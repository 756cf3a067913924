// The pages that are not tables of settings and need nothing above this library.

#include <memory>

#include "preferences/ConfigDlg.h"
#include "preferences/ConfigSheetEventList03.h"
#include "preferences/ConfigSheetFunctionKey.h"

// Page 20 is the event colour page, 14 the function keys; the MIDI-OUT, shortcut-key, mouse and
// popup-menu pages are registered by the frame (CConfigDlg::RegisterPage).
std::unique_ptr<CConfigSheet> CreateConfigSpecialPage(int number) {
    if (number == 20)
        return std::make_unique<CConfigSheetEventList03>();
    if (number == 14)
        return std::make_unique<CConfigSheetFunctionKey>(CEventListFunctionKey::GetInstance());
    return nullptr;
}
