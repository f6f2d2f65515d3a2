// The viewfinder's bars, right-hand menu, picture layer and lens-change notice on their own.
#include "tests/app/viewfinder/OverlayFixture.h"

#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/CameraType.h"
#include "app/shell/DeviceCameraAngles.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Model.h"
#include "app/shell/SettingsEnumerations.h"
#include "app/viewfinder/FlippingLensButton.h"
#include "app/viewfinder/FramelinesHolder.h"
#include "app/viewfinder/LensChangeAlert.h"
#include "app/viewfinder/OverlayMenuProtocol.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/ProInterfaceProtocol.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "app/viewfinder/ThirdsType.h"
#include "app/viewfinder/ThirdsView.h"
#include "app/viewfinder/VideoOverlaysView.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"

#include <string>
#include <vector>

namespace {

using shell::GlobalSettingsiCloud;

struct ViewfinderPartsTest : test::OverlayFixture {
    void TearDown() override
    {
        // The shared model and the device facts belong to the process, not to the fixture. Left in
        // place, they would carry one test's camera or phone over into the next.
        shell::Model::setSharedInstance(nullptr);
        orv::resetDeviceFactsForTesting();
    }

    // Builds a picture layer whose format and frame lines come from the arguments, puts it over a
    // new picture and lays it out, so callers can read frames at once.
    std::shared_ptr<orv::VideoOverlaysView> layer(
        gfx::Size size, double format, std::vector<std::shared_ptr<orv::FramelineMarkings>> markings = {})
    {
        orv::VideoOverlaysView::Sources sources;
        // Both lambdas capture by value, because the view can ask its sources again after this
        // function has returned, as updateFrameMarkings does in a test below. A captured reference
        // would dangle by then.
        sources.formatAspectRatio = [format] { return format; };
        sources.currentFrameMarkings = [markings] { return markings; };
        auto view = orv::VideoOverlaysView::create({ 0, 0, size.width, size.height }, sources);
        picture(size)->addSubview(view);
        window->layoutPass();
        return view;
    }
};

TEST_F(ViewfinderPartsTest, TheFormatRectangleAndTheGuideFitTheFormat)
{
    struct Case {
        gfx::Size layer;
        double format;
        orv::ThirdsType guide;
        gfx::Rect aspect;
        gfx::Rect guideFrame;
        const char* why;
    };
    // The wide format is 390 / 2.39, about 163.2 points high, which leaves about 28.1 points above
    // and below in a layer 219.375 high.
    double h239 = 390 / 2.39;
    // The second case has 400 / 225 = 1.778 against 1.75, a difference of 0.028. In the third the
    // format is 166.7 points high, and the guide's width of 166.7 * 1.615 = 269.2 stays inside
    // 400. In the last the width is the limit, so the guide's height is 300 / 1.615 = 185.8.
    std::vector<Case> cases {
        { { 390, 219.375 }, 2.39, orv::ThirdsType::thirds, { 0, (219.375 - h239) / 2, 390, h239 },
            { 0, (219.375 - h239) / 2, 390, h239 }, "a wide format in a 16:9 layer has bars above and below" },
        { { 400, 225 }, 1.75, orv::ThirdsType::thirds, { 0, 0, 400, 225 }, { 0, 0, 400, 225 },
            "within 0.03 of the layer's ratio the format fills it" },
        { { 400, 300 }, 1.2 * 2, orv::ThirdsType::none, { 0, (300 - 400 / 2.4) / 2, 400, 400 / 2.4 },
            { 0, 150 - 400 / 2.4 / 2, 400 / 2.4 * 1.615, 400 / 2.4 },
            "a doubled squeeze; a guide box held by the height" },
        { { 300, 300 }, 1.0, orv::ThirdsType::golden, { 0, 0, 300, 300 },
            { 0, 150 - 300 / 1.615 / 2, 300, 300 / 1.615 }, "the golden box is as wide as a square format" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The guide type is a global setting, so it is chosen before layer() builds the view and
        // lays it out.
        orv::setThirdsOverlayType(c.guide);
        auto view = layer(c.layer, c.format);
        test::expectRect(view->aspectCroppedView()->frame(), c.aspect);
        auto guide = view->thirdsView()->frame();
        // The guide's left edge is worked out here by centring it in the layer; the x of 0 in the
        // table is not used. For the third case it is (400 - 269.2) / 2, about 65.4.
        test::expectRect(guide,
            { (c.layer.width - c.guideFrame.width()) / 2, c.guideFrame.minY(), c.guideFrame.width(),
                c.guideFrame.height() });
    }
}

TEST_F(ViewfinderPartsTest, FrameLineHoldersFollowTheCurrentSetUpsOnEveryPass)
{
    auto view = layer({ 400, 225 }, 16.0 / 9, { markings(2.39), markings(1.85) });
    // The size is asserted because the lines below index both holders.
    ASSERT_EQ(view->frameMarkings().size(), 2u);
    EXPECT_TRUE(shell::thereAreFrameMarkings());
    EXPECT_EQ(view->frameMarkings()[0]->markings()->aspectRatio(), 2.39) << "in the order fetched";
    EXPECT_FALSE(view->frameMarkings()[0]->isUserInteractionEnabled());
    EXPECT_EQ(view->aspectCroppedView()->subviews().back(), view->frameMarkings()[1]);
    // The same two set-ups are fetched again. Holders that were added without removing the earlier
    // ones would make four subviews.
    view->updateFrameMarkings();
    EXPECT_EQ(view->aspectCroppedView()->subviews().size(), 2u) << "the old holders go";

    // The flag is shared by the whole process and follows the latest update, so a second layer
    // without markings clears it although the first layer still has its two holders.
    auto empty = layer({ 400, 225 }, 16.0 / 9);
    EXPECT_TRUE(empty->frameMarkings().empty());
    EXPECT_FALSE(shell::thereAreFrameMarkings());
}

// Writes down each call by name in the order it arrives, so that one comparison checks which calls
// came, how often and in what order.
struct RecordingMenuDelegate final : orv::OverlayMenuProtocol {
    std::vector<std::string> calls;
    void openIpro() override { calls.push_back("openIpro"); }
    void remoteTouched() override { calls.push_back("remote"); }
    void standinTouched() override { calls.push_back("standin"); }
    void filterTouched() override { calls.push_back("filter"); }
    void wireframesTouched() override { calls.push_back("wireframes"); }
    void snailTouched() override { calls.push_back("snail"); }
    void openExposureSlider() override { calls.push_back("exposure"); }
};

TEST_F(ViewfinderPartsTest, TheRightHandMenuStacksItsButtonsAndColoursTheActiveTools)
{
    struct Case {
        const char* model;
        double spacing;
        const char* why;
    };
    for (const auto& c : std::vector<Case> { { "iPhone8,4", 5, "a small phone" }, { "iPhone8,1", 15, "a phone" } }) {
        SCOPED_TRACE(c.why);
        pf::ScopedDeviceProfile device(c.model);
        // Device facts are reset after the profile changes, so that nothing remembered from the
        // previous phone is used for this one.
        orv::resetDeviceFactsForTesting();
        // The small-phone flag is set by hand. The model comparison keeps it false for the second
        // case, whatever the width of its screen.
        orv::setIsIphone6OrSmaller(orv::shortestLengthOfScreen() <= 376 && std::string(c.model) == "iPhone8,4");
        auto menu = orv::RighthHandMenu::create({ 0, 0, 30, 300 });
        EXPECT_EQ(menu->exposureButton()->frame().minY(), c.spacing);
        // One 30-point button and two gaps lie above the second button: 40 points with a spacing
        // of 5, and 60 with a spacing of 15.
        EXPECT_EQ(menu->filterButton()->frame().minY(), 30 + 2 * c.spacing);
        EXPECT_EQ(menu->lensAdapter()->frame().size, (gfx::Size { 30, 30 }));
        EXPECT_EQ(menu->bounds().height(), menu->lensAdapter()->frame().maxY()) << "no margin below";
        EXPECT_TRUE(menu->lensAdapter()->isHidden()) << "no adapter in use";
    }

    auto menu = orv::RighthHandMenu::create({ 0, 0, 30, 300 });
    auto delegate = std::make_shared<RecordingMenuDelegate>();
    menu->setDelegate(delegate);
    // The actions are sent straight to the controls, so the menu needs no window and no hit
    // testing here.
    menu->snailButton()->sendActions(ui::touchUpInside);
    menu->exposureButton()->sendActions(ui::touchUpInside);
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "snail", "exposure" }));

    // The guide type and the supplementary lens are global settings, and the menu is told to read
    // them again with updateButtons().
    orv::setThirdsOverlayType(orv::ThirdsType::goldenFlipped);
    GlobalSettingsiCloud::currentSupplimentaryLens().set(shell::SupplementaryLens::wide);
    menu->updateButtons();
    EXPECT_COLOR(*menu->snailButton()->colorToUse(), orv::hilightBlue());
    EXPECT_COLOR(*menu->peopleButton()->colorToUse(), orv::appColor());
    EXPECT_FALSE(menu->lensAdapter()->isHidden());
    // Streaming is state of the menu itself, and its setter has to recolour the button without
    // updateButtons().
    menu->setStreaming(true);
    EXPECT_COLOR(*menu->remoteButton()->colorToUse(), orv::hilightBlue()) << "at once, without another call";
    // Putting both settings back checks that the highlight goes away, and it also leaves the
    // defaults for later tests.
    orv::setThirdsOverlayType(orv::ThirdsType::none);
    GlobalSettingsiCloud::currentSupplimentaryLens().set(shell::SupplementaryLens::none);
    menu->updateButtons();
    EXPECT_COLOR(*menu->snailButton()->colorToUse(), orv::appColor());
}

// Menu items are recorded with their number, so the log shows which button spoke and not just that
// one did.
struct RecordingBarsDelegate final : orv::ProInterfaceProtocol {
    std::vector<std::string> calls;
    void overlayMenuItemTouched(orv::ProInterfaceButtonType type) override
    {
        calls.push_back("item " + std::to_string(int(type)));
    }
    void recordVideo() override { calls.push_back("record"); }
    void takePicture() override { calls.push_back("picture"); }
    void showHelp() override { calls.push_back("help"); }
};

TEST_F(ViewfinderPartsTest, TheBarsReportTheirControlsAndTheShutterFollowsTheMovieSetting)
{
    picture({ 667, 375 });
    // The picture's rectangle leaves a band of 40 points on each side: 40 + 587 + 40 = 667 and 40
    // + 295 + 40 = 375.
    auto bars = orv::ProInterfaceOverlay::create({ 0, 0, 667, 375 }, { 40, 40, 587, 295 }, locationService());
    window->addSubview(bars);
    advance(1);
    EXPECT_EQ(bars->minus()->frame().size, (gfx::Size { 30, 30 })) << "a 40-point band gives 30-point icons";
    EXPECT_EQ(bars->minus()->frame().minX(), 0) << "the icons touch the sides on a phone";
    EXPECT_EQ(bars->plus()->frame().maxX(), 667);
    EXPECT_NEAR(bars->galleryButton()->frame().maxX(), bars->flippingLensButton()->frame().minX() - 10, 0.01);

    // These two touches come before a delegate is set and must leave no trace, since the log
    // compared below starts with the picture.
    window->tap(bars->swipableCameraButton()->convertPointTo({ 60, 10 }, nullptr));
    bars->minus()->sendActions(ui::touchUpInside); // No delegate: nothing, and nothing fails.

    auto delegate = std::make_shared<RecordingBarsDelegate>();
    bars->setDelegate(delegate);
    // The shutter is the current mode's half of the button; the other half's icon chooses that mode.
    auto stillsHalf = bars->swipableCameraButton()->convertPointTo({ 30, 10 }, nullptr);
    auto moviesHalf = bars->swipableCameraButton()->convertPointTo({ 90, 10 }, nullptr);
    // The mode is written explicitly, so the taps that follow do not depend on what was stored
    // before.
    GlobalSettingsiCloud::recordMovies().set(false);
    // In stills mode the left half takes a picture, and the first tap on the right half only
    // changes the mode. The second tap there records. Four entries thus come from five touches,
    // and help arrives as item 7, not through showHelp().
    window->tap(stillsHalf);
    window->tap(moviesHalf);
    EXPECT_TRUE(GlobalSettingsiCloud::recordMovies().get()) << "the video icon chose movies";
    window->tap(moviesHalf);
    bars->plus()->sendActions(ui::touchUpInside);
    bars->helpButton()->sendActions(ui::touchUpInside);
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "picture", "record", "item 4", "item 7" }));
    window->tap(stillsHalf);
    EXPECT_FALSE(GlobalSettingsiCloud::recordMovies().get()) << "and the camera icon stills again";
    EXPECT_EQ(delegate->calls.size(), 4u) << "choosing a mode takes nothing";
}

TEST_F(ViewfinderPartsTest, TheLensChangeNoticeNamesTheCameraAndGoesAway)
{
    // The notice is given no camera, so the shared model has to be installed, and its camera type
    // set, before the notice is created.
    auto model = shell::Model::create();
    shell::Model::setSharedInstance(model);
    struct Case {
        shell::CameraType camera;
        const char* text;
    };
    for (const auto& c : std::vector<Case> { { shell::CameraType::telephoto, "Switching to Telephoto" },
             { shell::CameraType::wideAngle, "Switching to Wide Angle" },
             { shell::CameraType::superWideAngle, "Switching to Super Wide" } }) {
        SCOPED_TRACE(c.text);
        model->deviceType().setIphoneCameraType(c.camera);
        auto back = picture({ 400, 200 });
        // The notice is 30 points high and its resting frame ends at 200, the lower edge of the
        // picture.
        auto notice = orv::LensChangeAlert::create({ 0, 170, 400, 30 });
        back->addSubview(notice);
        EXPECT_EQ(notice->label()->text(), c.text);
        EXPECT_FALSE(notice->isUserInteractionEnabled());
        // The first check falls at 0.5 s, while the notice rests, and the second at 1.5 s, just
        // past its life of 1.4 s.
        advance(0.5);
        EXPECT_NEAR(notice->frame().minY(), 170, 0.01) << "risen into its frame";
        advance(1.0);
        EXPECT_FALSE(notice->superview()) << "gone 1.4 s after it was made";
    }
}

}
