/*
 * Converts between Image and PNG files with libpng. WritePng uses the classic row-based interface,
 * where errors come back through setjmp, and puts the file in place only once it is fully encoded
 * and flushed. ReadPng uses the simplified png_image interface and lets libpng convert the pixels.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;
}  // namespace

bool WritePng(const std::string& path, const Image& image) {
    // Rows are read straight from the buffer, so it must hold four bytes a pixel: a 2 by 2 image
    // needs at least 16.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("screenshot: no pixels to write to " + path);
        return false;
    }
    // Write beside the target and rename, so a half-written picture never replaces a good one.
    std::string tmp = path + ".part";
    File f(std::fopen(tmp.c_str(), "wb"));
    if (!f) {
        Log::Error("screenshot: cannot write " + path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // Built before setjmp, since a longjmp out of libpng must not skip the destructor of a vector
    // created later.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(&image.rgba[static_cast<size_t>(y) * image.width * 4]);
    // Returns zero when first called; an error in the libpng calls below lands here again with a
    // nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        f.reset();
        std::remove(tmp.c_str());
        Log::Error("screenshot: PNG encoding failed for " + path);
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a full disk can show up here after encoding
    // succeeded.
    if (std::fflush(f.get()) != 0) {
        f.reset();
        std::remove(tmp.c_str());
        return false;
    }
    // The file has to be closed before the rename, as some platforms refuse to move an open one.
    f.reset();
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        Log::Error("screenshot: cannot move the picture into " + path);
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Image& out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    // Must be set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format.
    img.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba.assign(PNG_IMAGE_SIZE(img), 0);
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        // A failed decode leaves an empty image, while a failed open above leaves the caller's
        // image untouched.
        out = {};
        return false;
    }
    return true;
}

}  // namespace engine
