#include "platform/gui/GdiObjects.h"

#include <array>
#include <cstring>
#include <mutex>
#include <new>

#include <QGuiApplication>
#include <QScreen>

#include "platform/gui/GdiInternal.h"

namespace {

constexpr int kMaxBitmapSide = 32767;

// The classic colour scheme (indices COLOR_SCROLLBAR to COLOR_MENUBAR).
constexpr std::array<COLORREF, 31> kSystemColors = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(51, 153, 255),  RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(51, 153, 255),
    RGB(240, 240, 240)};

template <class T> T* MakeStock(std::unique_ptr<SGdiObject>& slot) {
    if (!slot) {
        slot = std::make_unique<T>();
        slot->stock = true;
    }
    return static_cast<T*>(slot.get());
}

SFontObject* MakeFont(const LOGFONT& logFont) {
    auto* font = new SFontObject;
    font->logFont = logFont;
    font->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    *font->font = ResolveFont(font->logFont);
    return font;
}

LOGFONT StockLogFont(bool fixedPitch) {
    LOGFONT logFont;
    logFont.lfHeight = -12;
    logFont.lfCharSet = SHIFTJIS_CHARSET;
    // "ＭＳ ゴシック" in CP932 (this folder compiles its literals as UTF-8).
    const char* face = fixedPitch ? "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E" : "MS UI Gothic";
    std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
    logFont.lfPitchAndFamily = fixedPitch ? FIXED_PITCH : VARIABLE_PITCH;
    return logFont;
}

CGdiObject* MakeBorrowedWrapper(EGdiKind kind) {
    switch (kind) {
    case EGdiKind::Pen:
        return new CPen;
    case EGdiKind::Brush:
        return new CBrush;
    case EGdiKind::Font:
        return new CFont;
    case EGdiKind::Bitmap:
        return new CBitmap;
    case EGdiKind::Region:
        return new CRgn;
    }
    return new CGdiObject;
}

std::vector<SGdiObject*>& DeletedObjects() {
    static std::vector<SGdiObject*> objects;
    return objects;
}

void FreeObject(SGdiObject* object) {
    if (!object || object->stock || object->deletePending)
        return;
    if (object->selectCount > 0) {
        object->deletePending = true;
        DeletedObjects().push_back(object);
        return;
    }
    delete object;
}

} // namespace

SGdiObject::SGdiObject(EGdiKind objectKind) : kind(objectKind) {}

SFontObject::SFontObject() : SGdiObject(EGdiKind::Font), font(std::make_unique<QFont>()) {}
SFontObject::~SFontObject() = default;

SRegionObject::SRegionObject() : SGdiObject(EGdiKind::Region), region(std::make_unique<QRegion>()) {}
SRegionObject::~SRegionObject() = default;

SGdiObject::~SGdiObject() {
    if (wrapper)
        wrapper->m_hObject = nullptr;
    if (borrowedWrapper)
        borrowedWrapper->m_hObject = nullptr;
}

void AddSelection(SGdiObject* object) {
    if (object)
        ++object->selectCount;
}

void ReleaseSelection(SGdiObject* object) {
    if (!object)
        return;
    int count = object->selectCount.load();
    while (count > 0 && !object->selectCount.compare_exchange_weak(count, count - 1)) {
    }
}

void CollectDeletedObjects() {
    std::vector<SGdiObject*>& objects = DeletedObjects();
    for (auto it = objects.begin(); it != objects.end();) {
        if ((*it)->selectCount == 0) {
            delete *it;
            it = objects.erase(it);
        } else {
            ++it;
        }
    }
}

// --- Surfaces and pixels ---------------------------------------------------------------------

SSurface SurfaceOfBitmap(SBitmapObject* bitmap) {
    SSurface surface;
    if (!bitmap || !bitmap->bits)
        return surface;
    surface.width = bitmap->width;
    surface.height = bitmap->height;
    surface.bitsPerPixel = bitmap->bitsPerPixel;
    if (bitmap->bottomUp) {
        surface.top = bitmap->bits.get() + static_cast<ptrdiff_t>(bitmap->height - 1) * bitmap->stride;
        surface.pitch = -bitmap->stride;
    } else {
        surface.top = bitmap->bits.get();
        surface.pitch = bitmap->stride;
    }
    if (!bitmap->colors.empty()) {
        surface.colors = bitmap->colors.data();
        surface.colorCount = static_cast<int>(bitmap->colors.size());
    }
    surface.colorVersion = bitmap->colorVersion;
    return surface;
}

SSurface SurfaceOfImage(QImage& image) {
    SSurface surface;
    if (image.isNull() || image.depth() != 32)
        return surface;
    surface.top = image.bits();
    surface.pitch = image.bytesPerLine();
    surface.width = image.width();
    surface.height = image.height();
    surface.bitsPerPixel = 32;
    surface.opaqueAlpha = true;
    return surface;
}

DWORD ColorToPixel(const SSurface& surface, COLORREF color) {
    const BYTE red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    switch (surface.bitsPerPixel) {
    case 8: {
        if ((color & 0xFF000000u) == 0x01000000u)
            return color & 0xFF;
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < surface.colorCount; ++i) {
            const RGBQUAD& entry = surface.colors[i];
            const long dr = entry.rgbRed - red, dg = entry.rgbGreen - green, db = entry.rgbBlue - blue;
            const long distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
                if (distance == 0)
                    break;
            }
        }
        return static_cast<DWORD>(best);
    }
    case 16:
        return (static_cast<DWORD>(red >> 3) << 10) | (static_cast<DWORD>(green >> 3) << 5) | (blue >> 3);
    case 24:
        return blue | (static_cast<DWORD>(green) << 8) | (static_cast<DWORD>(red) << 16);
    case 32:
        return blue | (static_cast<DWORD>(green) << 8) | (static_cast<DWORD>(red) << 16) |
               (surface.opaqueAlpha ? 0xFF000000u : 0u);
    default:
        return 0;
    }
}

COLORREF PixelToColor(const SSurface& surface, DWORD pixel) {
    switch (surface.bitsPerPixel) {
    case 8: {
        const int index = static_cast<int>(pixel & 0xFF);
        if (index >= surface.colorCount)
            return 0;
        const RGBQUAD& entry = surface.colors[index];
        return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
    }
    case 16: {
        const auto expand = [](DWORD five) { return static_cast<BYTE>((five << 3) | (five >> 2)); };
        return RGB(expand((pixel >> 10) & 31), expand((pixel >> 5) & 31), expand(pixel & 31));
    }
    case 24:
    case 32:
        return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
    default:
        return 0;
    }
}

DWORD PixelMask(const SSurface& surface) {
    switch (surface.bitsPerPixel) {
    case 8:
        return 0xFF;
    case 16:
        return 0x7FFF;
    case 24:
        return 0xFFFFFF;
    default:
        return surface.opaqueAlpha ? 0xFFFFFF : 0xFFFFFFFF;
    }
}

DWORD ReadPixel(const SSurface& surface, int x, int y) {
    const BYTE* row = surface.Row(y);
    switch (surface.bitsPerPixel) {
    case 8:
        return row[x];
    case 16:
        return static_cast<DWORD>(row[2 * x] | (row[2 * x + 1] << 8));
    case 24:
        return static_cast<DWORD>(row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16));
    case 32: {
        DWORD value;
        std::memcpy(&value, row + 4 * x, 4);
        return value;
    }
    default:
        return 0;
    }
}

void WritePixel(const SSurface& surface, int x, int y, DWORD pixel) {
    BYTE* row = surface.Row(y);
    switch (surface.bitsPerPixel) {
    case 8:
        row[x] = static_cast<BYTE>(pixel);
        break;
    case 16:
        row[2 * x] = static_cast<BYTE>(pixel);
        row[2 * x + 1] = static_cast<BYTE>(pixel >> 8);
        break;
    case 24:
        row[3 * x] = static_cast<BYTE>(pixel);
        row[3 * x + 1] = static_cast<BYTE>(pixel >> 8);
        row[3 * x + 2] = static_cast<BYTE>(pixel >> 16);
        break;
    case 32:
        if (surface.opaqueAlpha)
            pixel |= 0xFF000000u;
        std::memcpy(row + 4 * x, &pixel, 4);
        break;
    default:
        break;
    }
}

void FillSpan(const SSurface& surface, int y, int x0, int x1, DWORD pixel) {
    if (x1 <= x0)
        return;
    BYTE* row = surface.Row(y);
    switch (surface.bitsPerPixel) {
    case 8:
        std::memset(row + x0, static_cast<int>(pixel & 0xFF), static_cast<size_t>(x1 - x0));
        break;
    case 32: {
        if (surface.opaqueAlpha)
            pixel |= 0xFF000000u;
        auto* target = reinterpret_cast<DWORD*>(row) + x0;
        std::fill(target, target + (x1 - x0), pixel);
        break;
    }
    default:
        for (int x = x0; x < x1; ++x)
            WritePixel(surface, x, y, pixel);
        break;
    }
}

// --- Free object functions -------------------------------------------------------------------

HGDIOBJ GetStockObject(int index) {
    static std::array<std::unique_ptr<SGdiObject>, 18> stock;
    // Drawing threads make device contexts too, which take the stock objects.
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (index < 0 || index >= static_cast<int>(stock.size()))
        return nullptr;
    std::unique_ptr<SGdiObject>& slot = stock[static_cast<size_t>(index)];
    // Set once: other threads read a stock object's fields without the lock.
    if (slot)
        return slot.get();
    switch (index) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH: {
        static constexpr BYTE kGreys[] = {255, 192, 128, 64, 0};
        SBrushObject* brush = MakeStock<SBrushObject>(slot);
        const BYTE grey = kGreys[index];
        brush->color = RGB(grey, grey, grey);
        return brush;
    }
    case NULL_BRUSH: {
        SBrushObject* brush = MakeStock<SBrushObject>(slot);
        brush->style = BS_NULL;
        return brush;
    }
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN: {
        SPenObject* pen = MakeStock<SPenObject>(slot);
        pen->color = index == WHITE_PEN ? RGB(255, 255, 255) : 0;
        pen->style = index == NULL_PEN ? PS_NULL : PS_SOLID;
        return pen;
    }
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT: {
        if (!slot) {
            const bool fixedPitch =
                index == OEM_FIXED_FONT || index == ANSI_FIXED_FONT || index == SYSTEM_FIXED_FONT;
            slot.reset(MakeFont(StockLogFont(fixedPitch)));
            slot->stock = true;
        }
        return slot.get();
    }
    default:
        return nullptr;
    }
}

HBITMAP StockBitmap() {
    static SBitmapObject* bitmap = [] {
        auto* created = new SBitmapObject;
        created->stock = true;
        created->width = 1;
        created->height = 1;
        created->bitsPerPixel = 32;
        created->stride = 4;
        created->bits.reset(new BYTE[4]());
        return created;
    }();
    return bitmap;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!object || object->stock)
        return FALSE;
    FreeObject(object);
    return TRUE;
}

int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
    if (!object)
        return 0;
    switch (object->kind) {
    case EGdiKind::Pen: {
        if (!buffer)
            return sizeof(LOGPEN);
        if (size < static_cast<int>(sizeof(LOGPEN)))
            return 0;
        auto* pen = static_cast<SPenObject*>(object);
        LOGPEN logPen;
        logPen.lopnStyle = static_cast<UINT>(pen->style);
        logPen.lopnWidth.x = pen->width;
        logPen.lopnColor = pen->color;
        std::memcpy(buffer, &logPen, sizeof logPen);
        return sizeof(LOGPEN);
    }
    case EGdiKind::Brush: {
        if (!buffer)
            return sizeof(LOGBRUSH);
        if (size < static_cast<int>(sizeof(LOGBRUSH)))
            return 0;
        auto* brush = static_cast<SBrushObject*>(object);
        LOGBRUSH logBrush;
        logBrush.lbStyle = brush->style;
        logBrush.lbColor = brush->color;
        logBrush.lbHatch = static_cast<UINT_PTR>(brush->hatch);
        std::memcpy(buffer, &logBrush, sizeof logBrush);
        return sizeof(LOGBRUSH);
    }
    case EGdiKind::Font: {
        if (!buffer)
            return sizeof(LOGFONT);
        const int count = std::min<int>(size, sizeof(LOGFONT));
        std::memcpy(buffer, &static_cast<SFontObject*>(object)->logFont, static_cast<size_t>(count));
        return count;
    }
    case EGdiKind::Bitmap: {
        if (!buffer)
            return sizeof(BITMAP);
        if (size < static_cast<int>(sizeof(BITMAP)))
            return 0;
        auto* bitmap = static_cast<SBitmapObject*>(object);
        BITMAP info;
        info.bmWidth = bitmap->width;
        info.bmHeight = bitmap->height;
        info.bmWidthBytes = bitmap->stride;
        info.bmBitsPixel = static_cast<WORD>(bitmap->bitsPerPixel);
        info.bmBits = bitmap->dibSection ? bitmap->bits.get() : nullptr;
        std::memcpy(buffer, &info, sizeof info);
        return sizeof(BITMAP);
    }
    case EGdiKind::Region:
        return 0;
    }
    return 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    auto* pen = new SPenObject;
    pen->style = style & PS_STYLE_MASK;
    pen->width = std::max(width, 1);
    pen->color = color;
    return pen;
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto* brush = new SBrushObject;
    brush->color = color;
    return brush;
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    auto* brush = new SBrushObject;
    brush->style = BS_HATCHED;
    brush->hatch = hatch;
    brush->color = color;
    return brush;
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    if (!bitmap || !bitmap->bits || bitmap->width <= 0 || bitmap->height <= 0)
        return nullptr;
    auto* brush = new SBrushObject;
    brush->style = BS_PATTERN;
    brush->patternWidth = bitmap->width;
    brush->patternHeight = bitmap->height;
    const SSurface surface = SurfaceOfBitmap(bitmap);
    brush->pattern.resize(static_cast<size_t>(bitmap->width) * static_cast<size_t>(bitmap->height));
    for (int y = 0; y < bitmap->height; ++y) {
        for (int x = 0; x < bitmap->width; ++x)
            brush->pattern[static_cast<size_t>(y * bitmap->width + x)] =
                PixelToColor(surface, ReadPixel(surface, x, y));
    }
    return brush;
}

HFONT CreateFontIndirect(const LOGFONT* font) {
    return font ? MakeFont(*font) : nullptr;
}

namespace {

SBitmapObject* AllocateBitmap(int width, int height, int bitsPerPixel, bool bottomUp) {
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        return nullptr;
    const int stride = ((width * bitsPerPixel + 31) / 32) * 4;
    const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(height);
    std::unique_ptr<BYTE[]> bits(new (std::nothrow) BYTE[size]());
    if (!bits)
        return nullptr;
    auto* bitmap = new SBitmapObject;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->bitsPerPixel = bitsPerPixel;
    bitmap->stride = stride;
    bitmap->bottomUp = bottomUp;
    bitmap->bits = std::move(bits);
    if (bitsPerPixel <= 8)
        bitmap->colors.resize(size_t{1} << bitsPerPixel);
    return bitmap;
}

} // namespace

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    return AllocateBitmap(width, height, 32, true);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1)
        return nullptr;
    if (bitsPerPixel == 1) {
        SBitmapObject* bitmap = AllocateBitmap(width, height, 32, true);
        if (bitmap && bits) {
            const SSurface surface = SurfaceOfBitmap(bitmap);
            const auto* source = static_cast<const BYTE*>(bits);
            const int sourceStride = ((width + 15) / 16) * 2;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const bool white = (source[y * sourceStride + x / 8] >> (7 - x % 8)) & 1;
                    WritePixel(surface, x, y, white ? 0xFFFFFF : 0);
                }
            }
        }
        return bitmap;
    }
    if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return nullptr;
    SBitmapObject* bitmap = AllocateBitmap(width, height, static_cast<int>(bitsPerPixel), true);
    if (bitmap && bits) {
        const SSurface surface = SurfaceOfBitmap(bitmap);
        const int bytesPerRow = width * static_cast<int>(bitsPerPixel) / 8;
        const int sourceStride = ((bytesPerRow + 1) / 2) * 2;
        for (int y = 0; y < height; ++y)
            std::memcpy(surface.Row(y), static_cast<const BYTE*>(bits) + y * sourceStride,
                        static_cast<size_t>(bytesPerRow));
    }
    return bitmap;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, void*, DWORD) {
    if (bits)
        *bits = nullptr;
    if (!info)
        return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int bitsPerPixel = header.biBitCount;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB || header.biPlanes != 1)
        return nullptr;
    if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return nullptr;
    if (header.biHeight == 0 || header.biHeight < -kMaxBitmapSide)
        return nullptr;
    SBitmapObject* bitmap =
        AllocateBitmap(header.biWidth, header.biHeight < 0 ? -header.biHeight : header.biHeight, bitsPerPixel,
                       header.biHeight > 0);
    if (!bitmap)
        return nullptr;
    bitmap->dibSection = true;
    if (bitsPerPixel <= 8 && usage == DIB_RGB_COLORS) {
        const auto* table =
            reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + header.biSize);
        size_t count = header.biClrUsed ? header.biClrUsed : bitmap->colors.size();
        count = std::min(count, bitmap->colors.size());
        std::copy(table, table + count, bitmap->colors.begin());
    }
    if (bits)
        *bits = bitmap->bits.get();
    return bitmap;
}

// --- System colours and metrics --------------------------------------------------------------

COLORREF GetSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(kSystemColors.size()))
        return 0;
    return kSystemColors[static_cast<size_t>(index)];
}

HBRUSH GetSysColorBrush(int index) {
    static std::array<std::unique_ptr<SGdiObject>, kSystemColors.size()> brushes;
    if (index < 0 || index >= static_cast<int>(brushes.size()))
        return nullptr;
    SBrushObject* brush = MakeStock<SBrushObject>(brushes[static_cast<size_t>(index)]);
    brush->color = GetSysColor(index);
    return brush;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
        const QRect geometry = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
        return index == SM_CXSCREEN ? geometry.width() : geometry.height();
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 17;
    case SM_CYCAPTION:
        return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return 20;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    default:
        return 0;
    }
}

// --- Wrappers --------------------------------------------------------------------------------

CGdiObject::~CGdiObject() {
    if (m_borrowed) {
        m_hObject = nullptr;
        return;
    }
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (!object)
        return FALSE;
    DeleteObject();
    m_hObject = object;
    if (!object->stock && !object->wrapper && WrapperKind() == static_cast<int>(object->kind))
        object->wrapper = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = m_hObject;
    if (object && object->wrapper == this)
        object->wrapper = nullptr;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject() {
    HGDIOBJ object = Detach();
    if (!object || m_borrowed)
        return FALSE;
    return ::DeleteObject(object);
}

int CGdiObject::GetObject(int size, LPVOID buffer) const {
    return ::GetObject(m_hObject, size, buffer);
}

BOOL CGdiObject::CreateStockObject(int index) {
    HGDIOBJ object = GetStockObject(index);
    if (!object)
        return FALSE;
    DeleteObject();
    m_hObject = object;
    return TRUE;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
    if (!object)
        return nullptr;
    if (object->wrapper)
        return object->wrapper;
    if (!object->borrowedWrapper) {
        object->borrowedWrapper.reset(MakeBorrowedWrapper(object->kind));
        object->borrowedWrapper->m_borrowed = true;
        object->borrowedWrapper->m_hObject = object;
    }
    return object->borrowedWrapper.get();
}

int CPen::WrapperKind() const {
    return static_cast<int>(EGdiKind::Pen);
}
BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    return Attach(::CreatePen(style, width, color));
}
BOOL CPen::CreatePenIndirect(const LOGPEN* pen) {
    return Attach(::CreatePenIndirect(pen));
}
int CPen::GetLogPen(LOGPEN* pen) const {
    return GetObject(sizeof(LOGPEN), pen);
}
CPen* CPen::FromHandle(HPEN pen) {
    return static_cast<CPen*>(CGdiObject::FromHandle(pen));
}

int CBrush::WrapperKind() const {
    return static_cast<int>(EGdiKind::Brush);
}
BOOL CBrush::CreateSolidBrush(COLORREF color) {
    return Attach(::CreateSolidBrush(color));
}
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    return bitmap ? Attach(::CreatePatternBrush(*bitmap)) : FALSE;
}
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) {
    return Attach(::CreateHatchBrush(hatch, color));
}
BOOL CBrush::CreateSysColorBrush(int index) {
    return Attach(::CreateSolidBrush(GetSysColor(index)));
}
int CBrush::GetLogBrush(LOGBRUSH* brush) const {
    return GetObject(sizeof(LOGBRUSH), brush);
}
CBrush* CBrush::FromHandle(HBRUSH brush) {
    return static_cast<CBrush*>(CGdiObject::FromHandle(brush));
}

int CFont::WrapperKind() const {
    return static_cast<int>(EGdiKind::Font);
}
BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
    return Attach(::CreateFontIndirect(font));
}
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName) {
    LOGFONT logFont;
    logFont.lfHeight = height;
    logFont.lfWidth = width;
    logFont.lfEscapement = escapement;
    logFont.lfOrientation = orientation;
    logFont.lfWeight = weight;
    logFont.lfItalic = italic;
    logFont.lfUnderline = underline;
    logFont.lfStrikeOut = strikeOut;
    logFont.lfCharSet = charSet;
    logFont.lfOutPrecision = outPrecision;
    logFont.lfClipPrecision = clipPrecision;
    logFont.lfQuality = quality;
    logFont.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&logFont);
}
BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC*) {
    LOGFONT logFont;
    // Tenths of a point at 96 pixels per inch, rounded as the system does.
    logFont.lfHeight = -((pointSize * 96 + 360) / 720);
    logFont.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&logFont);
}
int CFont::GetLogFont(LOGFONT* font) const {
    return GetObject(sizeof(LOGFONT), font);
}
CFont* CFont::FromHandle(HFONT font) {
    return static_cast<CFont*>(CGdiObject::FromHandle(font));
}

int CBitmap::WrapperKind() const {
    return static_cast<int>(EGdiKind::Bitmap);
}
BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
    return Attach(::CreateCompatibleBitmap(nullptr, width, height));
}
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
int CBitmap::GetBitmap(BITMAP* bitmap) const {
    return GetObject(sizeof(BITMAP), bitmap);
}
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) {
    return static_cast<CBitmap*>(CGdiObject::FromHandle(bitmap));
}

int CRgn::WrapperKind() const {
    return static_cast<int>(EGdiKind::Region);
}
BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    auto* region = new SRegionObject;
    if (right > left && bottom > top)
        *region->region = QRegion(left, top, right - left, bottom - top);
    return Attach(region);
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}
void CRgn::SetRectRgn(int left, int top, int right, int bottom) {
    if (!m_hObject) {
        CreateRectRgn(left, top, right, bottom);
        return;
    }
    auto* region = static_cast<SRegionObject*>(m_hObject);
    *region->region =
        (right <= left || bottom <= top) ? QRegion() : QRegion(left, top, right - left, bottom - top);
}
int CRgn::CombineRgn(CRgn* first, CRgn* second, int mode) {
    if (!m_hObject || !first || !first->m_hObject)
        return ERROR;
    const QRegion a = *static_cast<SRegionObject*>(first->m_hObject)->region;
    const QRegion b =
        second && second->m_hObject ? *static_cast<SRegionObject*>(second->m_hObject)->region : QRegion();
    QRegion result;
    switch (mode) {
    case RGN_AND:
        result = a.intersected(b);
        break;
    case RGN_OR:
        result = a.united(b);
        break;
    case RGN_XOR:
        result = a.xored(b);
        break;
    case RGN_DIFF:
        result = a.subtracted(b);
        break;
    case RGN_COPY:
        result = a;
        break;
    default:
        return ERROR;
    }
    *static_cast<SRegionObject*>(m_hObject)->region = result;
    return result.isEmpty() ? NULLREGION : (result.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION);
}
BOOL CRgn::PtInRegion(int x, int y) const {
    return m_hObject && static_cast<SRegionObject*>(m_hObject)->region->contains(QPoint(x, y));
}
int CRgn::GetRgnBox(LPRECT rect) const {
    if (!m_hObject || !rect)
        return ERROR;
    const QRegion& region = *static_cast<SRegionObject*>(m_hObject)->region;
    const QRect box = region.boundingRect();
    *rect = region.isEmpty() ? RECT{} : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return region.isEmpty() ? NULLREGION : (region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION);
}
CRgn* CRgn::FromHandle(HRGN region) {
    return static_cast<CRgn*>(CGdiObject::FromHandle(region));
}
