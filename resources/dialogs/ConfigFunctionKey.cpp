// The function-key page: what F1 to F12 enter (step, gate, velocity) for each modifier set.

#include <vector>

#include "platform/gui/Resource.h"
#include "resources/PreferencesPagesIds.h"

namespace {

const char* const kKeyLabels[12] = {
    "F1 :", "F2 :", "F3 :", "F4 :", "F5 :", "F6 :", "F7 :", "F8 :", "F9 :", "F10 :", "F11 :", "F12 :"};

std::vector<SDialogItemTemplate> MakeItems() {
    std::vector<SDialogItemTemplate> items = {
        AutoCheckBox("Use the function key for numerical input(&E)", IDC_FKEY_ENABLE, 7, 7, 316, 10),
        LText("Auxiliary key(&K) :", -1, 7, 23, 70, 10),
        ComboBox(IDC_FKEY_MODIFIER, 80, 21, 90, 80),
        LText("Step", -1, 40, 38, 50, 10),
        LText("Gate", -1, 95, 38, 50, 10),
        LText("Velocity", -1, 150, 38, 50, 10),
    };
    for (int row = 0; row < 12; ++row) {
        const short y = static_cast<short>(50 + row * 15);
        items.push_back(RText(kKeyLabels[row], -1, 7, static_cast<short>(y + 2), 28, 10));
        for (int column = 0; column < 3; ++column)
            items.push_back(
                EditText(FunctionKeyFieldId(row, column), static_cast<short>(40 + column * 55), y, 50, 12));
    }
    items.push_back(LText("The Gate column also accepts T (tie) and L (legato).", -1, 210, 50, 113, 30));
    items.push_back(AutoCheckBox("When using the function key in the Gate column, always change the tone(&S)",
                                 IDC_FKEY_GATE_AT_CURSOR, 7, 234, 316, 10));
    return items;
}

const std::vector<SDialogItemTemplate> kItems = MakeItems();

} // namespace

extern const SDialogTemplate kDialogConfigFunctionKey;
const SDialogTemplate kDialogConfigFunctionKey =
    DialogResource(IDD_CONFIG_FUNCTION_KEY, "", 0, 0, 330, 259, WS_CHILD | DS_CONTROL, kItems.data(),
                   static_cast<int>(kItems.size()));
