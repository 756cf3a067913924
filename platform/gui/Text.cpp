// Fonts and text of the device contexts: face names mapped to the installed fonts, text measured
// and drawn by the toolkit into a coverage mask, then written into the surface in the text
// colour (one palette index on 8-bit surfaces, blended on the others).

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include "platform/core/Charset.h"
#include "platform/gui/DC.h"
#include "platform/gui/DCInternal.h"

namespace {

enum class EFaceKind {
    JapaneseGothic,
    JapaneseGothicFixed,
    JapaneseMincho,
    JapaneseMinchoFixed,
    Sans,
    Serif,
    Fixed
};

bool ContainsNoCase(const CString& text, const char* part) {
    CString upper(text), needle(part);
    upper.MakeUpper();
    needle.MakeUpper();
    return upper.Find(needle) >= 0;
}

// Face-name parts in CP932: this folder compiles its literals as UTF-8, because the toolkit's
// headers cannot be compiled for a CP932 execution character set.
constexpr const char* kMincho = "\x96\xBE\x92\xA9";                 // 明朝
constexpr const char* kFullWidthP = "\x82\x6F";                     // Ｐ
constexpr const char* kMeiryo = "\x83\x81\x83\x43\x83\x8A\x83\x49"; // メイリオ
constexpr const char* kYu = "\x9F\xE0";                             // 游

// What kind of face a name of the other platform stands for.
EFaceKind ClassifyFace(const CString& face, bool fixedPitch) {
    bool japanese = false;
    for (int i = 0; i < face.GetLength(); ++i) {
        if (static_cast<BYTE>(face[i]) >= 0x80)
            japanese = true;
    }
    static const char* const kJapaneseNames[] = {"MS UI Gothic", "MS Gothic", "MS PGothic", "MS Mincho",
                                                 "MS PMincho",   "Meiryo",    "Yu Gothic",  "Yu Mincho",
                                                 "MS Shell Dlg", "System"};
    for (const char* name : kJapaneseNames) {
        if (ContainsNoCase(face, name))
            japanese = true;
    }
    const bool mincho = ContainsNoCase(face, "Mincho") || face.Find(kMincho) >= 0;
    if (japanese) {
        // "MS Gothic" (and its Japanese name) is fixed-pitch; their P and UI forms are proportional.
        const bool proportional =
            ContainsNoCase(face, "MS P") || face.Find(kFullWidthP) >= 0 || ContainsNoCase(face, "UI") ||
            ContainsNoCase(face, "Meiryo") || face.Find(kMeiryo) >= 0 || ContainsNoCase(face, "Yu ") ||
            face.Find(kYu) >= 0 || ContainsNoCase(face, "Shell") || ContainsNoCase(face, "System");
        const bool fixed = fixedPitch || !proportional;
        if (mincho)
            return fixed ? EFaceKind::JapaneseMinchoFixed : EFaceKind::JapaneseMincho;
        return fixed ? EFaceKind::JapaneseGothicFixed : EFaceKind::JapaneseGothic;
    }
    static const char* const kFixedNames[] = {"Courier",  "Consolas",       "Terminal",
                                              "Fixedsys", "Lucida Console", "Mono"};
    for (const char* name : kFixedNames) {
        if (ContainsNoCase(face, name))
            return EFaceKind::Fixed;
    }
    if (fixedPitch)
        return EFaceKind::Fixed;
    static const char* const kSerifNames[] = {"Times", "Georgia", "Serif", "Roman", "Century"};
    for (const char* name : kSerifNames) {
        if (ContainsNoCase(face, name) && !ContainsNoCase(face, "Sans Serif"))
            return EFaceKind::Serif;
    }
    static const char* const kSansNames[] = {"Arial", "Tahoma",     "Verdana",
                                             "Segoe", "Sans Serif", "Helvetica"};
    for (const char* name : kSansNames) {
        if (ContainsNoCase(face, name))
            return EFaceKind::Sans;
    }
    // Unknown faces show Japanese text correctly when they fall back to the Japanese face.
    return EFaceKind::JapaneseGothic;
}

QString FirstInstalled(std::initializer_list<const char*> families) {
    for (const char* family : families) {
        if (QFontDatabase::hasFamily(QString::fromUtf8(family)))
            return QString::fromUtf8(family);
    }
    return QString::fromUtf8(*families.begin());
}

// The installed family for a face, looked up once per face.
QString MapFace(const CString& face, bool fixedPitch, EFaceKind* kindOut) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, bool>, std::pair<QString, EFaceKind>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(face.Str(), fixedPitch);
    if (auto found = cache.find(key); found != cache.end()) {
        *kindOut = found->second.second;
        return found->second.first;
    }
    const EFaceKind kind = ClassifyFace(face, fixedPitch);
    QString family;
    if (!qGuiApp) {
        family = QString::fromUtf8("Noto Sans CJK JP");
    } else {
        const QString asGiven = QString::fromStdU16String(Cp932ToUtf16(face));
        if (!face.IsEmpty() && QFontDatabase::hasFamily(asGiven)) {
            family = asGiven;
        } else {
            switch (kind) {
            case EFaceKind::JapaneseGothicFixed:
                family =
                    FirstInstalled({"Noto Sans Mono CJK JP", "IPAGothic", "IPAexGothic", "Noto Sans CJK JP"});
                break;
            case EFaceKind::JapaneseMincho:
                family =
                    FirstInstalled({"Noto Serif CJK JP", "IPAPMincho", "IPAexMincho", "Noto Sans CJK JP"});
                break;
            case EFaceKind::JapaneseMinchoFixed:
                family = FirstInstalled({"Noto Serif CJK JP", "IPAMincho", "Noto Sans Mono CJK JP"});
                break;
            case EFaceKind::Sans:
                family = FirstInstalled({"DejaVu Sans", "Liberation Sans", "Noto Sans CJK JP"});
                break;
            case EFaceKind::Serif:
                family = FirstInstalled({"DejaVu Serif", "Liberation Serif", "Noto Serif CJK JP"});
                break;
            case EFaceKind::Fixed:
                family = FirstInstalled({"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono CJK JP"});
                break;
            default:
                family = FirstInstalled({"Noto Sans CJK JP", "IPAPGothic", "IPAexGothic", "DejaVu Sans"});
                break;
            }
        }
    }
    cache.emplace(key, std::make_pair(family, kind));
    *kindOut = kind;
    return family;
}

QString ToQString(LPCTSTR text, int count) {
    if (!text)
        return QString();
    if (count < 0)
        count = static_cast<int>(std::strlen(text));
    std::u16string wide = Cp932ToUtf16(CString(text, count));
    // A byte of a name that is no character (a lone surrogate) is drawn as the replacement
    // character, one unit for one, so that positions within the text stay as they are.
    for (size_t index = 0; index < wide.size(); ++index) {
        const char16_t unit = wide[index];
        const bool paired = index > 0 && wide[index - 1] >= 0xD800 && wide[index - 1] <= 0xDBFF;
        if (unit >= 0xDC00 && unit <= 0xDFFF && !paired)
            wide[index] = 0xFFFD;
    }
    return QString::fromStdU16String(wide);
}

QFont FontOf(HDC dc) {
    HFONT font = dc->attributes.font;
    return font ? *font->font : ResolveFont(LOGFONT());
}

// The font as it is drawn into a surface: 8-bit surfaces take no antialiasing.
QFont DrawingFont(const QFont& font, const SSurface& surface) {
    if (surface.bitsPerPixel > 8)
        return font;
    QFont mono(font);
    mono.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::PreferBitmap));
    return mono;
}

struct STextLine {
    QString text;
    int underline = -1; // index of the character marked by a prefix "&", -1 when none
};

// Draws one line whose cell starts at cellTopLeft (device pixels), clipped to clip.
void DrawLine(HDC dc, const SSurface& surface, const QRegion& clip, QPoint cellTopLeft, const STextLine& line,
              const QFont& font, bool opaque) {
    const QFont drawing = DrawingFont(font, surface);
    const QFontMetrics metrics(drawing);
    const int width = metrics.horizontalAdvance(line.text);
    const int height = metrics.height();
    const SDcAttributes& attributes = dc->attributes;
    if (opaque) {
        SBrushObject background;
        background.color = attributes.backgroundColor;
        const QRegion saved = dc->attributes.clip;
        const bool hadClip = dc->attributes.hasClip;
        dc->attributes.hasClip = true;
        dc->attributes.clip = clip;
        FillDeviceRect(dc, surface, QRect(cellTopLeft, QSize(width, height)), &background);
        dc->attributes.clip = saved;
        dc->attributes.hasClip = hadClip;
    }
    if (line.text.isEmpty())
        return;
    // Glyphs may reach beyond their advance (italics, overhangs): render with a margin.
    const int margin = std::max(2, height / 2);
    const QRect area(cellTopLeft - QPoint(margin, margin), QSize(width + 2 * margin, height + 2 * margin));
    const QRegion visible = clip & area;
    if (visible.isEmpty())
        return;
    QImage coverage(area.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        QPainter painter(&coverage);
        const bool antialias = surface.bitsPerPixel > 8 && !(drawing.styleStrategy() & QFont::NoAntialias);
        painter.setRenderHint(QPainter::TextAntialiasing, antialias);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(drawing);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(margin, margin + metrics.ascent()), line.text);
        if (line.underline >= 0 && line.underline < line.text.size()) {
            const int x0 = margin + metrics.horizontalAdvance(line.text.left(line.underline));
            const int x1 = x0 + metrics.horizontalAdvance(line.text.mid(line.underline, 1));
            const int y = margin + metrics.ascent() + std::max(1, metrics.descent() / 2);
            painter.fillRect(QRect(x0, y, std::max(1, x1 - x0), 1), Qt::white);
        }
    }
    const COLORREF color = attributes.textColor;
    const DWORD pixel = ColorToPixel(surface, color);
    for (const QRect& part : visible) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(coverage.constScanLine(y - area.top()));
            for (int x = part.left(); x <= part.right(); ++x) {
                const int alpha = qAlpha(row[x - area.left()]);
                if (surface.bitsPerPixel == 8) {
                    if (alpha >= 128)
                        WritePixel(surface, x, y, pixel);
                    continue;
                }
                if (alpha == 0)
                    continue;
                if (alpha == 255) {
                    WritePixel(surface, x, y, pixel);
                    continue;
                }
                const COLORREF under = PixelToColor(surface, ReadPixel(surface, x, y));
                const auto mix = [alpha](int ink, int paper) {
                    return (ink * alpha + paper * (255 - alpha)) / 255;
                };
                const COLORREF blended = RGB(static_cast<BYTE>(mix(GetRValue(color), GetRValue(under))),
                                             static_cast<BYTE>(mix(GetGValue(color), GetGValue(under))),
                                             static_cast<BYTE>(mix(GetBValue(color), GetBValue(under))));
                WritePixel(surface, x, y, ColorToPixel(surface, blended));
            }
        }
    }
    MarkDirty(dc, visible.boundingRect());
}

// Removes the prefix marks: "&&" becomes "&", "&x" marks x.
STextLine StripPrefix(const QString& text, bool hideMark) {
    STextLine line;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                line.text += u'&';
                ++i;
                continue;
            }
            if (i + 1 < text.size() && line.underline < 0 && !hideMark)
                line.underline = static_cast<int>(line.text.size());
            continue;
        }
        line.text += text[i];
    }
    return line;
}

QString ExpandTabs(const QString& text, const QFontMetrics& metrics) {
    if (!text.contains(u'\t'))
        return text;
    const int stop = std::max(1, metrics.averageCharWidth() * 8);
    const int space = std::max(1, metrics.horizontalAdvance(u' '));
    QString result;
    for (QChar character : text) {
        if (character != u'\t') {
            result += character;
            continue;
        }
        const int width = metrics.horizontalAdvance(result);
        const int next = (width / stop + 1) * stop;
        result += QString((next - width + space - 1) / space, u' ');
    }
    return result;
}

bool BreaksAnywhere(QChar character) {
    return character.unicode() >= 0x2E80;
}

// A text is never laid out longer than a screen can show: a character takes at least a pixel,
// so a line shows at most as many characters as the widest screen has pixels across, and a text
// shows at most as many lines as the tallest screen has room for. A longer stored name is cut to
// this before it is measured or drawn, so that showing it costs what a screenful costs.
constexpr int kMinShownCharacters = 4096;
constexpr int kMinShownLines = 256;

QRect ScreensArea() {
    QRect area;
    for (QScreen* screen : QGuiApplication::screens())
        area = area.united(screen->virtualGeometry());
    return area;
}

int ShownCharacterBound() {
    return std::max(kMinShownCharacters, ScreensArea().width());
}

int ShownLineBound(int lineHeight) {
    return std::max(kMinShownLines, ScreensArea().height() / std::max(1, lineHeight) + 1);
}

// The text cut to the characters a line can show, never between the halves of a pair.
QString CutToShown(const QString& text) {
    if (text.size() <= kMinShownCharacters)
        return text;
    const int bound = ShownCharacterBound();
    if (text.size() <= bound)
        return text;
    int cut = bound;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut);
}

// The longest prefix of text (at most limit units) that is no wider than width with suffix
// appended, found by halving: a prefix is never narrower than a shorter one. 0 when none fits.
int FittingPrefix(const QString& text, int limit, const QString& suffix, const QFontMetrics& metrics,
                  int width) {
    int high = std::min<int>(static_cast<int>(text.size()), limit);
    if (metrics.horizontalAdvance(text.left(high) + suffix) <= width)
        return high;
    int low = 0;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (metrics.horizontalAdvance(text.left(middle) + suffix) <= width)
            low = middle;
        else
            high = middle;
    }
    if (low > 0 && text[low - 1].isHighSurrogate())
        --low;
    return low;
}

// Splits a line into lines no wider than width, at blanks or between CJK characters; a word
// longer than the width stays whole. At most maxLines lines are made: the rest cannot be shown.
std::vector<STextLine> WrapLine(const STextLine& line, const QFontMetrics& metrics, int width, int maxLines) {
    std::vector<STextLine> lines;
    QString rest = line.text;
    int underline = line.underline;
    const int bound = ShownCharacterBound();
    while (!rest.isEmpty() && static_cast<int>(lines.size()) < maxLines) {
        if (rest.size() <= bound && metrics.horizontalAdvance(rest) <= width) {
            lines.push_back({rest, underline});
            break;
        }
        // The last break within the longest prefix that fits.
        const int fits = std::min<int>(FittingPrefix(rest, bound, QString(), metrics, width),
                                       static_cast<int>(rest.size()) - 1);
        int cut = -1;
        for (int i = fits; i >= 1; --i) {
            if (rest[i] == u' ' || BreaksAnywhere(rest[i]) || BreaksAnywhere(rest[i - 1])) {
                cut = i;
                break;
            }
        }
        if (cut <= 0) {
            cut = static_cast<int>(rest.indexOf(u' '));
            if (cut <= 0) {
                lines.push_back({CutToShown(rest), underline});
                break;
            }
        }
        lines.push_back({CutToShown(rest.left(cut)), underline >= 0 && underline < cut ? underline : -1});
        int next = cut;
        while (next < rest.size() && rest[next] == u' ')
            ++next;
        underline = underline >= next ? underline - next : -1;
        rest = rest.mid(next);
    }
    if (lines.empty())
        lines.push_back({QString(), -1});
    return lines;
}

// The text with "..." in place of its end where it is wider than width.
QString Ellipsize(const QString& text, const QFontMetrics& metrics, int width) {
    const QString shown = CutToShown(text);
    if (shown.size() == text.size() && metrics.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    return shown.left(FittingPrefix(shown, static_cast<int>(shown.size()), dots, metrics, width)) + dots;
}

} // namespace

QFont ResolveFont(const LOGFONT& logFont) {
    const CString face(logFont.lfFaceName);
    const bool fixedPitch = (logFont.lfPitchAndFamily & 0x03) == FIXED_PITCH;
    EFaceKind kind;
    QFont font(MapFace(face, fixedPitch, &kind));
    const bool fixedKind = kind == EFaceKind::Fixed || kind == EFaceKind::JapaneseGothicFixed ||
                           kind == EFaceKind::JapaneseMinchoFixed;
    font.setStyleHint(fixedKind ? QFont::Monospace : QFont::AnyStyle);
    font.setFixedPitch(fixedKind);
    // A positive height is the cell height. The Japanese faces of the other platform have no
    // internal leading at their usual sizes, so their cell and character heights agree.
    int pixels = 12;
    if (logFont.lfHeight < 0) {
        pixels = -logFont.lfHeight;
    } else if (logFont.lfHeight > 0) {
        const bool japanese = kind != EFaceKind::Sans && kind != EFaceKind::Serif && kind != EFaceKind::Fixed;
        pixels = japanese ? logFont.lfHeight : (logFont.lfHeight * 100 + 57) / 115;
    }
    font.setPixelSize(std::clamp(pixels, 1, 1000));
    const int weight =
        logFont.lfWeight <= 0 ? FW_NORMAL : std::clamp(static_cast<int>(logFont.lfWeight), 100, 900);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    if (logFont.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) {
    return ExtTextOut(x, y, 0, nullptr, text,
                      count < 0 ? static_cast<UINT>(text ? std::strlen(text) : 0) : static_cast<UINT>(count),
                      nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const int* spacing) {
    if (!m_hDC)
        return FALSE;
    const SSurface surface = TargetSurface(m_hDC);
    if (!surface.IsValid())
        return FALSE;
    const QPoint offset = DeviceOffset(m_hDC);
    QRegion clip = DeviceClip(m_hDC, surface);
    QRect box;
    if (rect) {
        box = QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))
                  .translated(offset);
        if (options & ETO_OPAQUE) {
            SBrushObject background;
            background.color = m_hDC->attributes.backgroundColor;
            FillDeviceRect(m_hDC, surface, box, &background);
        }
        if (options & ETO_CLIPPED)
            clip &= box;
    }
    if (!text || count == 0)
        return TRUE;
    const QFont font = FontOf(m_hDC);
    const QFontMetrics metrics(DrawingFont(font, surface));
    const QString string = CutToShown(ToQString(text, static_cast<int>(count)));
    SDcAttributes& attributes = m_hDC->attributes;
    const UINT align = attributes.textAlign;
    QPoint origin(x, y);
    if (align & TA_UPDATECP)
        origin = QPoint(attributes.position.x, attributes.position.y);
    int width = metrics.horizontalAdvance(string);
    if (spacing) {
        width = 0;
        for (UINT i = 0; i < count; ++i)
            width += spacing[i];
    }
    const UINT horizontal = align & TA_CENTER;
    if (horizontal == TA_CENTER)
        origin.rx() -= width / 2;
    else if (horizontal == TA_RIGHT)
        origin.rx() -= width;
    const UINT vertical = align & TA_BASELINE;
    if (vertical == TA_BASELINE)
        origin.ry() -= metrics.ascent();
    else if (vertical == TA_BOTTOM)
        origin.ry() -= metrics.height();
    const bool opaque = attributes.backgroundMode == OPAQUE;
    if (!spacing) {
        DrawLine(m_hDC, surface, clip, origin + offset, STextLine{string, -1}, font, opaque);
    } else {
        // One cell per character, each advanced by the spacing of its bytes.
        int position = 0;
        int byteIndex = 0;
        for (int i = 0; i < string.size() && byteIndex < static_cast<int>(count); ++i) {
            const QString character = string.mid(i, string[i].isHighSurrogate() ? 2 : 1);
            if (string[i].isHighSurrogate())
                ++i;
            const int bytes =
                IsLeadByte(static_cast<BYTE>(text[byteIndex])) && byteIndex + 1 < static_cast<int>(count) ? 2
                                                                                                          : 1;
            DrawLine(m_hDC, surface, clip, origin + offset + QPoint(position, 0), STextLine{character, -1},
                     font, opaque);
            for (int b = 0; b < bytes; ++b)
                position += spacing[byteIndex + b];
            byteIndex += bytes;
        }
    }
    if (align & TA_UPDATECP) {
        if (horizontal == TA_LEFT)
            attributes.position.x = origin.x() + width;
        else if (horizontal == TA_RIGHT)
            attributes.position.x = origin.x();
    }
    return TRUE;
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) {
    if (!m_hDC || !rect || !text)
        return 0;
    const SSurface surface = TargetSurface(m_hDC);
    const QFont font = FontOf(m_hDC);
    const QFontMetrics metrics(surface.IsValid() ? DrawingFont(font, surface) : font);
    QString string = ToQString(text, count);
    if (format & DT_EXPANDTABS)
        string = ExpandTabs(string, metrics);

    std::vector<STextLine> lines;
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    QStringList parts;
    if (singleLine) {
        string.remove(u'\r');
        string.remove(u'\n');
        parts << string;
    } else {
        string.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        string.replace(u'\r', u'\n');
        parts = string.split(u'\n');
    }
    const int width = rect->right - rect->left;
    const int maxLines = ShownLineBound(metrics.height());
    for (const QString& part : parts) {
        if (static_cast<int>(lines.size()) >= maxLines)
            break;
        STextLine line =
            (format & DT_NOPREFIX) ? STextLine{part, -1} : StripPrefix(part, (format & DT_HIDEPREFIX) != 0);
        if ((format & DT_WORDBREAK) && !singleLine) {
            for (STextLine& wrapped :
                 WrapLine(line, metrics, width, maxLines - static_cast<int>(lines.size())))
                lines.push_back(std::move(wrapped));
        } else {
            line.text = CutToShown(line.text);
            if (line.underline >= line.text.size())
                line.underline = -1;
            lines.push_back(std::move(line));
        }
    }
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        for (STextLine& line : lines) {
            const QString cut = Ellipsize(line.text, metrics, width);
            if (cut != line.text) {
                line.text = cut;
                if (line.underline >= cut.size() - 3)
                    line.underline = -1;
            }
        }
    }
    const int lineHeight =
        metrics.height() + ((format & DT_EXTERNALLEADING) ? std::max(0, metrics.leading()) : 0);
    const int totalHeight = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const STextLine& line : lines)
        widest = std::max(widest, static_cast<int>(metrics.horizontalAdvance(line.text)));

    if (format & DT_CALCRECT) {
        if (!(format & DT_WORDBREAK) || widest > width)
            rect->right = rect->left + widest;
        rect->bottom = rect->top + totalHeight;
        return totalHeight;
    }
    if (!surface.IsValid())
        return totalHeight;

    const QPoint offset = DeviceOffset(m_hDC);
    QRegion clip = DeviceClip(m_hDC, surface);
    if (!(format & DT_NOCLIP))
        clip &= QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))
                    .translated(offset);
    int top = rect->top;
    if (singleLine && (format & DT_VCENTER))
        top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        top = rect->bottom - lineHeight;
    const bool opaque = m_hDC->attributes.backgroundMode == OPAQUE;
    for (const STextLine& line : lines) {
        const int lineWidth = metrics.horizontalAdvance(line.text);
        int left = rect->left;
        if (format & DT_CENTER)
            left = rect->left + (width - lineWidth) / 2;
        else if (format & DT_RIGHT)
            left = rect->right - lineWidth;
        DrawLine(m_hDC, surface, clip, QPoint(left, top) + offset, line, font, opaque);
        top += lineHeight;
    }
    return totalHeight;
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    if (!m_hDC)
        return CSize();
    const QFontMetrics metrics(FontOf(m_hDC));
    return CSize(metrics.horizontalAdvance(CutToShown(ToQString(text, count))), metrics.height());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const {
    if (!m_hDC || !metrics)
        return FALSE;
    const QFont font = FontOf(m_hDC);
    const QFontMetrics fontMetrics(font);
    const LOGFONT* logFont = m_hDC->attributes.font ? &m_hDC->attributes.font->logFont : nullptr;
    *metrics = TEXTMETRIC();
    metrics->tmHeight = fontMetrics.height();
    metrics->tmAscent = fontMetrics.ascent();
    metrics->tmDescent = fontMetrics.descent();
    metrics->tmInternalLeading = std::max(0, fontMetrics.height() - font.pixelSize());
    metrics->tmExternalLeading = std::max(0, fontMetrics.leading());
    metrics->tmAveCharWidth = fontMetrics.averageCharWidth();
    metrics->tmMaxCharWidth = fontMetrics.maxWidth();
    metrics->tmWeight = logFont && logFont->lfWeight ? logFont->lfWeight : FW_NORMAL;
    metrics->tmItalic = font.italic() ? 1 : 0;
    metrics->tmUnderlined = font.underline() ? 1 : 0;
    metrics->tmStruckOut = font.strikeOut() ? 1 : 0;
    // As on the other platform, the low bit is set for variable-pitch fonts.
    metrics->tmPitchAndFamily = font.fixedPitch() ? 0 : 1;
    metrics->tmCharSet = logFont ? logFont->lfCharSet : DEFAULT_CHARSET;
    return TRUE;
}
