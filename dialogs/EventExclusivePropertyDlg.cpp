#include "dialogs/EventExclusivePropertyDlg.h"

#include <unistd.h>

#include <cstdlib>

#include "dialogs/PropertyDialogSupport.h"
#include "midi/EventExclusive.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Shell.h"
#include "resources/ResourceIds.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr int kTestImage = 75;
constexpr int kCalculateImage = 40;
constexpr const char* kDataKey = "Data";
constexpr const char* kLabelKey = "Label";
constexpr const char* const kCalculators[] = {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk",
                                              "xcalc"};

CString DialogText(CWnd* dialog, int id) {
    CString text;
    dialog->GetDlgItemText(id, text);
    return text;
}

} // namespace

CEventExclusivePropertyDlg::CEventExclusivePropertyDlg(int eventIndex, CWnd* parent)
    : CDialog(IDD_EVENT_EXCLUSIVE_PROPERTY, parent), m_eventIndex(eventIndex),
      m_file("Dialog\\EventExclusiveProperty.ini", CIniFile::kUserFolder) {}

CEventExclusivePropertyDlg::~CEventExclusivePropertyDlg() = default;

CString CEventExclusivePropertyDlg::FindCalculator() {
    const char* path = std::getenv("PATH");
    if (!path)
        return CString();
    const CString folders(path);
    for (const char* name : kCalculators) {
        int start = 0;
        while (start <= folders.GetLength()) {
            int end = folders.Find(':', start);
            if (end < 0)
                end = folders.GetLength();
            CString folder = folders.Mid(start, end - start);
            start = end + 1;
            if (folder.IsEmpty())
                continue;
            const CString candidate = folder + "/" + name;
            if (::access(candidate.GetString(), X_OK) == 0)
                return candidate;
        }
    }
    return CString();
}

std::unique_ptr<CEventExclusive>
CEventExclusivePropertyDlg::BuildEditedEvent(int eventIndex, const CString& dataText, const CString& label) {
    const auto* event = dynamic_cast<const CEventExclusive*>(GetCurrentTrackEvent(eventIndex));
    if (!event)
        return nullptr;
    std::unique_ptr<CEventBase> clone = event->Clone();
    auto* exclusive = static_cast<CEventExclusive*>(clone.get());
    if (!exclusive->SetDataText(dataText, nullptr))
        return nullptr;
    exclusive->SetLabel(label);
    clone.release();
    return std::unique_ptr<CEventExclusive>(exclusive);
}

bool CEventExclusivePropertyDlg::ApplyText(int eventIndex, const CString& dataText, const CString& label) {
    std::unique_ptr<CEventExclusive> event = BuildEditedEvent(eventIndex, dataText, label);
    if (!event)
        return false;
    SendEvent(event.get());
    ExecuteCommand(CreatePropertyCommand(std::move(event), eventIndex, -1), true, true);
    return true;
}

BOOL CEventExclusivePropertyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPresets(this, &m_file);
    m_test.SubclassWithImage(this, IDC_EXCLUSIVE_TEST, PropertyDialogCommandImages(), kTestImage);
    m_calculate.SubclassWithImage(this, IDC_EXCLUSIVE_CALCULATE, PropertyDialogCommandImages(),
                                  kCalculateImage);
    m_calculator = FindCalculator();
    m_calculate.EnableWindow(m_calculator.IsEmpty() ? FALSE : TRUE);
    LoadTextFileToDlgItem(this, IDC_EXCLUSIVE_HELP, PropertyDialogSystemFile("exclusive.txt"));
    if (auto* data = dynamic_cast<CEdit*>(GetDlgItem(IDC_EXCLUSIVE_DATA)))
        LimitEditText(data, kDataLimit);
    if (const auto* event = dynamic_cast<const CEventExclusive*>(GetCurrentTrackEvent(m_eventIndex))) {
        SetDlgItemText(IDC_EXCLUSIVE_DATA, event->GetDataText());
        SetDlgItemText(IDC_EXCLUSIVE_LABEL, event->GetLabel());
    }
    return TRUE;
}

LRESULT CEventExclusivePropertyDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandlePresetCommand(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CEventExclusivePropertyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_EXCLUSIVE_TEST) {
        // Heard, not stored.
        if (std::unique_ptr<CEventExclusive> event = BuildEditedEvent(
                m_eventIndex, DialogText(this, IDC_EXCLUSIVE_DATA), DialogText(this, IDC_EXCLUSIVE_LABEL)))
            SendEvent(event.get());
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_EXCLUSIVE_CALCULATE) {
        if (!m_calculator.IsEmpty())
            StartProgram(m_calculator, CStringArray());
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CEventExclusivePropertyDlg::PreTranslateMessage(MSG* message) {
    if (HandleFunctionKeyFocus(message, this, IDC_EXCLUSIVE_DATA, IDC_EXCLUSIVE_LABEL, 0, 0))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}

void CEventExclusivePropertyDlg::OnOK() {
    if (ApplyText(m_eventIndex, DialogText(this, IDC_EXCLUSIVE_DATA), DialogText(this, IDC_EXCLUSIVE_LABEL)))
        EndDialog(IDOK);
}

void CEventExclusivePropertyDlg::SavePreset(LPCTSTR section) {
    // The data may hold several lines: they are stored with the settings files' line-break
    // convention, so a preset always stays one value and reads back whole.
    m_file.WriteString(section, kDataKey, DialogText(this, IDC_EXCLUSIVE_DATA), true);
    m_file.WriteString(section, kLabelKey, DialogText(this, IDC_EXCLUSIVE_LABEL), true);
}

void CEventExclusivePropertyDlg::LoadPreset(LPCTSTR section) {
    SetDlgItemText(IDC_EXCLUSIVE_DATA, m_file.GetString(section, kDataKey, "", true));
    SetDlgItemText(IDC_EXCLUSIVE_LABEL, m_file.GetString(section, kLabelKey, "", true));
}
