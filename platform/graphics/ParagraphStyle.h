#pragma once
// How the lines of a paragraph are aligned and broken.

namespace gfx {

enum class TextAlignment { natural, left, center, right, justified };
enum class LineBreakMode {
    byWordWrapping,
    byCharWrapping,
    byClipping,
    byTruncatingHead,
    byTruncatingTail,
    byTruncatingMiddle
};

struct ParagraphStyle {
    TextAlignment alignment { TextAlignment::natural };
    LineBreakMode lineBreakMode { LineBreakMode::byWordWrapping };
    double lineSpacing { 0 }; // Extra points between lines.

    bool operator==(const ParagraphStyle&) const = default;
};

}
