#include "platform/gui/FontEnum.h"

#include <cstring>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

#include "platform/gui/ControlWidget.h"
#include "platform/gui/GdiInternal.h"

int EnumFonts(HDC, LPCTSTR face, FONTENUMPROC proc, LPARAM data) {
    if (!proc)
        return 0;
    const bool all = !face || !*face;
    const QString wanted = all ? QString() : ToQString(face);
    int answer = 0;
    for (const QString& family : QFontDatabase::families()) {
        if (!all && family.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const CString name = FromQString(family);
        if (name.IsEmpty() || name.GetLength() >= LF_FACESIZE || ToQString(name) != family)
            continue;
        LOGFONT font;
        std::memcpy(font.lfFaceName, name.GetString(), static_cast<size_t>(name.GetLength()));
        const bool fixed = QFontDatabase::isFixedPitch(family);
        font.lfPitchAndFamily = fixed ? FIXED_PITCH : VARIABLE_PITCH;
        font.lfCharSet = QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)
                             ? SHIFTJIS_CHARSET
                             : ANSI_CHARSET;
        QFont qtFont(family);
        qtFont.setPixelSize(16);
        const QFontMetrics metrics(qtFont);
        TEXTMETRIC textMetrics;
        textMetrics.tmHeight = metrics.height();
        textMetrics.tmAscent = metrics.ascent();
        textMetrics.tmDescent = metrics.descent();
        textMetrics.tmAveCharWidth = metrics.averageCharWidth();
        textMetrics.tmMaxCharWidth = metrics.maxWidth();
        textMetrics.tmWeight = FW_NORMAL;
        textMetrics.tmPitchAndFamily = font.lfPitchAndFamily;
        textMetrics.tmCharSet = font.lfCharSet;
        font.lfHeight = textMetrics.tmHeight;
        const DWORD type = QFontDatabase::isScalable(family) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
        answer = proc(&font, &textMetrics, type, data);
        if (answer == 0)
            break;
    }
    return answer;
}

CString GetDrawnFaceName(const CString& face) {
    if (face.IsEmpty())
        return CString();
    LOGFONT font;
    std::strncpy(font.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    font.lfFaceName[LF_FACESIZE - 1] = 0;
    return FromQString(ResolveFont(font).family());
}
