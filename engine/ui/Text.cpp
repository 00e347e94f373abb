/*
 * Turns marked-up text into positioned lines and then into textured quads. Layout cuts the styled
 * runs into units (words, spaces, wide characters, newlines), measures them in pixels, converts to
 * canvas units and fills lines greedily. layout() wraps this with a one-entry cache and the
 * best-fit search, and PopulateMesh places the cached lines in the rectangle by alignment.
 * Measuring happens at the real pixel scale, so a change of scale means a new layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

enum class UnitKind { Word, Space, Wide, Newline };

// `run` points into the vector of runs held by Layout, so that vector must neither grow nor go
// away while units are in use.
struct Unit {
    std::string text;
    UnitKind kind;
    const TextRun* run;
    int pixelSize;
    bool bold, italic;
    float width = 0;  // canvas units
};

// Length of the UTF-8 sequence starting with byte c (1 for a stray continuation byte).
size_t SeqLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

// The caller must keep i + len within s; continuation bytes are not checked. Example: E3 81 82
// gives 3 << 12 | 1 << 6 | 2 = 0x3042.
uint32_t Decode(std::string_view s, size_t i, size_t len) {
    auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
    if (len == 1) return b(0);
    if (len == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (len == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// Chinese, Japanese and Korean text breaks between any two characters; so does their
// punctuation and full-width forms.
bool IsWide(uint32_t cp) {
    // Code points from 0x10000 to 0x1FFFF are not wide, so a character such as U+1F600 is gathered
    // into a Word with its neighbours.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

void Tokenize(const TextRun& run, int pixelSize, bool bold, bool italic, std::vector<Unit>& out) {
    std::string_view s = run.text;
    size_t i = 0;
    auto push = [&](std::string text, UnitKind kind) {
        out.push_back({std::move(text), kind, &run, pixelSize, bold, italic, 0});
    };
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\n') {
            push("\n", UnitKind::Newline);
            ++i;
            continue;
        }
        // Dropping the carriage return makes "\r\n" a single Newline unit.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t') {
            size_t j = i;
            while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
            // Each tab becomes one plain space, so a blank unit holds nothing but ' ', which is
            // what the later searches for blank pieces look for.
            std::string sp(j - i, ' ');
            push(std::move(sp), UnitKind::Space);
            i = j;
            continue;
        }
        // The clamp keeps a sequence cut off at the end of the text from being read past it.
        size_t len = std::min(SeqLen(c), s.size() - i);
        if (IsWide(Decode(s, i, len))) {
            push(std::string(s.substr(i, len)), UnitKind::Wide);
            i += len;
            continue;
        }
        size_t j = i;
        // The first pass cannot break, since the character at i has already failed the same tests;
        // j therefore moves past i and the outer loop advances.
        while (j < s.size()) {
            unsigned char d = static_cast<unsigned char>(s[j]);
            if (d == '\n' || d == '\r' || d == ' ' || d == '\t') break;
            size_t l = std::min(SeqLen(d), s.size() - j);
            if (IsWide(Decode(s, j, l))) break;
            j += l;
        }
        push(std::string(s.substr(i, j - i)), UnitKind::Word);
        i = j;
    }
}

// Marks that may not begin a line (closing brackets and quotes, stops, commas, the iteration
// and prolonged-sound marks) and marks that may not end one (opening brackets and quotes), as
// Chinese and Japanese typesetting has it; ASCII closers count too, as they follow CJK text.
bool NoLineStart(uint32_t cp) {
    switch (cp) {
        case '.': case ',': case ';': case ':': case '!': case '?': case ')': case ']': case '}':
        case '%':
        case 0x2019: case 0x201D: case 0x2026: case 0x2025: case 0x2014: case 0x30FC: case 0x30FB:
        case 0x3001: case 0x3002: case 0x3005: case 0x3009: case 0x300B: case 0x300D: case 0x300F:
        case 0x3011: case 0x3015: case 0x3017: case 0x3019: case 0x301B: case 0x301E: case 0x301F:
        case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F:
        case 0xFF3D: case 0xFF5D: case 0xFF60: case 0xFF61: case 0xFF63: case 0xFF64: case 0xFE50:
        case 0xFE51: case 0xFE52: case 0xFE54: case 0xFE55: case 0xFE56: case 0xFE57:
            return true;
        default:
            return false;
    }
}

bool NoLineEnd(uint32_t cp) {
    switch (cp) {
        case '(': case '[': case '{':
        case 0x2018: case 0x201C: case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010:
        case 0x3014: case 0x3016: case 0x3018: case 0x301A: case 0x301D: case 0xFF08: case 0xFF3B:
        case 0xFF5B: case 0xFF5F: case 0xFF62:
            return true;
        default:
            return false;
    }
}

uint32_t FirstCodePoint(const std::string& s) {
    // 0 is in neither table of marks, so an empty text never forbids a break.
    if (s.empty()) return 0;
    return Decode(s, 0, std::min(SeqLen(static_cast<unsigned char>(s[0])), s.size()));
}

uint32_t LastCodePoint(const std::string& s) {
    if (s.empty()) return 0;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return Decode(s, i, std::min(SeqLen(static_cast<unsigned char>(s[i])), s.size() - i));
}

bool IsInk(const Unit& u) { return u.kind == UnitKind::Word || u.kind == UnitKind::Wide; }

// Whether no line may break between units a and b, which touch with no space between them: a
// closing mark stays with what it closes, an opening one with what it opens, and the pieces of
// one word (split by a change of style) stay together.
bool Glued(const Unit& a, const Unit& b) {
    if (!IsInk(a) || !IsInk(b)) return false;
    if (a.kind == UnitKind::Word && b.kind == UnitKind::Word) return true;
    return NoLineStart(FirstCodePoint(b.text)) || NoLineEnd(LastCodePoint(a.text));
}

// Splits a word too long for a line into characters.
std::vector<std::string> Characters(const std::string& w) {
    std::vector<std::string> out;
    for (size_t i = 0; i < w.size();) {
        size_t len = std::min(SeqLen(static_cast<unsigned char>(w[i])), w.size() - i);
        out.push_back(w.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace

// A negative width turns wrapping off and a negative height turns truncation off, whatever
// `truncate` says. Results are in canvas units, except each piece's pixelSize.
TextLayout Text::Layout(const std::string& markup, int fontSize, FontStyle style, bool richText,
                        float width, float height, float lineSpacing, bool truncate, float ppu) {
    TextLayout out;
    out.fontSize = fontSize;
    if (ppu <= 0) ppu = 1;
    std::vector<TextRun> runs;
    if (richText) {
        runs = ParseRichText(markup);
    } else {
        TextRun plain;
        plain.text = markup;
        runs.push_back(std::move(plain));
    }
    bool baseBold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    bool baseItalic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    auto pixels = [ppu](int size) {
        // Size 14 at 1.5 pixels per unit gives 21. The floor of 1 keeps a tiny scale from asking
        // for a font of size 0.
        return std::max(1, static_cast<int>(std::lround(size * ppu)));
    };

    std::vector<Unit> units;
    for (const TextRun& r : runs)
        Tokenize(r, pixels(r.size > 0 ? r.size : fontSize), baseBold || r.bold,
                 baseItalic || r.italic, units);
    for (Unit& u : units)
        if (u.kind != UnitKind::Newline)
            u.width = Font::Measure(u.text, u.pixelSize, u.bold, u.italic).x / ppu;

    const bool wrap = width >= 0;
    const int basePixels = pixels(fontSize);
    TextLayout::Line line;
    // Tells a line begun by wrapping from one begun by a newline or the start of the text: leading
    // spaces are dropped on the first and kept as indentation on the others.
    bool lineFromWrap = false;
    auto metricsOf = [&](int px, bool b, bool i) { return Font::Metrics(px, b, i); };
    auto finish = [&]() {
        // Trailing spaces do not count for alignment.
        while (!line.pieces.empty() &&
               line.pieces.back().text.find_first_not_of(' ') == std::string::npos) {
            line.pieces.pop_back();
        }
        line.width = line.pieces.empty() ? 0.f : line.pieces.back().x + line.pieces.back().width;
        float skip = 0, ascent = 0;
        // A blank line has no piece to take its height from, so it uses the base font and still
        // takes up room.
        if (line.pieces.empty()) {
            FontMetrics m = metricsOf(basePixels, baseBold, baseItalic);
            skip = static_cast<float>(m.lineSkip);
            ascent = static_cast<float>(m.ascent);
        }
        for (auto& p : line.pieces) {
            FontMetrics m = metricsOf(p.pixelSize, p.bold, p.italic);
            skip = std::max(skip, static_cast<float>(m.lineSkip));
            ascent = std::max(ascent, static_cast<float>(m.ascent));
        }
        // lineSpacing stretches the step to the next line but not the ascent. A lineSkip of 30
        // pixels at ppu 2 and spacing 1.2 gives a height of 18.
        line.ascent = ascent / ppu;
        line.height = skip / ppu * lineSpacing;
        out.lines.push_back(std::move(line));
        // The moved-from line is reset because the code that follows reads an empty `pieces` as
        // the start of a line.
        line = {};
    };
    auto append = [&](const Unit& u, const std::string& text, float w) {
        if (!line.pieces.empty()) {
            auto& last = line.pieces.back();
            // Text in the same style joins the last piece, which leaves fewer textures to render.
            // Two uncoloured pieces match whatever their unused colour fields hold.
            bool same = last.pixelSize == u.pixelSize && last.bold == u.bold &&
                        last.italic == u.italic && last.hasColor == u.run->hasColor &&
                        (!last.hasColor || last.color == u.run->color);
            if (same) {
                last.text += text;
                last.width += w;
                return;
            }
        }
        TextLayout::Piece p;
        p.text = text;
        p.x = line.pieces.empty() ? 0.f : line.pieces.back().x + line.pieces.back().width;
        p.width = w;
        p.pixelSize = u.pixelSize;
        p.bold = u.bold;
        p.italic = u.italic;
        p.hasColor = u.run->hasColor;
        p.color = u.run->color;
        line.pieces.push_back(std::move(p));
    };
    auto lineWidth = [&] {
        return line.pieces.empty() ? 0.f : line.pieces.back().x + line.pieces.back().width;
    };
    // Absorbs rounding in the summed widths, so that a line filling the width exactly is not
    // broken.
    const float eps = 0.01f;

    // Each unit glued to the one before it rides on that unit's line; the first of a glued run
    // breaks for the whole run, unless the run is wider than a line and must break anyway.
    std::vector<char> glued(units.size(), 0);
    for (size_t i = 1; i < units.size(); ++i) glued[i] = Glued(units[i - 1], units[i]);
    bool riding = false;
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit& u = units[i];
        if (u.kind == UnitKind::Newline) {
            finish();
            lineFromWrap = false;
            riding = false;
            continue;
        }
        if (u.kind == UnitKind::Space && line.pieces.empty() && lineFromWrap) continue;
        float need = u.width;
        // The first unit of the run already reserved room for this one.
        if (glued[i] && riding) {
            need = 0.f;
        } else {
            // Three glued units of 10 each need 30: with 85 of 100 used, all three move to the
            // next line together. If the run is wider than a line, only this unit's width counts,
            // and the next unit tries again with the rest of the run.
            for (size_t j = i + 1; j < units.size() && glued[j]; ++j) need += units[j].width;
            riding = wrap && need <= width + eps && need > u.width;
            if (!riding) need = u.width;
        }
        // An empty line is never finished here, so a unit wider than the box does not leave a
        // blank line above itself. A space that overflows is swallowed by the break.
        if (wrap && !line.pieces.empty() && lineWidth() + need > width + eps) {
            finish();
            lineFromWrap = true;
            if (u.kind == UnitKind::Space) continue;
        }
        if (wrap && u.kind == UnitKind::Word && u.width > width + eps) {
            // A word longer than the whole line breaks wherever it must.
            for (const std::string& ch : Characters(u.text)) {
                // With a width of 50 and characters 12 wide, four fit (48) and the fifth starts a
                // new line. A box narrower than one character still gets one on each line.
                float w = Font::Measure(ch, u.pixelSize, u.bold, u.italic).x / ppu;
                if (!line.pieces.empty() && lineWidth() + w > width + eps) {
                    finish();
                    lineFromWrap = true;
                }
                append(u, ch, w);
            }
            continue;
        }
        append(u, u.text, u.width);
    }
    // Closes the last line. Empty text therefore yields one blank line, and a trailing newline
    // adds one.
    finish();

    float top = 0;
    for (auto& l : out.lines) {
        l.top = top;
        top += l.height;
    }
    if (truncate && height >= 0) {
        // Lines that do not fit go; the first one always stays so that a box a hair too small
        // still says something.
        size_t keep = 0;
        for (size_t i = 0; i < out.lines.size(); ++i)
            if (i == 0 || out.lines[i].top + out.lines[i].height <= height + 0.5f)
                keep = i + 1;
            else
                break;
        out.lines.resize(keep);
    }
    // Taken after the cut, so vertical alignment places only the lines that were kept.
    out.height = out.lines.empty() ? 0.f : out.lines.back().top + out.lines.back().height;
    for (auto& l : out.lines) out.width = std::max(out.width, l.width);
    return out;
}

float Text::LayoutScale() const {
    // While drawing, the scale handed to the draw pass wins over the canvas lookup.
    if (drawing_) return drawScale_;
    Canvas* c = rectTransform()->rootCanvas();
    return c ? c->scaleFactor() : 1.f;
}

const TextLayout& Text::layout() const {
    UIRect r = currentRect();
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    bool truncate = verticalOverflow == VerticalWrapMode::Truncate;
    // Everything that Layout depends on here must be part of the key; a setting left out would go
    // on showing the old layout. The returned reference is to the cache itself, which a later call
    // with changed inputs overwrites.
    Key k{
        text,         fontSize, resizeTextMinSize,    resizeTextMaxSize, fontStyle, supportRichText,
        wrap,         truncate, resizeTextForBestFit, r.width,           r.height,  lineSpacing,
        LayoutScale()};
    if (cached_ && k == key_) return layout_;
    key_ = k;
    cached_ = true;
    float w = wrap ? r.width : -1.f;
    if (!resizeTextForBestFit) {
        layout_ = Layout(text, fontSize, fontStyle, supportRichText, w, r.height, lineSpacing,
                         truncate, k.scale);
        return layout_;
    }
    // The largest size between min and max whose text fits the box.
    auto fits = [&](const TextLayout& l) {
        return l.height <= r.height + 0.5f && (wrap || l.width <= r.width + 0.5f);
    };
    // Binary search, relying on larger sizes taking more room. Runs with their own size tag keep
    // that size and do not shrink.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    // The smallest size is the fallback, used even if it does not fit. Trials pass height -1 so
    // that `fits` sees the full, uncut height.
    TextLayout best =
        Layout(text, lo, fontStyle, supportRichText, w, -1, lineSpacing, false, k.scale);
    best.fontSize = lo;
    while (lo < hi) {
        // Rounding up is what ends the loop: with lo 10 and hi 11, rounding down would give 10
        // again and never move lo.
        int mid = (lo + hi + 1) / 2;
        TextLayout l =
            Layout(text, mid, fontStyle, supportRichText, w, -1, lineSpacing, false, k.scale);
        if (fits(l)) {
            lo = mid;
            best = std::move(l);
            best.fontSize = mid;
        } else {
            hi = mid - 1;
        }
    }
    if (truncate)
        best = Layout(text, best.fontSize, fontStyle, supportRichText, w, r.height, lineSpacing,
                      true, k.scale);
    layout_ = std::move(best);
    return layout_;
}

// The longest line without wrapping, at fontSize even when best fit is on. It bypasses the cache,
// so each call does a whole layout.
float Text::preferredWidth() const {
    return Layout(text, fontSize, fontStyle, supportRichText, -1, -1, lineSpacing, false,
                  LayoutScale())
        .width;
}

float Text::preferredHeight() const {
    // The height depends on the current width when wrapping, so set the width before asking.
    float w = horizontalOverflow == HorizontalWrapMode::Wrap ? rectTransform()->rect().width : -1.f;
    return Layout(text, fontSize, fontStyle, supportRichText, w, -1, lineSpacing, false,
                  LayoutScale())
        .height;
}

void Text::PopulateMesh(UIMesh& mesh, float ppu) {
    if (text.empty() || ppu <= 0) return;
    const TextLayout& l = layout();
    if (l.lines.empty()) return;
    UIRect r = currentRect();
    // The alignment values must stay in row order, three to a row: 5 gives column 2 and row 1, the
    // right edge at middle height.
    int a = static_cast<int>(alignment);
    int col = a % 3, row = a / 3;
    float blockTop =
        row == 0 ? r.yMax() : (row == 1 ? r.center().y + l.height * 0.5f : r.yMin() + l.height);
    for (const auto& line : l.lines) {
        float x0 = col == 0 ? r.xMin()
                            : (col == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width);
        // Canvas y runs up while line.top counts down from the top of the block: 100 - 20 - 12
        // puts the baseline at 68.
        float baseline = blockTop - line.top - line.ascent;
        for (const auto& p : line.pieces) {
            // Blank pieces need no quad; their width is already in the x of the piece after them.
            if (p.text.find_first_not_of(' ') == std::string::npos) continue;
            auto tex = Font::Render(p.text, p.pixelSize, p.bold, p.italic);
            if (!tex) continue;
            // Each piece hangs from the shared baseline by its own ascent, so small and large text
            // on one line stand level.
            float ascent =
                static_cast<float>(Font::Metrics(p.pixelSize, p.bold, p.italic).ascent) / ppu;
            float w = static_cast<float>(tex->width()) / ppu,
                  h = static_cast<float>(tex->height()) / ppu;
            // Pixel-align the glyph texture so it is sampled one texel per pixel.
            float top = std::round((baseline + ascent) * ppu) / ppu;
            float left = std::round((x0 + p.x) * ppu) / ppu;
            // A tag replaces the colour but its alpha is multiplied by the text's, so fading the
            // text fades tagged parts too: 0.5 times 0.5 gives 0.25.
            Color c =
                p.hasColor ? Color{p.color.r, p.color.g, p.color.b, p.color.a * color.a} : color;
            mesh.SetTexture(tex);
            // The v coordinate is flipped because texture rows run downwards and canvas y runs up.
            mesh.AddQuad({left, top - h}, {left + w, top}, {0, 1}, {1, 0}, c);
        }
    }
}

}  // namespace engine
