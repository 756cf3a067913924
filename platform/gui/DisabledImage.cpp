#include "platform/gui/DisabledImage.h"

#include <QImage>

#include "platform/gui/Gdi.h"

namespace {

QRgb Opaque(COLORREF color) {
    return qRgba(GetRValue(color), GetGValue(color), GetBValue(color), 255);
}

} // namespace

QImage MakeDisabledImage(const QImage& image) {
    if (image.isNull())
        return QImage();
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    const QRgb highlight = Opaque(GetSysColor(COLOR_BTNHIGHLIGHT));
    const QRgb shadow = Opaque(GetSysColor(COLOR_BTNSHADOW));
    const int width = source.width();
    const int height = source.height();
    for (int pass = 0; pass < 2; ++pass) {
        const int offset = pass == 0 ? 1 : 0;
        const QRgb color = pass == 0 ? highlight : shadow;
        for (int y = 0; y + offset < height; ++y)
            for (int x = 0; x + offset < width; ++x)
                if (qAlpha(source.pixel(x, y)) >= 128)
                    result.setPixel(x + offset, y + offset, color);
    }
    return result;
}
