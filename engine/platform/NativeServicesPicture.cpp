// Pictures that the native side sends as Base64 text. Both steps treat their input as hostile:
// the text comes from outside the game, so every length and size is checked before anything
// is allocated for it.
#include <png.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Texture2D.h"
#include "engine/platform/NativeServices.h"

namespace engine {

namespace {

// A symbol's position is its six-bit value. The encoder indexes this string and the decode table
// is built from it, so the two directions cannot drift apart.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts kAlphabet at compile time: 'A' gives 0, 'a' gives 26, '/' gives 63, and a byte outside
// the alphabet gives -1. Lookups cast to unsigned char first, because a plain char above 127 may
// be negative and would index before the table.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kDecode = MakeDecodeTable();

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

// Works in two passes: the first checks the characters and counts them, the second decodes without
// needing to check again. Whitespace is skipped, padding may be left out altogether, and an empty
// text gives an empty string rather than nullopt.
std::optional<std::string> DecodeBase64(std::string_view text, size_t maxDecodedBytes) {
    // Count the payload first, so that an oversized text is refused before any allocation.
    size_t symbols = 0, padding = 0;
    for (char c : text) {
        if (IsSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        // Padding may only end the text, so a symbol after '=' is refused.
        if (padding > 0 || kDecode[static_cast<unsigned char>(c)] < 0) return std::nullopt;
        ++symbols;
    }
    if (padding > 2) return std::nullopt;
    if (symbols % 4 == 1) return std::nullopt;  // one symbol short of a byte
    // Padding, once present, must fill the last group of four: "QQ==" and "QQ" pass, "QQ=" does
    // not.
    if (padding > 0 && (symbols + padding) % 4 != 0) return std::nullopt;
    // A full group of four gives three bytes; a tail of two symbols gives one byte and a tail of
    // three gives two. Six symbols make 3 + 1 = 4 bytes.
    size_t decoded = symbols / 4 * 3 + (symbols % 4 == 0 ? 0 : symbols % 4 - 1);
    if (decoded > maxDecodedBytes) return std::nullopt;

    std::string out;
    out.reserve(decoded);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (IsSpace(c) || c == '=') continue;
        // Only the low `bits` bits still count; older ones drift off the top of acc. For "QUI=",
        // 16 and 20 give twelve bits, of which the upper eight are 'A' and four stay; 8 then makes
        // ten, giving 'B' and two zero bits left.
        acc = (acc << 6) | static_cast<uint32_t>(kDecode[static_cast<unsigned char>(c)]);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    // The bits left over must be zero, or the text was not made by an encoder.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8) |
                     static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero, which leaves the zero spare bits DecodeBase64 insists
        // on. One byte left gives two symbols and "==", two give three symbols and "=".
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::shared_ptr<Texture2D> DecodePicture(std::string_view bytes, int maxSide) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        Log::Warning("picture: not a PNG");
        return nullptr;
    }
    // libpng's simplified API wants the struct zeroed and its version set before the first call.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Log::Warning(std::string("picture: unreadable PNG: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    // The header alone gives the size, so this comes before the texture is created. A side of
    // exactly maxSide is still accepted.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
        image.height > static_cast<png_uint_32>(maxSide)) {
        Log::Warning("picture: size " + std::to_string(image.width) + "x" +
                     std::to_string(image.height) + " refused");
        png_image_free(&image);
        return nullptr;
    }
    // Has libpng convert whatever the file holds to four 8-bit channels. The row stride of 0 below
    // means tightly packed rows, top row first.
    image.format = PNG_FORMAT_RGBA;
    auto tex = Texture2D::Create(static_cast<int>(image.width), static_cast<int>(image.height), "NativePicture");
    if (!png_image_finish_read(&image, nullptr, tex->pixels().data(), 0, nullptr)) {
        Log::Warning(std::string("picture: damaged PNG: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    // The success path needs no png_image_free, since png_image_finish_read releases the reader
    // itself.
    tex->MarkChanged();
    return tex;
}

}  // namespace engine
