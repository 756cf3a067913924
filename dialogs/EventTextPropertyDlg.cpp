#include "dialogs/EventTextPropertyDlg.h"

#include "resources/ResourceIds.h"
#include "song/EventText.h"

CEventTextPropertyDlg::CEventTextPropertyDlg(int eventIndex, int track, const CString& caption,
                                             const CString& label, CWnd* parent)
    : CDialog(IDD_EVENT_TEXT_PROPERTY, parent), m_eventIndex(eventIndex), m_track(track), m_caption(caption),
      m_label(label) {
    if (m_eventIndex != -1) {
        if (const auto* text = dynamic_cast<const CEventText*>(GetTrackEvent(m_track, m_eventIndex)))
            m_text = text->GetText();
    }
}

void CEventTextPropertyDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_EVENT_TEXT, m_text);
}

BOOL CEventTextPropertyDlg::OnInitDialog() {
    SetWindowText(m_caption);
    SetDlgItemText(IDC_EVENT_TEXT_LABEL, m_label);
    return CDialog::OnInitDialog();
}

void CEventTextPropertyDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_eventIndex != -1) {
        const auto* text = dynamic_cast<const CEventText*>(GetTrackEvent(m_track, m_eventIndex));
        // Bytes compared as they stand: an unchanged text makes no undo step.
        if (text && text->GetText() != m_text) {
            std::unique_ptr<CEventBase> clone = text->Clone();
            static_cast<CEventText*>(clone.get())->SetText(m_text);
            ExecuteCommand(CreatePropertyCommand(std::move(clone), m_eventIndex, m_track), true, true);
        }
    }
    EndDialog(IDOK);
}
