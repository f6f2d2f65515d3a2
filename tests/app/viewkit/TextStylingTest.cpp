/*
 * Checks helpers that style a label through its attributed text, and one that changes its font
 * size instead. Colour, kerning and line spacing are read back from the text's runs, and
 * successive calls on one label show that a later style adds to the earlier ones without replacing
 * them.
 */
#include "app/viewkit/TextStyling.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

/// The colour over the byte at `offset`, if a run sets one.
std::optional<gfx::Color> colourAt(const gfx::AttributedString& text, size_t offset)
{
    for (const auto& run : text.runs()) {
        // A run covers a half-open range: with start 0 and length 3 it holds offsets 0 to 2, and
        // offset 3 belongs to whatever follows.
        if (offset >= run.start && offset < run.start + run.length)
            return run.attributes.foregroundColor;
    }
    return std::nullopt;
}

}

TEST(TextStylingTest, HighlightingColoursTheFirstOccurrenceOfEachWord)
{
    auto label = ui::Label::create({ 0, 0, 200, 20 });
    label->setText("tap the lens, then tap again");
    // "missing" does not occur in the text and is passed over without disturbing it. "tap" occurs
    // at offsets 0 and 19, and only the first is coloured.
    orv::hilightWords(*label, { "tap", "missing" }, gfx::Color::pureRed());
    ASSERT_TRUE(label->attributedText());
    const auto& text = *label->attributedText();
    EXPECT_EQ(text.string(), "tap the lens, then tap again");
    EXPECT_EQ(colourAt(text, 0), gfx::Color::pureRed());
    EXPECT_EQ(colourAt(text, 19), std::nullopt) << "the second occurrence is left alone";

    orv::hilightWords(*label, { "lens" }, gfx::Color::pureBlue());
    EXPECT_EQ(colourAt(*label->attributedText(), 0), gfx::Color::pureRed()) << "earlier colouring stays";
    EXPECT_EQ(colourAt(*label->attributedText(), 8), gfx::Color::pureBlue());

    // A label without text still ends up with an attributed text, an empty one, so callers need
    // not set text first.
    auto plain = ui::Label::create();
    orv::hilightWords(*plain, { "x" }, gfx::Color::pureRed());
    ASSERT_TRUE(plain->attributedText());
    EXPECT_TRUE(plain->attributedText()->isEmpty());
}

TEST(TextStylingTest, KerningAndLineSpacingLiveInTheAttributedText)
{
    auto label = ui::Label::create({ 0, 0, 200, 20 });
    EXPECT_EQ(orv::kerning(*label), 0) << "no text, no kern";
    label->setText("abc");
    orv::setKerning(*label, 1.5f);
    ASSERT_TRUE(label->attributedText());
    for (const auto& run : label->attributedText()->runs())
        EXPECT_EQ(run.attributes.kern, 1.5);
    // 1.5 is exact in both float and double, so the kern can be compared without a tolerance.
    EXPECT_EQ(orv::kerning(*label), 1.5f);
    orv::setLineHeight(*label, 4);
    EXPECT_EQ(orv::lineHeight(*label), 0);
    // The spacing is checked where it is stored, in the paragraph style of the run.
    EXPECT_EQ(label->attributedText()->runs().front().attributes.paragraphStyle->lineSpacing, 4);
    EXPECT_EQ(orv::kerning(*label), 1.5f) << "spacing between lines keeps the kern";
}

TEST(TextStylingTest, FittingShrinksALabelsFontUntilTheTextFits)
{
    auto label = ui::Label::create({ 0, 0, 80, 20 });
    label->setFont(*gfx::Font::named("CourierNewPSMT", 40));
    label->setText("Anamorphic");
    orv::fitTextToBounds(*label);
    // Courier New advances about 0.6 of its size per character, so ten characters take 240 points
    // at size 40 and 120 at size 20. Fitting 80 points needs roughly size 13.
    EXPECT_LT(label->font().pointSize(), 20);
    EXPECT_EQ(label->font().name(), "CourierNewPSMT");
}
