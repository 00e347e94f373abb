/*
 * Splits marked-up text into styled runs in one pass from left to right. Plain characters gather
 * in a pending string, and each accepted tag first flushes that string with the current style and
 * then changes the style. Tags that are not accepted fall back into the pending text character by
 * character, so nothing is dropped. StripRichText reuses the same parser and therefore agrees with
 * it on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <optional>

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An empty result makes the caller show the whole tag as text. Hex digits and names are accepted
// in either case.
std::optional<Color> ParseColor(std::string_view v) {
    // The length check keeps a lone quote from matching itself as both ends, which would make
    // size() - 2 wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        uint32_t value = 0;
        for (char c : hex) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return std::nullopt;
            // The length was limited to eight digits above, so the value fits in 32 bits.
            value = value * 16 + static_cast<uint32_t>(d);
        }
        if (hex.size() == 6) return Color::FromHex(value);
        // The last two digits are alpha: #FF000080 gives the colour FF0000 with alpha 128/255,
        // about 0.5.
        return Color::FromHex(value >> 8, (value & 0xff) / 255.f);
    }
    std::string n = Lower(v);
    if (n == "red") return Color{1, 0, 0, 1};
    if (n == "green") return Color{0, 0.5f, 0, 1};
    if (n == "lime") return Color{0, 1, 0, 1};
    if (n == "blue") return Color{0, 0, 1, 1};
    if (n == "white") return Color{1, 1, 1, 1};
    if (n == "black") return Color{0, 0, 0, 1};
    if (n == "yellow") return Color{1, 1, 0, 1};
    if (n == "cyan" || n == "aqua") return Color{0, 1, 1, 1};
    if (n == "magenta") return Color{1, 0, 1, 1};
    if (n == "grey" || n == "gray") return Color{0.5f, 0.5f, 0.5f, 1};
    if (n == "orange") return Color{1, 0.65f, 0, 1};
    return std::nullopt;
}

std::optional<int> ParseSize(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    // Four digits at most keep the value at or below 9999, so the sum cannot overflow.
    if (v.empty() || v.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // Zero is refused because a run's size of 0 already means the text's own size.
    if (n <= 0) return std::nullopt;
    return n;
}

// Stacks let a closing tag restore the enclosing colour or size. Bold and italic only need a
// depth: after two opening b tags and one closing tag the text is still bold.
struct Style {
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view s) {
    std::vector<TextRun> runs;
    Style st;
    std::string pending;
    // Reads the style at the moment of the call, so it has to run before the style changes. Empty
    // text makes no run.
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun r;
        r.text = std::move(pending);
        // A moved-from string has no guaranteed content, so it is cleared before reuse.
        pending.clear();
        r.hasColor = !st.colors.empty();
        if (r.hasColor) r.color = st.colors.back();
        r.bold = st.bold > 0;
        r.italic = st.italic > 0;
        r.size = st.sizes.empty() ? 0 : st.sizes.back();
        // Merging matters when tags enclose nothing: "a<b></b>c" flushes "a" and later "c" in the
        // same style, giving one run "ac". Colours are compared only if both runs have one.
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.hasColor == r.hasColor && (!r.hasColor || last.color == r.color) &&
                last.bold == r.bold && last.italic == r.italic && last.size == r.size) {
                last.text += r.text;
                return;
            }
        }
        runs.push_back(std::move(r));
    };

    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i + 1);
            // Another "<" before the next ">" means this one opens no tag. In "1 < 2 <b>x" the
            // first "<" stays text and the b tag still works.
            size_t nextOpen = s.find('<', i + 1);
            if (close != std::string_view::npos &&
                (nextOpen == std::string_view::npos || nextOpen > close)) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                std::string low = Lower(tag);
                bool handled = true;
                // Tags change the style only at run boundaries, so flush before each.
                if (low == "b") {
                    flush();
                    st.bold++;
                } else if (low == "/b" && st.bold > 0) {
                    flush();
                    st.bold--;
                } else if (low == "i") {
                    flush();
                    st.italic++;
                } else if (low == "/i" && st.italic > 0) {
                    flush();
                    st.italic--;
                } else if (low == "/color" && !st.colors.empty()) {
                    flush();
                    st.colors.pop_back();
                } else if (low == "/size" && !st.sizes.empty()) {
                    flush();
                    st.sizes.pop_back();
                } else if (low.rfind("color=", 0) == 0) {
                    if (auto c = ParseColor(tag.substr(6))) {
                        flush();
                        st.colors.push_back(*c);
                    } else
                        handled = false;
                } else if (low.rfind("size=", 0) == 0) {
                    if (auto n = ParseSize(tag.substr(5))) {
                        flush();
                        st.sizes.push_back(*n);
                    } else
                        handled = false;
                } else {
                    // Unknown tags and closing tags without an opener end here; only the "<" is
                    // consumed as text, and the scan goes on right behind it.
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        pending += s[i];
        ++i;
    }
    // Text after the last tag is still pending; tags left open apply up to the end.
    flush();
    return runs;
}

std::string StripRichText(std::string_view markup) {
    std::string out;
    for (auto& r : ParseRichText(markup)) out += r.text;
    return out;
}

}  // namespace engine
