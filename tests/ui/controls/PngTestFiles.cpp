#include "PngTestFiles.h"

#include <csetjmp>
#include <cstdio>
#include <filesystem>

#include <png.h>
#include <unistd.h>

#include "platform/core/Charset.h"
#include "tests/TestTempFolder.h"

CString MakeTestFolder(const char* name) {
    std::string folder = TempPattern((std::string(name) + "-").c_str());
    if (!::mkdtemp(folder.data()))
        return CString();
    return FromNativePath(folder + "/");
}

void RemoveTestFolder(const CString& folder) {
    std::error_code error;
    std::filesystem::remove_all(ToNativePath(folder), error);
}

namespace {

// The libpng part: plain data only, so that its longjmp skips no destructor.
bool WriteWithLibpng(std::FILE* file, const SPngPicture* picture, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture->width),
                 static_cast<png_uint_32>(picture->height), picture->bitDepth, picture->colorType,
                 picture->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (picture->colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color colors[256];
        const int count = static_cast<int>(picture->palette.size() / 3);
        for (int i = 0; i < count && i < 256; ++i)
            colors[i] =
                png_color{picture->palette[3 * i], picture->palette[3 * i + 1], picture->palette[3 * i + 2]};
        png_set_PLTE(png, info, colors, count);
    }
    png_write_info(png, info);
    if (picture->bitDepth < 8)
        png_set_packing(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

int SamplesPerPixel(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    default:
        return 1;
    }
}

} // namespace

bool WritePng(const CString& path, const SPngPicture& picture) {
    const int bytesPerSample = picture.bitDepth == 16 ? 2 : 1;
    const size_t rowBytes =
        static_cast<size_t>(picture.width) * SamplesPerPixel(picture.colorType) * bytesPerSample;
    std::vector<unsigned char> samples = picture.samples;
    samples.resize(rowBytes * static_cast<size_t>(picture.height));
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    for (int r = 0; r < picture.height; ++r)
        rows[static_cast<size_t>(r)] = samples.data() + rowBytes * static_cast<size_t>(r);
    std::FILE* file = std::fopen(ToNativePath(path).c_str(), "wb");
    if (!file)
        return false;
    const bool written = WriteWithLibpng(file, &picture, rows.data());
    std::fclose(file);
    return written;
}

std::vector<unsigned char> ReadBytes(const CString& path) {
    std::vector<unsigned char> bytes;
    if (std::FILE* file = std::fopen(ToNativePath(path).c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(file)) != EOF)
            bytes.push_back(static_cast<unsigned char>(c));
        std::fclose(file);
    }
    return bytes;
}

void WriteBytes(const CString& path, const std::vector<unsigned char>& bytes) {
    if (std::FILE* file = std::fopen(ToNativePath(path).c_str(), "wb")) {
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}
