#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// RGBA pixels, 8 bits a channel, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

/// Writes an RGBA PNG; false (and a log line) when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);
/// Reads any PNG as RGBA; false when the file is missing or not a PNG.
bool ReadPng(const std::string& path, Image& out);

}  // namespace engine
