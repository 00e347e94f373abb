/*
 * Converts between clips and 16-bit PCM WAV bytes. WriteWav assembles the complete file in a
 * string before opening the output, while ReadWav loads the input whole and walks its chunks. Both
 * go through the small Put and Get helpers, which shift bytes into little-endian order whatever
 * the host's own order is.
 */
#include "engine/audio/Wav.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint32_t Get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    // Highest byte first: 44 AC 00 00 becomes 0x0000AC44, or 44100. The uint8_t cast keeps bytes
    // above 0x7F from sign-extending.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
    return v;
}
uint16_t Get16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) |
                                 (static_cast<uint8_t>(s[at + 1]) << 8));
}

}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path) {
    const uint32_t channels = static_cast<uint32_t>(clip.channels());
    const uint32_t rate = static_cast<uint32_t>(clip.frequency());
    const uint32_t count = static_cast<uint32_t>(clip.samples()) * channels;
    const uint32_t bytes = count * 2;
    std::string out;
    out.reserve(44 + bytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    Put32(out, 36 + bytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, bytes);
    for (int f = 0; f < clip.samples(); ++f)
        for (int c = 0; c < clip.channels(); ++c) {
            float x = clip.Sample(f, c);
            // Clamped before scaling so the result fits int16_t: 1.5 is written as 32767 and -1.5
            // as -32767.
            x = x < -1.f ? -1.f : (x > 1.f ? 1.f : x);
            Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(x * 32767.f))));
        }
    std::ofstream file(path, std::ios::binary);
    if (!file) return false;
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

AudioClipPtr ReadWav(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    std::string s((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
        return nullptr;
    int channels = 0, rate = 0, bits = 0, format = 0;
    size_t at = 12;
    while (at + 8 <= s.size()) {
        const std::string id = s.substr(at, 4);
        const size_t size = Get32(s, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the string, so this subtraction cannot wrap, and
        // later reads of the chunk stay in bounds.
        if (size > s.size() - body) return nullptr;
        if (id == "fmt " && size >= 16) {
            format = Get16(s, body);
            channels = Get16(s, body + 2);
            rate = static_cast<int>(Get32(s, body + 4));
            bits = Get16(s, body + 14);
        } else if (id == "data") {
            // Format and bits are still 0 if no usable fmt chunk came first, so such a file is
            // refused here.
            if (format != 1 || bits != 16) return nullptr;
            std::vector<int16_t> pcm(size / 2);
            for (size_t i = 0; i < pcm.size(); ++i)
                pcm[i] = static_cast<int16_t>(Get16(s, body + 2 * i));
            return AudioClip::Create(path, std::move(pcm), channels, rate);
        }
        // Chunks are padded to even length: a 5-byte body advances 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1);
    }
    return nullptr;
}

}  // namespace engine
