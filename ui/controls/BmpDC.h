#pragma once

// A memory device context with a bitmap selected for the time of one drawing or blit.

#include <cstddef>
#include <memory>

#include "platform/gui/DC.h"

class CBmpDC : public CDC {
public:
    // Selects bitmap (nothing for null) into a new memory device context.
    explicit CBmpDC(CBitmap* bitmap);
    // The same for a handle; the bitmap itself is never deleted.
    explicit CBmpDC(HBITMAP bitmap);
    explicit CBmpDC(std::nullptr_t) : CBmpDC(static_cast<CBitmap*>(nullptr)) {}
    ~CBmpDC() override;

private:
    HGDIOBJ m_previous = nullptr;
    std::unique_ptr<CBitmap> m_ownBitmap;
};
