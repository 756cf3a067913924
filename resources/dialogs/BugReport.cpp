// The problem report: a read-only template with the program's and the system's facts, to be
// filled in and copied into a report.

#include "platform/gui/Resource.h"
#include "resources/PreferencesResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("If you find a problem, please fill in the symptoms and reproduction procedure in the following "
          "template, please report to the defect report bulletin board",
          -1, 7, 7, 306, 18),
    EditText(IDC_BUG_REPORT_TEXT, 7, 28, 306, 190,
             ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL),
    PushButton("copy(&C)", IDC_BUG_REPORT_COPY, 7, 224, 60, 14),
    DefPushButton("Close", IDCANCEL, 253, 224, 60, 14),
};

} // namespace

extern const SDialogTemplate kDialogBugReport;
const SDialogTemplate kDialogBugReport =
    DialogResource(IDD_BUG_REPORT, "Bug report template", 0, 0, 320, 245,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, kItems, CountOf(kItems));
