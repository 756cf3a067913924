#include "ui/controls/BmpDC.h"

CBmpDC::CBmpDC(CBitmap* bitmap) {
    CreateCompatibleDC(nullptr);
    if (bitmap && bitmap->GetSafeHandle())
        m_previous = ::SelectObject(m_hDC, bitmap->GetSafeHandle());
}

CBmpDC::CBmpDC(HBITMAP bitmap) {
    CreateCompatibleDC(nullptr);
    if (bitmap) {
        m_ownBitmap = std::make_unique<CBitmap>();
        m_ownBitmap->Attach(bitmap);
        m_previous = ::SelectObject(m_hDC, bitmap);
    }
}

CBmpDC::~CBmpDC() {
    if (m_previous)
        ::SelectObject(m_hDC, m_previous);
    if (m_ownBitmap)
        m_ownBitmap->Detach();
    DeleteDC();
}
