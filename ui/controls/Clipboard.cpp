#include "ui/controls/Clipboard.h"

CClipboard::CClipboard(CWnd* owner) : m_owner(owner) {}

CClipboard::~CClipboard() {
    Close();
}

BOOL CClipboard::Open() {
    if (m_open)
        return TRUE;
    IClipboardHost* host = GetClipboardHost();
    m_open = host && host->Open() ? 1 : 0;
    return m_open;
}

void CClipboard::Close() {
    if (!m_open)
        return;
    m_open = 0;
    if (IClipboardHost* host = GetClipboardHost())
        host->Close();
}

BOOL CClipboard::Empty() {
    IClipboardHost* host = GetClipboardHost();
    return m_open && host && host->Empty() ? TRUE : FALSE;
}

HGLOBAL CClipboard::SetData(UINT format, HGLOBAL block) {
    IClipboardHost* host = GetClipboardHost();
    if (!m_open || !host || !block)
        return nullptr;
    return host->SetData(format, block) ? block : nullptr;
}

HGLOBAL CClipboard::GetData(UINT format) {
    IClipboardHost* host = GetClipboardHost();
    if (!m_open || !host)
        return nullptr;
    return host->GetData(format);
}
