/*
 * Restyles text by rebuilding it: the current text is taken as an attributed string, a callback
 * changes the attributes of some byte ranges, and the result is set back on the label or text
 * view. The splitting happens in withAttributes(), which the highlighting, kerning and line
 * spacing setters share; they differ in the range and the attribute they change. Fitting text to
 * bounds takes another path and replaces the label's font.
 */
#include "app/viewkit/TextStyling.h"

#include "app/foundation/FontFitting.h"

#include "platform/core/Assert.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

#include <algorithm>

namespace orv {

namespace {

// Prefers the attributed text so that styling applied earlier survives; a plain string starts
// without attributes of its own.
template <typename V> gfx::AttributedString startingText(const V& view)
{
    if (view.attributedText())
        return *view.attributedText();
    return gfx::AttributedString(view.text());
}

// The characters stay the same from word to word, so a match is found wherever earlier words were
// styled. Where two words overlap, the later one in the list sets the final value.
gfx::AttributedString hilighted(gfx::AttributedString text, const std::vector<std::string>& words,
    const std::function<void(gfx::TextAttributes&)>& change)
{
    for (const auto& word : words) {
        if (word.empty())
            continue;
        size_t at = text.string().find(word);
        if (at != std::string::npos)
            text = withAttributes(text, at, word.size(), change);
    }
    return text;
}

}

// Cuts each run at the borders of the range and changes the middle piece. For a run over bytes 0
// to 10 with start 3 and length 4, the pieces are 0 to 3 unchanged, 3 to 7 changed and 7 to 10
// unchanged.
gfx::AttributedString withAttributes(const gfx::AttributedString& text, size_t start, size_t length,
    const std::function<void(gfx::TextAttributes&)>& change)
{
    gfx::AttributedString result;
    size_t end = start + length;
    const std::string& all = text.string();
    // `attributes` is a copy, so `change` cannot alter the source text's run. Empty pieces are
    // dropped and add no empty runs.
    auto piece = [&](size_t from, size_t to, gfx::TextAttributes attributes, bool changed) {
        if (to <= from)
            return;
        if (changed)
            change(attributes);
        result.append(all.substr(from, to - from), attributes);
    };
    // Without runs the loop below would produce an empty string, so the text is cut here as one
    // run with default attributes.
    if (text.runs().empty() && !all.empty()) {
        piece(0, std::min(start, all.size()), {}, false);
        piece(std::min(start, all.size()), std::min(end, all.size()), {}, true);
        piece(std::min(end, all.size()), all.size(), {}, false);
        return result;
    }
    for (const auto& run : text.runs()) {
        size_t runEnd = run.start + run.length;
        // A run outside the range gets a == b and is copied unchanged: for a run over 10 to 15 and
        // a range of 3 to 7, both clamp to 10.
        size_t a = std::clamp(start, run.start, runEnd);
        size_t b = std::clamp(end, run.start, runEnd);
        piece(run.start, a, run.attributes, false);
        piece(a, b, run.attributes, true);
        piece(b, runEnd, run.attributes, false);
    }
    return result;
}

void hilightWords(ui::Label& label, const std::vector<std::string>& words, const gfx::Color& color)
{
    label.setAttributedText(
        hilighted(startingText(label), words, [&](gfx::TextAttributes& a) { a.foregroundColor = color; }));
}

void hilightWords(ui::Label& label, const std::vector<std::string>& words, const gfx::Font& font)
{
    label.setAttributedText(hilighted(startingText(label), words, [&](gfx::TextAttributes& a) { a.font = font; }));
}

void hilightWords(ui::TextView& view, const std::vector<std::string>& words, const gfx::Color& color)
{
    view.setAttributedText(
        hilighted(startingText(view), words, [&](gfx::TextAttributes& a) { a.foregroundColor = color; }));
}

void hilightWords(ui::TextView& view, const std::vector<std::string>& words, const gfx::Font& font)
{
    view.setAttributedText(hilighted(startingText(view), words, [&](gfx::TextAttributes& a) { a.font = font; }));
}

float kerning(const ui::Label& label)
{
    const auto& text = label.attributedText();
    if (!text || text->isEmpty() || text->runs().empty())
        return 0;
    return static_cast<float>(text->runs().front().attributes.kern.value_or(0));
}

void setKerning(ui::Label& label, float kern)
{
    auto text = startingText(label);
    label.setAttributedText(
        withAttributes(text, 0, text.string().size(), [&](gfx::TextAttributes& a) { a.kern = kern; }));
}

double lineHeight(const ui::Label&)
{
    return 0;
}

void setLineHeight(ui::Label& label, double spacing)
{
    auto text = startingText(label);
    // The fresh style replaces a paragraph style already in the text, including its alignment and
    // line breaking.
    gfx::ParagraphStyle style;
    style.lineSpacing = spacing;
    label.setAttributedText(
        withAttributes(text, 0, text.string().size(), [&](gfx::TextAttributes& a) { a.paragraphStyle = style; }));
}

void fitTextToBounds(ui::Label& label)
{
    ORV_ASSERT_MAIN_THREAD();
    if (label.text().empty())
        return;
    gfx::TextAttributes attributes;
    gfx::ParagraphStyle style;
    style.alignment = label.textAlignment();
    style.lineBreakMode = label.lineBreakMode();
    attributes.paragraphStyle = style;
    label.setFont(bestFittingFont(label.text(), label.bounds(), label.font(), attributes));
}

}
