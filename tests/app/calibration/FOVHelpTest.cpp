// The measurement helps: their pages and what each page's animation does to the 3D scene, the swipe, the close
// button, and the scene drawn at chosen moments of the animation.

#include "app/calibration/FOVHelp.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/PageControl.h"
#include "app/ui/SceneRenderView.h"
#include "app/viewkit/Palette.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/calibration/CalibrationFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using orv::AddLensHelp;
using orv::FOVHelp;

namespace {

// Checks two illustrated helps whose pages set off animations in a 3D scene with a device, its
// camera, markers and a picture. A test opens a help, turns to a page, steps the clock by hand and
// reads the nodes at moments when the animation should have reached a given value. Two kinds of
// value are read: a node's own, and the presentation value drawn at the scene's current time,
// which can lag behind during a change. Some tests also draw the scene and look at its pixels.
// Page order matters, since a new page has to stop or hide what the page before left running.
double degreesOf(float radians)
{
    return double(radians) * 180 / std::numbers::pi;
}

struct FOVHelpTest : test::CalibrationFixture {
    template <class T> std::shared_ptr<T> open()
    {
        auto help = T::create(screen->view()->bounds());
        screen->view()->addSubview(help);
        advance(0.5);
        return help;
    }
    /// The scale of a marker as drawn now.
    static float drawnScaleY(const scene::Node& node)
    {
        auto m = node.presentationLocalTransform(node.sceneTime());
        // The length of the matrix's second row is the scale along y; a rotation would turn that
        // row but not change its length.
        return std::sqrt(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1] + m.m[1][2] * m.m[1][2]);
    }
};

}

TEST_F(FOVHelpTest, TheSceneHasItsSevenNodesAndStartsOnTheOverview)
{
    auto help = open<FOVHelp>();
    for (auto* node : { &help->distance(), &help->objectWidth(), &help->phone(), &help->camera2(), &help->camera(),
             &help->lines(), &help->picture() })
        ASSERT_TRUE(*node);
    EXPECT_EQ(help->camera2()->parent(), help->phone()) << "the device carries its camera";
    EXPECT_EQ(help->sceneKitView()->pointOfView(), help->camera());
    EXPECT_TRUE(help->usingCamera1());
    EXPECT_TRUE(help->distance()->isHidden());
    EXPECT_TRUE(help->objectWidth()->isHidden());
    EXPECT_TRUE(help->lines()->isHidden());
    EXPECT_EQ(help->pageControl()->numberOfPages(), 5);
    EXPECT_EQ(open<AddLensHelp>()->pageControl()->numberOfPages(), 6);
}

TEST_F(FOVHelpTest, EachPagePlaysItsAnimation)
{
    auto help = open<FOVHelp>();

    // Page 1: through the device, which pans from -5 to +5 degrees and back, starting 2 s later.
    help->showPage(1, false);
    EXPECT_FALSE(help->usingCamera1());
    EXPECT_EQ(help->sceneKitView()->pointOfView(), help->camera2());
    EXPECT_NEAR(degreesOf(help->phone()->eulerAngles().y), -5, 1e-4);
    // The swing takes 2 seconds after a wait of 2. This step goes 0.05 past the wait, so the reads
    // come slightly late and need their tolerances: 3.05 seconds is mid-swing, 4.05 one end and
    // 6.05 the other.
    advance(2.05);
    advance(1);
    EXPECT_NEAR(degreesOf(help->phone()->eulerAngles().y), 0, 0.8) << "halfway through the first swing";
    advance(1);
    EXPECT_NEAR(degreesOf(help->phone()->eulerAngles().y), 5, 0.3) << "at the end of the first swing";
    advance(2);
    EXPECT_NEAR(degreesOf(help->phone()->eulerAngles().y), -5, 0.3) << "and back";

    // Page 2: the pan stops, the device straightens and the corner lines fade in.
    help->showPage(2, false);
    EXPECT_FALSE(help->lines()->isHidden());
    // The node's own opacity is 1 at once and only the drawn one climbs from 0, so the fade shows
    // only in the presentation value.
    EXPECT_FLOAT_EQ(help->lines()->opacity(), 1);
    EXPECT_NEAR(help->lines()->presentationOpacity(help->lines()->sceneTime()), 0, 0.05) << "fading in";
    advance(2.1);
    EXPECT_NEAR(help->lines()->presentationOpacity(help->lines()->sceneTime()), 1, 1e-4);
    // A pan still running would turn the device away from 0 again, so the actions have to be gone
    // as well as the angle reset.
    EXPECT_FALSE(help->phone()->hasActions());
    EXPECT_EQ(help->phone()->eulerAngles().y, 0);

    // Page 3: back to the overview, and the distance marker pulses to 0.33 and back.
    help->showPage(3, false);
    EXPECT_TRUE(help->usingCamera1());
    EXPECT_EQ(help->sceneKitView()->pointOfView(), help->camera());
    EXPECT_TRUE(help->lines()->isHidden()) << "a new page hides the lines";
    EXPECT_FALSE(help->distance()->isHidden());
    // One pulse takes 2 seconds: up to 0.33 in the first and back to 0 in the second.
    advance(1);
    EXPECT_NEAR(help->distance()->scale().y, 0.33, 0.01);
    advance(1);
    EXPECT_NEAR(help->distance()->scale().y, 0, 0.01);

    // Page 4: the distance marker stops and hides; the width marker starts from nothing.
    help->showPage(4, false);
    EXPECT_TRUE(help->distance()->isHidden());
    EXPECT_FALSE(help->distance()->hasActions());
    EXPECT_FALSE(help->objectWidth()->isHidden());
    advance(1);
    EXPECT_NEAR(help->objectWidth()->scale().y, 0.45, 0.01);
}

TEST_F(FOVHelpTest, TheLensHelpMovesTheDeviceInAndBackOnTheAdapterPage)
{
    auto help = open<AddLensHelp>();
    auto start = *help->initialPhonePosition();
    help->showPage(1, false);
    help->showPage(3, false);
    EXPECT_NEAR(help->phone()->position().z, -3, 1e-6);
    EXPECT_TRUE(help->lines()->isHidden());
    // After this wait the node's own position is already back at the start, while the drawn one
    // gets another 1.1 seconds to arrive; hence the two reads.
    advance(2.1);
    EXPECT_NEAR(help->phone()->position().z, start.z, 1e-6) << "then back where it started";
    advance(1.1);
    auto drawn = help->phone()->presentationLocalTransform(help->phone()->sceneTime());
    EXPECT_NEAR(drawn.m[3][2], start.z, 1e-4);
    help->showPage(5, false);
    EXPECT_FALSE(help->usingCamera1()) << "the lens help never goes back to the overview";
    help->showPage(0, false);
    EXPECT_EQ(help->sceneKitView()->pointOfView(), help->camera2());
}

TEST_F(FOVHelpTest, TheDrawnSceneShowsTheMarkerOnlyWhileItIsGrown)
{
    auto help = open<FOVHelp>();
    help->showPage(3, false);
    auto view = help->sceneKitView();
    auto marker = help->distance();
    // A point a quarter of the way along the distance marker, which runs along z from the device to the picture.
    auto middle = view->projectPoint(marker->position() + scene::Vector3 { 0, 0, 1 });
    // Looks at five pixels in a row around the projected point and accepts a single match within
    // 0.1 on each colour channel, so a small rounding error cannot hide the marker. The point is
    // used as a pixel position unchanged, which needs a snapshot at scale 1.
    auto isMarker = [&](const gfx::Image& image) {
        int hits = 0;
        for (int dx = -2; dx <= 2; ++dx) {
            auto c = image.pixelColor(int(middle.x) + dx, int(middle.y));
            hits += std::abs(c.red() - orv::puffinBeak().red()) < 0.1
                && std::abs(c.green() - orv::puffinBeak().green()) < 0.1
                && std::abs(c.blue() - orv::puffinBeak().blue()) < 0.1;
        }
        return hits > 0;
    };
    advance(1);
    EXPECT_NEAR(drawnScaleY(*marker), 0.33, 0.01);
    EXPECT_TRUE(isMarker(view->snapshot(1))) << "grown to its full length a second in";
    advance(1);
    EXPECT_LT(drawnScaleY(*marker), 0.01);
    EXPECT_FALSE(isMarker(view->snapshot(1))) << "gone at two seconds";
    saveScreenshot("fov-help-distance");
}

TEST_F(FOVHelpTest, ASwipeTurnsOnePageAndTheCloseButtonStartsTheHostFirst)
{
    auto help = open<FOVHelp>();
    auto area = help->scrollView()->convertRectTo(help->scrollView()->bounds(), nullptr);
    gfx::Point middle = area.center();
    press(middle);
    // Ten steps of 10 points, one per frame, make a drag of 100 points to the left in a sixth of a
    // second.
    for (int step = 1; step <= 10; ++step) {
        advance(1.0 / 60);
        move({ middle.x - 10 * step, middle.y });
    }
    lift({ middle.x - 100, middle.y });
    advance(0.5);
    EXPECT_EQ(help->pageControl()->currentPage(), 1);
    advance(2);
    saveScreenshot("fov-help-through-the-device");

    std::vector<std::string> events;
    // Notes whether the help still had a superview when the handler ran. The single entry expected
    // below also shows that the handler ran just once.
    help->completionHandler = [&] { events.push_back(help->superview() ? "started while shown" : "started late"); };
    tapView(*help->closeButton());
    EXPECT_EQ(events, (std::vector<std::string> { "started while shown" }));
    advance(0.6);
    EXPECT_EQ(help->superview(), nullptr);
}

TEST_F(FOVHelpTest, TheLensHelpsPictureShowsTheSamplePhotographUpright)
{
    auto help = open<AddLensHelp>();
    help->showPage(1, false);
    advance(3);
    auto view = help->sceneKitView();
    auto picture = help->picture();
    const auto& material = *picture->geometry()->materials().front();
    ASSERT_TRUE(material.diffuseProperty().hasContents());
    const auto& photograph = material.diffuseProperty().contents();
    scene::Vector3 lo, hi;
    ASSERT_TRUE(picture->geometry()->boundingBox(lo, hi));
    auto shot = view->snapshot(1);
    // Points of the photograph's face, each seen where the photograph's own pixel lies (away from its edges).
    int matched = 0;
    std::vector<gfx::Color> seenColours;
    for (auto [u, v] : { std::pair { 0.3, 0.3 }, { 0.7, 0.3 }, { 0.5, 0.5 }, { 0.3, 0.7 }, { 0.7, 0.7 } }) {
        // Heights run upwards in the scene but rows run downwards in the photograph, so v is
        // measured from the top edge: 0.3 is 30 percent below the top in both. An upside-down
        // picture would show the pixels of 0.7 there.
        scene::Vector3 local { float(lo.x + (hi.x - lo.x) * u), float(hi.y - (hi.y - lo.y) * v), hi.z };
        auto at = view->projectPoint(picture->worldTransform().transformPoint(local));
        auto seen = shot.pixelColor(int(at.x), int(at.y));
        auto wanted = photograph.pixelColor(int(u * photograph.pixelWidth()), int(v * photograph.pixelHeight()));
        // Lit by the scene's lights: the same hue, a little darker or lighter.
        double scale
            = (seen.red() + seen.green() + seen.blue()) / std::max(0.01, wanted.red() + wanted.green() + wanted.blue());
        // The wanted colour is first scaled to the brightness seen, so only the mix of the
        // channels counts. The floor of 0.01 in that division covers a black pixel in the
        // photograph.
        matched += std::abs(seen.red() - wanted.red() * scale) < 0.12
            && std::abs(seen.green() - wanted.green() * scale) < 0.12
            && std::abs(seen.blue() - wanted.blue() * scale) < 0.12;
        seenColours.push_back(seen);
    }
    // Counts the points whose channels differ from the first point's by more than 0.1 in sum. The
    // colour check alone would also pass on an evenly coloured area, where a misplaced picture
    // could not be noticed.
    int distinct = 0;
    for (auto& c : seenColours)
        distinct += std::abs(c.red() - seenColours[0].red()) + std::abs(c.green() - seenColours[0].green())
                + std::abs(c.blue() - seenColours[0].blue())
            > 0.1;
    EXPECT_GE(matched, 4) << "the photograph's own colours where its pixels lie";
    EXPECT_GE(distinct, 1) << "a picture, not one colour";
    saveScreenshot("lens-help-photograph");
}
