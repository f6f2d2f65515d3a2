/*
 * Checks the label types built on one another's text settings: the standard label's defaults and
 * font choice, the extra size a padding label adds, and the text a blurred panel passes to its
 * inner label. Expected fonts and sizes are computed from the font helpers or from a plain label,
 * so no measured text width is written into the tests.
 */
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/BlurredLabel.h"
#include "app/viewkit/PaddingLabel.h"

#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"

#include <gtest/gtest.h>

namespace {

using orv::StandardLabel;

}

TEST(StandardLabelTest, OneCentredWhiteLineInTheFaceTheFlagPicks)
{
    auto label = StandardLabel::create({ 0, 0, 200, 30 }, 17, "Title");
    EXPECT_EQ(label->numberOfLines(), 1);
    EXPECT_EQ(label->textAlignment(), gfx::TextAlignment::center);
    EXPECT_EQ(label->textColor(), gfx::Color::white());
    EXPECT_EQ(label->backgroundColor(), gfx::Color::clear());
    EXPECT_EQ(label->font(), orv::uiFont(shell::defaultFont(17)));
    EXPECT_EQ(label->text(), "Title");

    label->setAppLabel(false);
    EXPECT_EQ(label->font(), orv::uiFont(shell::helpFont(17)));
    // Only the size is given here; the family comes from the flag set before, so the label has to
    // remember both and rebuild its font when either changes.
    label->fontSize(20);
    EXPECT_EQ(label->font(), orv::uiFont(shell::helpFont(20))) << "a later size keeps the chosen family";
    label->setAppLabel(true);
    EXPECT_EQ(label->font(), orv::uiFont(shell::defaultFont(20)));

    auto left = StandardLabel::create({ 0, 0, 200, 30 }, 12, gfx::TextAlignment::left, "Left");
    EXPECT_EQ(left->textAlignment(), gfx::TextAlignment::left);
}

TEST(StandardLabelTest, PaddingGrowsTheSizesByTheMargin)
{
    auto plain = StandardLabel::create({ 0, 0, 10, 10 }, 15, "Padded text");
    auto padded = orv::PaddingLabel::create({ 0, 0, 10, 10 }, 15, "Padded text");
    // A plain label with the same size and text supplies the unpadded measure that the sums below
    // start from.
    gfx::Size text = plain->intrinsicContentSize();
    EXPECT_EQ(padded->intrinsicContentSize(), gfx::Size(text.width + 20, text.height + 20));
    padded->sizeToFit();
    // Fitting adds 5 more than the intrinsic size does in each direction: 20 + 5 = 25.
    EXPECT_EQ(padded->frame().size, gfx::Size(text.width + 25, text.height + 25));
    padded->leftAndRightOnly();
    // The width keeps its full 20 while the height's share drops to 10, which makes 10 + 5 = 15
    // after fitting.
    EXPECT_EQ(padded->intrinsicContentSize(), gfx::Size(text.width + 20, text.height + 10));
    // Puts the small frame back, so the size checked next comes from the second fit and not from
    // the first.
    padded->setFrame({ 0, 0, 10, 10 });
    padded->sizeToFit();
    EXPECT_EQ(padded->frame().size, gfx::Size(text.width + 25, text.height + 15));
}

TEST(StandardLabelTest, ABlurredPanelShowsItsPlaceholderUntilGivenText)
{
    auto panel = orv::BlurredLabel::create({ 0, 0, 160, 40 }, true);
    EXPECT_EQ(panel->label()->text(), orv::BlurredLabel::placeholder);
    EXPECT_EQ(panel->label()->textColor(), gfx::Color::black());
    EXPECT_EQ(panel->cornerRadius(), 20);
    panel->setText("Pinch to zoom");
    panel->setTextColor(gfx::Color::white());
    EXPECT_EQ(panel->label()->text(), "Pinch to zoom");
    EXPECT_EQ(panel->label()->textColor(), gfx::Color::white());
    // Bypasses the panel: the inner label changes, but nothing flows back into the panel's own
    // text.
    panel->label()->setText("changed directly");
    EXPECT_EQ(panel->text(), "Pinch to zoom") << "the panel keeps what was assigned to it";
}
