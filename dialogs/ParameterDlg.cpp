#include "dialogs/ParameterDlg.h"

#include <cstdlib>

#include "dialogs/PropertyDialogSupport.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/SongVariables.h"
#include "ui/controls/WindowHelpers.h"

CParameterDlg::CParameterDlg(CWnd* parent) : CDialog(IDD_PARAMETER, parent) {}

CString CParameterDlg::FormatTable(const CParameterMap& table) {
    CString text;
    for (const auto& [name, value] : table.GetAll()) {
        if (!text.IsEmpty())
            text += "\r\n";
        text += FormatText("%s = %f", name.GetString(), static_cast<double>(value));
    }
    return text;
}

void CParameterDlg::ParseTable(const CString& text, CParameterMap* table) {
    table->RemoveAll();
    int start = 0;
    while (start < text.GetLength()) {
        int end = text.Find('\n', start);
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(start, end - start);
        start = end + 1;
        line.Remove('\r');
        line = line.Left(kMaxLineLength);
        const int equals = line.Find('=');
        if (equals < 0)
            continue;
        CString name = line.Left(equals);
        name.Trim();
        if (name.IsEmpty())
            continue;
        // SetValue lower-cases the name, so a later line of the same name in other letters wins.
        table->SetValue(name, static_cast<float>(std::atof(line.Mid(equals + 1).GetString())));
    }
}

BOOL CParameterDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (const CCindelData* song = CCindelAccessor::GetData())
        SetDlgItemText(IDC_PARAMETER_TEXT, FormatTable(*song->GetVariables()));
    LoadTextFileToDlgItem(this, IDC_PARAMETER_HELP, PropertyDialogSystemFile("ParamMap.txt"));
    return TRUE;
}

void CParameterDlg::OnOK() {
    if (CCindelData* song = CCindelAccessor::GetData()) {
        CString text;
        GetDlgItemText(IDC_PARAMETER_TEXT, text);
        const CString before = FormatTable(*song->GetVariables());
        ParseTable(text, song->GetVariables());
        if (FormatTable(*song->GetVariables()) != before)
            MarkSongModifiedWithoutCommand();
    }
    EndDialog(IDOK);
}
