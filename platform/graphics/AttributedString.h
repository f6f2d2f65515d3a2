#pragma once
// Text with runs of font, colour and paragraph style, drawn and measured with Pango.

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace gfx {

class GraphicsContext;

struct TextAttributes {
    std::optional<Font> font; // The system font of 12 points when none.
    std::optional<Color> foregroundColor; // Black when none.
    std::optional<ParagraphStyle> paragraphStyle;
    std::optional<double> kern; // Extra points between letters.

    bool operator==(const TextAttributes&) const = default;
};

/// A value type. The paragraph style of the first run governs the whole text. Drawing goes to the current context
/// unless one is given. Confined to the thread that uses it, like any value.
class AttributedString {
public:
    AttributedString() = default;
    explicit AttributedString(std::string utf8, TextAttributes = {});

    void append(std::string utf8, TextAttributes = {});
    const std::string& string() const { return m_text; }
    bool isEmpty() const { return m_text.empty(); }

    struct Run {
        size_t start; // Byte offsets into string().
        size_t length;
        TextAttributes attributes;
    };
    const std::vector<Run>& runs() const { return m_runs; }

    /// The size of the text on unlimited lines (broken only at its own line breaks).
    Size size() const;
    /// The bounding rectangle of the text laid out in a box of the given size; a zero or infinite side is unlimited.
    /// Its origin is (0, 0).
    Rect boundingRect(Size constraint) const;

    /// Where a caret before the byte offset stands, laid out as boundingRect lays it out: a zero-width
    /// rectangle of the line's height, origin at the layout's top-left.
    Rect caretRect(size_t byteOffset, Size constraint) const;
    /// The byte offset of the character boundary nearest a point in the same layout.
    size_t offsetAtPoint(Point, Size constraint) const;

    /// Draws with the text's top-left at the point, on unlimited lines.
    void draw(Point) const;
    /// Draws laid out in the rectangle, aligned and broken by the paragraph style, clipped to the rectangle's height.
    void draw(const Rect&) const;
    void draw(GraphicsContext&, Point) const;
    void draw(GraphicsContext&, const Rect&) const;

private:
    std::string m_text;
    std::vector<Run> m_runs;
};

}
