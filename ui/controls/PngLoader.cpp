#include "ui/controls/PngLoader.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include "platform/core/Charset.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr png_uint_32 kMaxSide = 16384;

// libpng reports errors by calling this; it returns to the setjmp of the reading function, whose
// frame holds only plain data, so nothing with a destructor is skipped.
void OnPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

enum class EPngResult { Ok, Failed, TooManyColours, UnsupportedType, SurfaceFailed };

// The libpng part of the loader. It may be left by longjmp only into its own setjmp, so it
// creates no object with a destructor; the surface is written through plain pointers.
EPngResult ReadPicture(std::FILE* file, CDibSection* surface) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!png)
        return EPngResult::Failed;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return EPngResult::Failed;
    }
    png_bytep* volatile rows = nullptr;
    volatile EPngResult result = EPngResult::Failed;
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return result;
    }
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_init_io(png, file);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (bitDepth > 8) {
        result = EPngResult::TooManyColours;
        png_longjmp(png, 1);
    }
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        if (!surface->Create(static_cast<int>(width), static_cast<int>(height), 8)) {
            result = EPngResult::SurfaceFailed;
            png_longjmp(png, 1);
        }
        png_colorp palette = nullptr;
        int count = 0;
        RGBQUAD table[256] = {};
        if (png_get_PLTE(png, info, &palette, &count) & PNG_INFO_PLTE) {
            for (int i = 0; i < count && i < 256; ++i) {
                table[i].rgbBlue = palette[i].blue;
                table[i].rgbGreen = palette[i].green;
                table[i].rgbRed = palette[i].red;
            }
        }
        surface->SetColorTable(table);
    } else if (colorType == PNG_COLOR_TYPE_RGB) {
        if (!surface->Create(static_cast<int>(width), static_cast<int>(height), 24)) {
            result = EPngResult::SurfaceFailed;
            png_longjmp(png, 1);
        }
        png_set_bgr(png);
    } else {
        result = EPngResult::UnsupportedType;
        png_longjmp(png, 1);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Picture row r (0 at the top) goes to stored row height - 1 - r: the picture stands upright
    // in the bottom-up surface. Each stored row holds at least the row libpng writes.
    const size_t storedRow = static_cast<size_t>(surface->GetStride()) * surface->GetBytesPerPixel();
    if (png_get_rowbytes(png, info) > storedRow)
        png_longjmp(png, 1);
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!rows)
        png_longjmp(png, 1);
    for (png_uint_32 r = 0; r < height; ++r)
        rows[r] = surface->GetPixels() + (height - 1 - r) * storedRow;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return EPngResult::Ok;
}

} // namespace

bool LoadPngToDib(const CString& path, CDibSection* surface) {
    if (!surface)
        return false;
    const int descriptor = OpenRegularFile(ToNativePath(path), O_RDONLY | O_CLOEXEC);
    std::FILE* file = descriptor >= 0 ? ::fdopen(descriptor, "rb") : nullptr;
    if (!file) {
        if (descriptor >= 0)
            ::close(descriptor);
        OutputMessage(MB_ICONWARNING, "ファイルをオープン出来ませんでした。\n\n%s", path.GetString());
        return false;
    }
    const EPngResult result = ReadPicture(file, surface);
    std::fclose(file);
    switch (result) {
    case EPngResult::Ok:
        return true;
    case EPngResult::TooManyColours:
        OutputMessage(MB_ICONWARNING, "色数が多すぎます。");
        break;
    case EPngResult::UnsupportedType:
        OutputMessage(MB_ICONWARNING, "このパレットタイプには対応していません。");
        break;
    default:
        // A damaged or truncated file, or one too large to hold.
        OutputMessage(MB_ICONWARNING, "PNGファイルを読み込めませんでした。\n\n%s", path.GetString());
        break;
    }
    surface->Destroy();
    return false;
}

bool LoadImageListFromPng(CImageList* list, int cx, int cy, UINT flags, const CString& path, COLORREF mask) {
    if (!list || cx <= 0 || cy <= 0)
        return false;
    if (flags == static_cast<UINT>(-1))
        flags = (GetScreenBitDepth() == 24 ? ILC_COLOR24 : ILC_COLOR32) | ILC_MASK;
    CDibSection picture;
    if (!LoadPngToDib(path, &picture))
        return false;
    const int width = picture.GetWidth(), height = picture.GetHeight();
    const int perRow = width / cx;
    const int count = perRow * (height / cy);
    list->Create(cx, cy, flags, count, count);
    // One strip of cy rows at a time, copied into a screen-compatible bitmap and added.
    CBitmap strip;
    if (!strip.CreateCompatibleBitmap(nullptr, width, cy))
        return false;
    for (int y = 0; y + cy <= height; y += cy) {
        {
            CBmpDC target(&strip);
            CBmpDC source(picture.GetBitmap());
            target.BitBlt(0, 0, width, cy, &source, 0, y, SRCCOPY);
        }
        list->Add(&strip, mask);
    }
    return true;
}
