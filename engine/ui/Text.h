#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// Laid-out text: lines of styled pieces, in canvas units relative to the rectangle's top left
/// corner (x right, y down).
struct TextLayout {
    struct Piece {
        std::string text;
        float x = 0, width = 0;
        int pixelSize = 0;
        bool bold = false, italic = false;
        bool hasColor = false;
        Color color;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
        float top = 0;     // from the top of the text block
        float height = 0;  // line height including spacing
        float ascent = 0;
    };
    std::vector<Line> lines;
    float width = 0, height = 0;  // of the whole block
    int fontSize = 0;             // after best fit
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    /// Size the text would take without wrapping (width) and when wrapped to the current width
    /// (height), in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    /// The layout within the current rectangle (cached until something changes).
    const TextLayout& layout() const;

    void PopulateMesh(UIMesh& mesh, float pixelsPerUnit) override;

    /// Lays out `markup` without a component: `width` < 0 means no wrapping.
    static TextLayout Layout(const std::string& markup, int fontSize, FontStyle style,
                             bool richText, float width, float height, float lineSpacing,
                             bool truncate, float pixelsPerUnit);

private:
    float LayoutScale() const;
    struct Key {
        std::string text;
        int fontSize, minSize, maxSize;
        FontStyle style;
        bool rich, wrap, truncate, bestFit;
        float width, height, spacing, scale;
        bool operator==(const Key&) const = default;
    };
    mutable Key key_{};
    mutable bool cached_ = false;
    mutable TextLayout layout_;
};

}  // namespace engine
