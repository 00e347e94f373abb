#pragma once
// Rich-text markup of texts: <color=#RRGGBB> (or #RRGGBBAA, or a colour name), <b>, <i>,
// <size=N> and their closing tags, nested. Anything that is not a well-formed tag is shown as
// written, so a stray "<" in a message never swallows the rest of it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;  // UTF-8; may contain '\n'
    bool hasColor = false;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the text's own font size
    bool operator==(const TextRun&) const = default;
};

/// Splits markup into runs of one style each. Runs with equal style are merged.
std::vector<TextRun> ParseRichText(std::string_view markup);
/// The text without its tags.
std::string StripRichText(std::string_view markup);

}  // namespace engine
