#include "dialogs/TimeStretchDlg.h"

#include <cmath>
#include <cstdlib>

#include "editing/CommandTransform.h"
#include "editing/Selection.h"
#include "platform/core/Collections.h"
#include "platform/core/MessageSink.h"
#include "resources/EditDialogIds.h"

namespace {

CString FormatFactor(double factor) {
    CString text;
    text.Format("%lf", factor);
    return text;
}

double ParseFactor(const CString& text) {
    const double value = std::strtod(text.GetString(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

CTimeStretchDlg::CTimeStretchDlg(CWnd* parent) : CDialog(IDD_TIME_STRETCH, parent) {}

bool CTimeStretchDlg::GetRange(int* from, int* to) {
    CSelection* selection = GetSelection();
    CUIntArray tracks;
    return selection && selection->GetTracksAndRange(&tracks, from, to);
}

BOOL CTimeStretchDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPreviewButton(this);
    m_factor.SubclassDlgItem(IDC_TIME_STRETCH_FACTOR, this);
    m_length.SubclassDlgItem(IDC_TIME_STRETCH_LENGTH, this);
    m_current.SubclassDlgItem(IDC_TIME_STRETCH_CURRENT, this);
    int from = 0;
    int to = 0;
    if (GetRange(&from, &to)) {
        m_current.SetLength(from, to - from);
        m_length.SetLength(from, to - from);
        m_factor.SetTextQuiet(FormatFactor(1.0));
    }
    return TRUE;
}

void CTimeStretchDlg::OnLengthChanged() {
    int from = 0;
    int to = 0;
    if (!GetRange(&from, &to) || to <= from)
        return;
    const int length = m_length.GetLength(from);
    if (length > 0)
        m_factor.SetTextQuiet(FormatFactor(static_cast<double>(length) / (to - from)));
}

void CTimeStretchDlg::OnFactorChanged() {
    int from = 0;
    int to = 0;
    if (!GetRange(&from, &to))
        return;
    const double length = ParseFactor(m_factor.GetText()) * (to - from);
    // Lengths beyond the tick range are shown as the longest one.
    const int ticks = length >= 2147483647.0    ? 2147483647
                      : length <= -2147483647.0 ? -2147483647
                                                : static_cast<int>(length);
    m_length.SetLength(from, ticks);
}

CCommand* CTimeStretchDlg::BuildCommand() {
    const double factor = ParseFactor(m_factor.GetText());
    int from = 0;
    int to = 0;
    if (factor > 0 && GetRange(&from, &to))
        return new CCommandEventTimeStretch(from, factor);
    AfxMessageBox("新しい長さを設定してください。", MB_OK);
    return nullptr;
}

BOOL CTimeStretchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_TIME_STRETCH_LENGTH:
        if (code == EN_CHANGE && m_length.IsReady())
            OnLengthChanged();
        return TRUE;
    case IDC_TIME_STRETCH_FACTOR:
        if (code == EN_CHANGE && m_factor.IsReady())
            OnFactorChanged();
        return TRUE;
    case IDC_PREVIEW_AUDITION:
        if (code == BN_CLICKED) {
            if (CCommand* command = BuildCommand())
                Preview(command, true);
        }
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CTimeStretchDlg::OnOK() {
    EndPreview(true);
    CCommand* command = BuildCommand();
    if (!command)
        return;
    ExecuteCommand(command, true, true);
    CDialog::OnOK();
}

void CTimeStretchDlg::OnCancel() {
    EndPreview(true);
    CDialog::OnCancel();
}

LRESULT CTimeStretchDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (PreWindowProc(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CTimeStretchDlg::PreTranslateMessage(MSG* message) {
    if (CCommandPreviewDlg::PreTranslateMessage(message))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}
