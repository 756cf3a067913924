// The instrument-definition information: the registered files, the chosen one's facts, its
// macros by id and its value tables.

#include "platform/gui/Resource.h"
#include "resources/PreferencesResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    GroupBox("Basic information", -1, 7, 7, 386, 122),
    LText("List of sound source definition files(&L) :", -1, 14, 19, 120, 9),
    ListBox(IDC_MODULE_INFO_FILES, 14, 30, 120, 92),
    LText("Sound source name :", IDC_MODULE_INFO_NAME, 142, 30, 244, 9, SS_NOPREFIX),
    LText("File creator :", IDC_MODULE_INFO_CREATOR, 142, 43, 244, 9, SS_NOPREFIX),
    LText("File version :", IDC_MODULE_INFO_VERSION, 142, 56, 244, 9, SS_NOPREFIX),
    LText("website :", IDC_MODULE_INFO_WEBSITE, 142, 69, 244, 9, SS_NOPREFIX),
    LText("File Path :", IDC_MODULE_INFO_PATH, 142, 82, 244, 18, SS_NOPREFIX),
    PushButton("Open with associated application", IDC_MODULE_INFO_OPEN, 142, 106, 120, 14),
    PushButton("Open in Notepad", IDC_MODULE_INFO_OPEN_TEXT, 266, 106, 120, 14),
    LText("Control change list in order of ID macro list(&M) :", -1, 7, 136, 190, 9),
    ListBox(IDC_MODULE_INFO_MACROS, 7, 147, 190, 150),
    LText("Table list(&T) :", -1, 203, 136, 190, 9),
    ComboBox(IDC_MODULE_INFO_TABLES, 203, 147, 190, 120),
    ListBox(IDC_MODULE_INFO_VALUES, 203, 165, 190, 132),
    DefPushButton("OK", IDOK, 343, 303, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogModuleFileInfo;
const SDialogTemplate kDialogModuleFileInfo =
    DialogResource(IDD_MODULE_FILE_INFO, "Sound source definition file information", 0, 0, 400, 324,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, kItems, CountOf(kItems));
