// Json::Parse on arbitrary bytes, then the writer on whatever it accepted. Save files and
// native answers come through this reader, so it must refuse garbage without crashing, and
// what we write must read back to the very same value in every writer style we use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string_view>

#include "engine/storage/Json.h"

using engine::Json;
using engine::JsonDumpOptions;
using engine::JsonFloatFormat;

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "json round trip: %s\n%.*s\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

// Reads `text` back and insists on the value it came from. The depth limit must hold on the
// way back too, or a file we wrote could be one we refuse to read.
void ExpectReadsBack(const Json& value, const std::string& text, const char* style) {
    auto again = Json::Parse(text);
    if (!again) Fail(style, text);
    if (!(*again == value)) Fail(style, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A shallow limit as the native answers use, and the default one of save files.
    (void)Json::Parse(text, 16);
    auto parsed = Json::Parse(text);
    if (!parsed) return 0;

    const std::string compact = parsed->Dump();
    ExpectReadsBack(*parsed, compact, "compact");
    // The compact text is a fixed point: writing what it reads gives it byte for byte.
    if (Json::Parse(compact)->Dump() != compact) Fail("compact is not stable", compact);

    ExpectReadsBack(*parsed, parsed->DumpPretty(2), "pretty");

    JsonDumpOptions ascii;
    ascii.escapeNonAscii = true;
    const std::string escaped = parsed->Dump(ascii);
    for (char c : escaped)
        if (static_cast<unsigned char>(c) >= 0x80) Fail("raw byte in ASCII output", escaped);
    ExpectReadsBack(*parsed, escaped, "ascii");

    // Fixed and general float styles round, so they need only write text that parses.
    for (JsonFloatFormat f : {JsonFloatFormat::Fixed, JsonFloatFormat::General}) {
        JsonDumpOptions o;
        o.floatFormat = f;
        o.floatPrecision = 3;
        const std::string rounded = parsed->Dump(o);
        if (!Json::Parse(rounded)) Fail("rounded floats", rounded);
    }

    // Readers of every type on the root and its first members must be total.
    const Json& root = *parsed;
    for (const Json* j : {&root, &root[0], &root["json_data"]}) {
        (void)j->asBool();
        (void)j->asInt();
        (void)j->asInt64();
        (void)j->asDouble();
        (void)j->asString();
        (void)j->size();
        for (const auto& [name, member] : j->items()) (void)(*j)[name].asInt();
    }
    return 0;
}
