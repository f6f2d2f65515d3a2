#include "app/export/PrintedViews.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ReplicatorView.h"
#include "platform/ui/ShapeView.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace orv {
namespace {

/// The mean difference, in levels of 255, between two pictures of one size, over their colour channels.
double meanDifference(const gfx::Image& a, const gfx::Image& b)
{
    auto first = a.rgbaBytes(), second = b.rgbaBytes();
    if (first.size() != second.size() || first.empty())
        return 255;
    double sum = 0;
    int count = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (i % 4 == 3)
            continue;
        sum += std::abs(int(first[i]) - int(second[i]));
        ++count;
    }
    return sum / count;
}

std::shared_ptr<ui::ShapeView> blackTriangle(gfx::Rect frame)
{
    auto shape = ui::ShapeView::create(frame);
    gfx::BezierPath path;
    path.moveTo({ 0, frame.height() });
    path.lineTo({ frame.width() / 2, 0 });
    path.lineTo({ frame.width(), frame.height() });
    path.close();
    shape->setPath(path);
    shape->setFillColor(gfx::Color::black());
    return shape;
}

// A page shows a view tree as a picture of it shows it, drawn as its paths and text: each view's own content, what
// it draws over that every frame (a shape's path), copies of its subviews (a replicator's) and what cuts it (a
// mask), never a picture of a view laid on the page.
TEST(PrintedViewsTest, APageShowsTheTreeAsItsPictureDoesInPathsAndText)
{
    struct Case {
        std::function<void(ui::View&)> fill;
        const char* why;
    };
    const Case cases[] = {
        { [](ui::View& root) {
             auto label = ui::Label::create({ 10, 10, 100, 30 });
             label->setText("Night chase");
             label->setTextColor(gfx::Color::black());
             label->setBackgroundColor(gfx::Color::rgba(0.9, 0.8, 0.2, 1));
             label->setCornerRadius(6);
             label->setBorderWidth(2);
             label->setBorderColor(gfx::Color::rgba(0.2, 0.3, 0.9, 1));
             root.addSubview(label);
         },
            "a label's text over its rounded background and border" },
        { [](ui::View& root) {
             root.addSubview(blackTriangle({ 20, 10, 60, 50 }));
         },
            "a shape view's path" },
        { [](ui::View& root) {
             auto replicator = ui::ReplicatorView::create({ 0, 0, 160, 80 });
             replicator->setInstanceCount(3);
             replicator->setInstanceTransform(gfx::AffineTransform::translation(45, 0));
             auto square = ui::View::create({ 10, 20, 30, 30 });
             square->setBackgroundColor(gfx::Color::rgba(0.8, 0.1, 0.1, 1));
             replicator->addSubview(square);
             root.addSubview(replicator);
         },
            "a replicator's three copies of its square" },
        { [](ui::View& root) {
             auto square = ui::View::create({ 20, 10, 60, 60 });
             square->setBackgroundColor(gfx::Color::rgba(0.1, 0.6, 0.2, 1));
             square->setMaskView(blackTriangle({ 0, 0, 60, 60 }));
             root.addSubview(square);
         },
            "a square cut by its mask" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto root = ui::View::create({ 0, 0, 160, 80 });
        root->setBackgroundColor(gfx::Color::white());
        c.fill(*root);
        auto picture = root->renderImage(2);
        std::vector<gfx::RecordedOperation> drawn;
        auto page = gfx::ImageRenderer(root->bounds().size, 2).image([&](gfx::GraphicsContext& context) {
            context.setRecorder(&drawn);
            drawViewIntoPage(*root, context, root->bounds());
            context.setRecorder(nullptr);
        });
        // Within a level: the edges of text and slopes are placed a little differently on paper.
        EXPECT_LT(meanDifference(page, picture), 1.0);
        EXPECT_TRUE(std::none_of(drawn.begin(), drawn.end(), [](const auto& operation) {
            return operation.kind == gfx::RecordedOperation::Kind::image;
        })) << "a picture of a view was laid on the page";
    }
}

}
}
