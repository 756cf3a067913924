#include "platform/gui/Cursor.h"

#include <atomic>
#include <map>
#include <memory>

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include "platform/gui/WndInternal.h"

struct SCursorObject {
    QCursor cursor;
    bool standard = false;
    POINT hotSpot;
    std::vector<BYTE> andPlane;
    std::vector<BYTE> xorPlane;
};

namespace {

HCURSOR g_current = nullptr;

struct SStandardCursor {
    std::uintptr_t id;
    Qt::CursorShape shape;
};

constexpr SStandardCursor kStandardCursors[] = {
    {32512, Qt::ArrowCursor},     {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},     {32516, Qt::UpArrowCursor},   {32642, Qt::SizeFDiagCursor},
    {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor},   {32645, Qt::SizeVerCursor},
    {32646, Qt::SizeAllCursor},   {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},      {32651, Qt::WhatsThisCursor},
};

} // namespace

HCURSOR LoadCursor(HINSTANCE, LPCTSTR name) {
    static std::map<std::uintptr_t, std::unique_ptr<SCursorObject>> cursors;
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    std::unique_ptr<SCursorObject>& slot = cursors[id];
    if (slot)
        return slot.get();
    for (const SStandardCursor& standard : kStandardCursors) {
        if (standard.id == id) {
            slot = std::make_unique<SCursorObject>();
            slot->cursor = QCursor(standard.shape);
            slot->standard = true;
            return slot.get();
        }
    }
    cursors.erase(id);
    return nullptr;
}

HCURSOR CreateCursor(HINSTANCE, int hotX, int hotY, int width, int height, const void* andPlane,
                     const void* xorPlane) {
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || !andPlane || !xorPlane)
        return nullptr;
    const int sourceStride = ((width + 15) / 16) * 2;
    const int imageStride = (width + 7) / 8;
    auto* cursor = new SCursorObject;
    cursor->hotSpot = POINT{hotX, hotY};
    const auto* andBytes = static_cast<const BYTE*>(andPlane);
    const auto* xorBytes = static_cast<const BYTE*>(xorPlane);
    const size_t size = static_cast<size_t>(sourceStride) * static_cast<size_t>(height);
    cursor->andPlane.assign(andBytes, andBytes + size);
    cursor->xorPlane.assign(xorBytes, xorBytes + size);
    if (qGuiApp) {
        // The toolkit's planes: mask set where the pixel is opaque, bitmap set for black and for
        // the inverted pixels (which have no mask).
        std::vector<uchar> bitmapBits(static_cast<size_t>(imageStride) * height);
        std::vector<uchar> maskBits(bitmapBits.size());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < imageStride; ++x) {
                const BYTE a = andBytes[y * sourceStride + x];
                const BYTE b = xorBytes[y * sourceStride + x];
                bitmapBits[static_cast<size_t>(y * imageStride + x)] = static_cast<uchar>(~(a ^ b));
                maskBits[static_cast<size_t>(y * imageStride + x)] = static_cast<uchar>(~a);
            }
        }
        const QBitmap bitmap =
            QBitmap::fromData(QSize(width, height), bitmapBits.data(), QImage::Format_Mono);
        const QBitmap mask = QBitmap::fromData(QSize(width, height), maskBits.data(), QImage::Format_Mono);
        cursor->cursor = QCursor(bitmap, mask, hotX, hotY);
    }
    return cursor;
}

BOOL DestroyCursor(HCURSOR cursor) {
    if (!cursor || cursor->standard)
        return FALSE;
    if (g_current == cursor)
        g_current = nullptr;
    delete cursor;
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR old = g_current;
    g_current = cursor;
    if (QWidget* widget = CursorTargetWidget()) {
        if (cursor)
            widget->setCursor(cursor->cursor);
        else
            widget->setCursor(Qt::BlankCursor);
    }
    return old;
}

HCURSOR GetCursor() {
    return g_current;
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point)
        return FALSE;
    if (!qGuiApp || UsesEventPointerPosition()) {
        *point = LastPointerPosition();
        return TRUE;
    }
    const QPoint position = QCursor::pos();
    *point = POINT{position.x(), position.y()};
    return TRUE;
}

bool GetCursorShape(HCURSOR cursor, POINT* hotSpot, std::vector<BYTE>* andPlane,
                    std::vector<BYTE>* xorPlane) {
    if (!cursor || cursor->standard)
        return false;
    if (hotSpot)
        *hotSpot = cursor->hotSpot;
    if (andPlane)
        *andPlane = cursor->andPlane;
    if (xorPlane)
        *xorPlane = cursor->xorPlane;
    return true;
}

const QCursor* GetQtCursor(HCURSOR cursor) {
    return cursor ? &cursor->cursor : nullptr;
}

namespace {

std::atomic<long> g_waitCursorsShown{0};

} // namespace

CWaitCursor::CWaitCursor() {
    ++g_waitCursorsShown;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_shown = true;
    }
}

CWaitCursor::~CWaitCursor() {
    if (m_shown && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

long CWaitCursor::GetShownCount() {
    return g_waitCursorsShown.load();
}
