/*
 * Compares two ways of turning a view into an image: one at a pixel per point, the other at the
 * scale of the window holding the view.
 */
#include "app/viewkit/ViewSnapshots.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

TEST(ViewSnapshotsTest, SnapshotsMeasureTheViewAtOneOrTheScreensScale)
{
    auto window = ui::Window::create({ 200, 100 }, 3);
    auto view = ui::View::create({ 10, 10, 40, 20 });
    view->setBackgroundColor(gfx::Color::pureRed());
    window->addSubview(view);

    auto plain = orv::imageFromView(*view);
    EXPECT_EQ(plain.pixelWidth(), 40);
    EXPECT_EQ(plain.size(), (gfx::Size { 40, 20 }));
    EXPECT_NEAR(plain.pixelColor(5, 5).red(), 1, 0.01);

    auto retina = orv::imageFromRetinaView(*view);
    // 40 points at the window's scale of 3 make 120 pixels.
    EXPECT_EQ(retina.pixelWidth(), 120);
    EXPECT_EQ(retina.size(), (gfx::Size { 120, 60 })) << "read back at one pixel per point";

    // One zero side is enough to give a null image.
    auto empty = ui::View::create({ 0, 0, 0, 20 });
    EXPECT_TRUE(orv::imageFromView(*empty).isNull());
}
