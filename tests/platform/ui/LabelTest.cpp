/*
 * Checks how labels measure, space, shrink and place their text, and how image views clip, scale,
 * tint and animate their picture. Where a size alone would not show the result, the view is
 * rendered to an image and inkOf() finds the edges of what was drawn, or single pixels are read.
 * Several steps build on the ones before them in the same view, so their order matters.
 */
#include "platform/ui/Label.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

namespace {

// The rows and columns holding ink (alpha above half) in an image.
struct Ink {
    // Pixel positions, with both ends included. They stay at -1 when no ink is found, which is why
    // a test can check for top >= 0 first.
    int top = -1, bottom = -1, left = -1, right = -1;
};

Ink inkOf(const gfx::Image& image)
{
    Ink ink;
    for (int y = 0; y < image.pixelHeight(); ++y) {
        for (int x = 0; x < image.pixelWidth(); ++x) {
            // Leaves out the faint pixels at smoothed glyph edges, which would otherwise widen the
            // box.
            if (image.pixelColor(x, y).alpha() > 0.5) {
                if (ink.top < 0)
                    ink.top = y;
                // Rows are visited from the top down, so the first hit sets the top and the latest
                // one the bottom. Columns start over in every row and need a minimum and a
                // maximum.
                ink.bottom = y;
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
    }
    return ink;
}

}

TEST(LabelTest, DefaultsAndSizeToFit)
{
    auto label = ui::Label::create({ 0, 0, 10, 10 });
    EXPECT_FALSE(label->isUserInteractionEnabled());
    EXPECT_EQ(label->textColor(), gfx::Color::black());
    label->setText("Frame lines");
    label->sizeToFit();
    gfx::Size one = label->bounds().size;
    EXPECT_GT(one.width, 50);
    EXPECT_LT(one.height, 30);

    // Zero lifts the limit on lines. The width of the frame set below is then what the text wraps
    // to, and sizeToFit() changes the height to suit.
    label->setNumberOfLines(0);
    label->setText("Frame lines and the camera body and the lens");
    label->setFrame({ 0, 0, 100, 10 });
    label->sizeToFit();
    EXPECT_LE(label->bounds().width(), 100);
    EXPECT_GT(label->bounds().height(), one.height * 2) << "several lines wrap within the width";
}

TEST(LabelTest, KerningAppliesToCurrentTextUntilTextChanges)
{
    auto label = ui::Label::create({ 0, 0, 300, 40 });
    label->setText("ANAMORPHIC");
    double plain = label->sizeThatFits({}).width;
    label->setKerning(4);
    double spaced = label->sizeThatFits({}).width;
    // Nominally 4 * 10 = 40 points. The tolerance of 6 also admits 36, the result if the last
    // letter gets no space after it.
    EXPECT_NEAR(spaced - plain, 4 * 10, 6) << "four points between each of ten letters";
    // The same string counts as a change too: setting it drops the kerning.
    label->setText("ANAMORPHIC");
    EXPECT_DOUBLE_EQ(label->sizeThatFits({}).width, plain);

    gfx::AttributedString styled("ANAMORPHIC", { gfx::Font::systemFont(17), gfx::Color::pureRed(), {}, {} });
    label->setAttributedText(styled);
    // Kerning set on styled text is added to the attributes already there, so the red has to
    // survive it.
    label->setKerning(4);
    EXPECT_EQ(label->effectiveText().runs().front().attributes.foregroundColor, gfx::Color::pureRed());
    EXPECT_GT(label->sizeThatFits({}).width, plain + 30);
}

// A label sized slightly too narrow would swap its last letters for an ellipsis. A second label
// with the same text and frame, which clips instead, shows where the ink should end, and the two
// must agree at every scale.
TEST(LabelTest, ALetterSpacedLabelSizedToFitShowsItsWholeText)
{
    struct Case {
        double kerning;
        double scale;
        const char* why;
    };
    const Case cases[] = {
        { 0, 1, "no spacing" },
        { 2, 1, "wide spacing" },
        { 1.5, 2, "spacing on a double-density screen" },
        { 3, 3, "wide spacing at triple density" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto truncating = ui::Label::create(gfx::Rect { 0, 0, 10, 10 });
        truncating->setFont(gfx::Font::systemFont(17));
        truncating->setText("DISTANCE IN FEET");
        // Has to follow setText(), which discards kerning.
        truncating->setKerning(c.kerning);
        truncating->setLineBreakMode(gfx::LineBreakMode::byTruncatingTail);
        truncating->sizeToFit();
        // Takes the frame only after sizeToFit(), so both labels draw in the same fitted box.
        auto clipping = ui::Label::create(truncating->frame());
        clipping->setFont(gfx::Font::systemFont(17));
        clipping->setText("DISTANCE IN FEET");
        clipping->setKerning(c.kerning);
        clipping->setLineBreakMode(gfx::LineBreakMode::byClipping);
        auto a = inkOf(truncating->renderImage(c.scale));
        auto b = inkOf(clipping->renderImage(c.scale));
        EXPECT_EQ(a.right, b.right) << "no ellipsis in place of the last letters";
        EXPECT_EQ(a.left, b.left);
    }
}

TEST(LabelTest, ShrinksToFitWidthAndKeepsSizeWhenItFits)
{
    auto label = ui::Label::create({ 0, 0, 60, 30 });
    label->setFont(gfx::Font::systemFont(20));
    label->setText("A rather long title");
    EXPECT_DOUBLE_EQ(label->fittedFontSize(), 20) << "off by default";
    label->setAdjustsFontSizeToFitWidth(true);
    double fitted = label->fittedFontSize();
    EXPECT_LT(fitted, 20);
    // Half a point over the 60 of the label is allowed for rounding.
    EXPECT_LE(label->effectiveText().size().width, 60.5);
    label->setMinimumScaleFactor(0.8);
    // 20 * 0.8 = 16. The width alone would call for a smaller size, so the minimum wins even
    // though the text then does not fit.
    EXPECT_DOUBLE_EQ(label->fittedFontSize(), 16) << "never below the minimum scale";
    label->setText("A");
    // Worked out afresh from the font's own size, so text that fits returns to 20 and does not
    // stay at the reduced size.
    EXPECT_DOUBLE_EQ(label->fittedFontSize(), 20);
}

TEST(LabelTest, TextIsVerticallyCentredAndTruncated)
{
    auto label = ui::Label::create({ 0, 0, 120, 80 });
    // A capital and a descender make the ink reach both up and down in the line. It is still not
    // exactly centred within the line's height, hence the tolerance of 6 around the middle, 80 / 2
    // = 40.
    label->setText("Hxg");
    auto ink = inkOf(label->renderImage(1));
    ASSERT_GE(ink.top, 0);
    double middle = (ink.top + ink.bottom) / 2.0;
    EXPECT_NEAR(middle, 40, 6);

    label->setText("A title far too long for this label to show");
    auto truncated = inkOf(label->renderImage(1));
    EXPECT_LT(truncated.right, 120);
    EXPECT_LT(truncated.bottom - truncated.top, 30) << "one line";
}

TEST(ImageViewTest, RoundedClippingCutsTheViewsOwnPicture)
{
    gfx::Image square = gfx::ImageRenderer({ 40, 40 }).image([](gfx::GraphicsContext& c) {
        c.setFillColor(gfx::Color::black());
        c.fillRect({ 0, 0, 40, 40 });
    });
    auto view = ui::ImageView::create(gfx::Rect { 0, 0, 40, 40 });
    view->setImage(square);
    // Half the side of 40, so the rounded shape is a full circle. The centre of pixel (1, 1) lies
    // about 26 points from the middle, outside the radius of 20.
    view->setCornerRadius(20);
    auto unclipped = view->renderImage(1);
    EXPECT_EQ(unclipped.pixelColor(1, 1), gfx::Color::black()) << "corners only round the background without clipping";
    view->setClipsToBounds(true);
    auto clipped = view->renderImage(1);
    EXPECT_EQ(clipped.pixelColor(1, 1).alpha(), 0) << "the corner lies outside the circle";
    EXPECT_EQ(clipped.pixelColor(20, 20), gfx::Color::black());
}

TEST(ImageViewTest, ContentModesTemplateTintAndAnimationFrames)
{
    // The engine is shared between tests, so it is reset before this one counts on animation
    // times.
    ui::AnimationEngine::shared().reset();
    gfx::Image square = gfx::ImageRenderer({ 10, 10 }).image([](gfx::GraphicsContext& c) {
        c.setFillColor(gfx::Color::black());
        c.fillRect({ 0, 0, 10, 10 });
    });
    auto view = ui::ImageView::create(gfx::Rect { 0, 0, 40, 20 });
    EXPECT_FALSE(view->isUserInteractionEnabled());
    view->setImage(square);
    view->setContentMode(ui::ContentMode::scaleAspectFit);
    auto ink = inkOf(view->renderImage(1));
    // The 10 by 10 picture grows by 2 to fit the height of 20, and its width of 20 is centred in
    // 40: columns 10 to 29.
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.right, 29);

    // Changing the mode redraws the cached picture instead of stretching the old one.
    view->setContentMode(ui::ContentMode::scaleToFill);
    ink = inkOf(view->renderImage(1));
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.right, 39);
    view->setContentMode(ui::ContentMode::scaleAspectFit);

    // The source is black, so a red pixel shows that a template lends only its shape and takes its
    // colour from the tint.
    view->setImage(square.asTemplate());
    view->setTintColor(gfx::Color::pureRed());
    auto tinted = view->renderImage(1);
    EXPECT_EQ(tinted.pixelColor(20, 10), gfx::Color::pureRed());

    auto window = ui::Window::create({ 100, 100 }, 1);
    window->addSubview(view);
    // The frames differ in width, so the width of the displayed image tells which one is showing.
    std::vector<gfx::Image> frames { gfx::Image::blank(1, 1), gfx::Image::blank(2, 2), gfx::Image::blank(3, 3) };
    view->setAnimationImages(frames);
    // Three frames in 0.3 seconds get 0.1 each. Clock time 0.05 falls in the first and 0.15 in the
    // second, while 0.35 is 0.05 into the next round and so in the first again.
    view->setAnimationDuration(0.3);
    view->startAnimating();
    window->tick(0.05);
    EXPECT_EQ(view->displayedImage().pixelWidth(), 1);
    window->tick(0.15);
    EXPECT_EQ(view->displayedImage().pixelWidth(), 2);
    window->tick(0.35);
    EXPECT_EQ(view->displayedImage().pixelWidth(), 1) << "frames repeat";
    view->stopAnimating();
    // Stopping brings back the still picture set before the frames, which is the template.
    EXPECT_TRUE(view->displayedImage().isTemplate());
}
