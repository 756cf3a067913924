// The control-change replace dialogs: the single pair with its two trees, the list of pairs,
// the editor of one pair, and the bulk text import.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;
constexpr DWORD kTree =
    TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

const SDialogItemTemplate kSingleItems[] = {
    LText("preset(&S) :  ", -1, 7, 9, 40, 8),
    ComboBox(IDC_PRESET_COMBO, 50, 7, 170, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("S", IDC_PRESET_SAVE, 224, 6, 16, 14),
    PushButton("D", IDC_PRESET_DELETE, 242, 6, 16, 14),
    GroupBox("Configuration", -1, 7, 26, 316, 190),
    LText("Search macro ID(&B) :  ", -1, 14, 40, 80, 8),
    EditText(IDC_CCREPLACE_SEARCH, 96, 38, 40, 12),
    Control("", IDC_CCREPLACE_SEARCH_SPIN, "msctls_updown32", kSpin, 136, 38, 10, 12),
    Control("", IDC_CCREPLACE_SEARCH_TREE, "SysTreeView32", kTree, 14, 54, 148, 140),
    LText("Macro ID after replacement(&A) :  ", -1, 168, 40, 100, 8),
    EditText(IDC_CCREPLACE_AFTER, 268, 38, 40, 12),
    Control("", IDC_CCREPLACE_AFTER_SPIN, "msctls_updown32", kSpin, 308, 38, 10, 12),
    Control("", IDC_CCREPLACE_AFTER_TREE, "SysTreeView32", kTree, 168, 54, 148, 140),
    AutoCheckBox("Correct Gate, Value value(&O)", IDC_CCREPLACE_OFFSET, 14, 200, 150, 10),
    PushButton("Be applicable(&P)", IDC_CCREPLACE_APPLY, 161, 222, 56, 14),
    DefPushButton("OK", IDOK, 219, 222, 50, 14),
    PushButton("Cancel", IDCANCEL, 273, 222, 50, 14),
};

const SDialogItemTemplate kMultiItems[] = {
    LText("preset(&S) :  ", -1, 7, 9, 40, 8),
    ComboBox(IDC_PRESET_COMBO, 50, 7, 170, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("S", IDC_PRESET_SAVE, 224, 6, 16, 14),
    PushButton("D", IDC_PRESET_DELETE, 242, 6, 16, 14),
    GroupBox("Configuration", -1, 7, 26, 316, 170),
    Control("", IDC_CCREPLACE_LIST, "SysListView32", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
            14, 38, 240, 136),
    PushButton("add to(&A)...", IDC_CCREPLACE_ADD, 258, 38, 60, 14),
    PushButton("Edit(&E)...", IDC_CCREPLACE_EDIT, 258, 56, 60, 14),
    PushButton("Delete(&D)", IDC_CCREPLACE_DELETE, 258, 74, 60, 14),
    PushButton("一Add bulk...", IDC_CCREPLACE_BULK, 258, 100, 60, 14),
    AutoCheckBox("Correct Gate and Value(&O)", IDC_CCREPLACE_OFFSET, 14, 180, 150, 10),
    PushButton("Application(&P)", IDC_CCREPLACE_APPLY, 161, 202, 56, 14),
    DefPushButton("OK", IDOK, 219, 202, 50, 14),
    PushButton("Cancel", IDCANCEL, 273, 202, 50, 14),
};

const SDialogItemTemplate kEditItems[] = {
    GroupBox("Configuration", -1, 7, 7, 316, 170),
    LText("Search macro ID(&B) :  ", -1, 14, 21, 80, 8),
    EditText(IDC_CCREPLACE_SEARCH, 96, 19, 40, 12),
    Control("", IDC_CCREPLACE_SEARCH_SPIN, "msctls_updown32", kSpin, 136, 19, 10, 12),
    Control("", IDC_CCREPLACE_SEARCH_TREE, "SysTreeView32", kTree, 14, 35, 148, 136),
    LText("Macro ID after substitution (&A) :  ", -1, 168, 21, 100, 8),
    EditText(IDC_CCREPLACE_AFTER, 268, 19, 40, 12),
    Control("", IDC_CCREPLACE_AFTER_SPIN, "msctls_updown32", kSpin, 308, 19, 10, 12),
    Control("", IDC_CCREPLACE_AFTER_TREE, "SysTreeView32", kTree, 168, 35, 148, 136),
    DefPushButton("OK", IDOK, 219, 183, 50, 14),
    PushButton("Cancel", IDCANCEL, 273, 183, 50, 14),
};

const SDialogItemTemplate kToolItems[] = {
    EditText(IDC_CCREPLACE_BULK_TEXT, 7, 7, 150, 150,
             ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
    EditText(IDC_CCREPLACE_BULK_HELP, 163, 7, 150, 150, ES_MULTILINE | ES_READONLY | WS_BORDER),
    DefPushButton("OK", IDOK, 209, 163, 50, 14),
    PushButton("Cancel", IDCANCEL, 263, 163, 50, 14),
};

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

} // namespace

extern const SDialogTemplate kDialogCCReplace;
const SDialogTemplate kDialogCCReplace = DialogResource(IDD_CC_REPLACE, "Replace control change", 0, 0, 330,
                                                        243, kStyle, kSingleItems, CountOf(kSingleItems));
extern const SDialogTemplate kDialogCCReplaceMulti;
const SDialogTemplate kDialogCCReplaceMulti =
    DialogResource(IDD_CC_REPLACE_MULTI, "Control change substitution (multiple）", 0, 0, 330, 223, kStyle,
                   kMultiItems, CountOf(kMultiItems));
extern const SDialogTemplate kDialogCCReplaceMultiEdit;
const SDialogTemplate kDialogCCReplaceMultiEdit =
    DialogResource(IDD_CC_REPLACE_MULTI_EDIT, "Control change substitution (s) - ", 0, 0, 330, 204, kStyle,
                   kEditItems, CountOf(kEditItems));
extern const SDialogTemplate kDialogCCReplaceMultiTool;
const SDialogTemplate kDialogCCReplaceMultiTool =
    DialogResource(IDD_CC_REPLACE_MULTI_TOOL, "Control change substitution (s) - add all", 0, 0, 320, 184,
                   kStyle, kToolItems, CountOf(kToolItems));
