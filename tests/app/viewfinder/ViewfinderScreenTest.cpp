/*
 * Drives the launched program through its window, with taps and volume and notification events,
 * and checks what the viewfinder shows, saves and presents. Every test calls launch() first, since
 * the controller, overlay and gallery are reached through the running program. Camera frames and
 * saves finish in real time on other threads, so the tests poll with waitFor, while step moves the
 * simulated clock for animations and delayed work. A format or frameline change made behind the
 * viewfinder's back is followed by reappear(), which makes the screen pick it up.
 */
#include "tests/app/viewfinder/ViewfinderScreenFixture.h"

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/help/QuickHelp.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "app/videoedit/AddBumperAlert.h"
#include "app/viewfinder/CameraMatchView.h"
#include "app/viewfinder/FlippingLensButton.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewfinder/ThirdsType.h"
#include "app/viewfinder/ThirdsView.h"
#include "app/viewfinder/VideoOverlaysView.h"
#include "app/viewkit/BarHeights.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/decl/HostingController.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/store/Context.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/PopupDialogButton.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace {

using shell::GlobalSettingsiCloud;

class ViewfinderScreenTest : public test::ViewfinderScreenFixture {
protected:
    // Counts stills and movies alike. Tests compare it with a count taken beforehand, so they do
    // not depend on what the gallery holds at launch.
    std::size_t shots() { return gallery()->allImages().size(); }

    // Looks at direct subviews only and gives -1 for anything else, a grandchild included. A
    // higher index is drawn later and so lies on top.
    int indexIn(const ui::View& parent, const std::shared_ptr<ui::View>& child)
    {
        const auto& children = parent.subviews();
        auto found = std::find(children.begin(), children.end(), child);
        return found == children.end() ? -1 : int(found - children.begin());
    }
};

void expectRect(const gfx::Rect& actual, const gfx::Rect& expected, const char* what)
{
    // Names the rectangle in a failure message, since the four checks below are shared by several
    // callers.
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.minX(), expected.minX(), 0.02);
    EXPECT_NEAR(actual.minY(), expected.minY(), 0.02);
    EXPECT_NEAR(actual.width(), expected.width(), 0.02);
    EXPECT_NEAR(actual.height(), expected.height(), 0.02);
}

TEST_F(ViewfinderScreenTest, TheOverlaysStackOverAWideFormatOnAPhone)
{
    launch();
    chooseFormat(2.39);
    reappear();
    auto& host = overlay();
    // A 667 by 375 holder without a notch: 587 by 295 below the top bar, centred, then fitted to the format.
    double ratio = package()->sensorAspectRatio();
    // The width is 667 - 2 * 40 = 587 and the height available is 375 - 2 * 40 = 295. At 2.39 the
    // picture is about 245.6 high, so its top is about 40 + 49.4 / 2 = 64.7. This form holds only
    // for formats wider than 587 / 295, about 1.99; a narrower one would be limited by height. The
    // ratio is read back from the package because chooseFormat accepts anything within 0.02 of the
    // number asked for.
    gfx::Rect picture { 40, 40 + (295 - 587 / ratio) / 2, 587, 587 / ratio };
    expectRect(viewfinder()->previewView()->frame(), picture, "the picture");
    expectRect(host.videoOverlaysView()->frame(), picture, "the layer over the picture");
    expectRect(host.wireframes()->frame(), picture, "the focal-length boxes");
    // This frame is in the layer's own coordinates, so it starts at 0, 0 and not at the picture's
    // 40, 64.7.
    expectRect(host.videoOverlaysView()->aspectCroppedView()->frame(), { 0, 0, 587, 587 / ratio },
        "the format rectangle fills the layer: the picture is already in the format");
    expectRect(host.proInterfaceOverlay()->frame(), host.innerOverlayView()->bounds(), "the bars cover the content");
    // The two 375s cancel here, which leaves just the height of the bottom bar.
    EXPECT_NEAR(orv::popUpSlidersHeight(), 375 - 375 + orv::bottomBarHeight(), 0.01);

    // Bottom to top, on the host and inside its inner view and format rectangle.
    EXPECT_EQ(indexIn(host, host.innerOverlayView()), 0);
    // The location pin lies on the picture, under the menus and everything opened over them.
    EXPECT_EQ(indexIn(host, viewfinder()->locationButton()), 1);
    // These are exact positions, so a new sibling inserted lower down shifts them; the checks
    // inside the inner view compare order alone.
    EXPECT_EQ(indexIn(host, host.rightHandMenu()), 2);
    EXPECT_EQ(indexIn(host, host.fullscreenOverlay()), 3);
    const auto& inner = *host.innerOverlayView();
    EXPECT_LT(indexIn(inner, host.proInterfaceOverlay()), indexIn(inner, host.videoOverlaysView()));
    EXPECT_LT(indexIn(inner, host.videoOverlaysView()), indexIn(inner, host.wireframes()));
    EXPECT_LT(indexIn(inner, host.wireframes()), indexIn(inner, host.cameraMatchHolder()));
    const auto& aspect = *host.videoOverlaysView()->aspectCroppedView();
    EXPECT_LT(indexIn(aspect, host.arrowsView()), indexIn(aspect, host.silhouetteHolder()));
    EXPECT_EQ(host.videoOverlaysView()->subviews().back(), host.videoOverlaysView()->thirdsView())
        << "the guide, which carries the gestures, is on top";

    EXPECT_FALSE(host.cameraMatchHolder()->isUserInteractionEnabled());
    // The view's top edge sits 20 points below the holder's bottom edge.
    EXPECT_NEAR(host.cameraMatchView()->frame().minY(), host.cameraMatchHolder()->bounds().height() + 20, 0.01)
        << "out of sight until a match camera is shown";
    EXPECT_NEAR(host.rightHandMenu()->center().x, 667 - 20, 0.01) << "the content fills the screen's width";
}

TEST_F(ViewfinderScreenTest, AShutterTapSavesOneStillWithTheSetUpInUse)
{
    launch();
    chooseFormat(2.39);
    reappear(); // Another screen changed the camera; the viewfinder picks it up when it comes back.
    auto before = shots();
    auto& shutter = *overlay().proInterfaceOverlay()->swipableCameraButton();
    tapOn(shutter);
    const auto& hosted = overlay().subviews();
    // Checked before waiting for the save, so the help has to appear from the tap itself.
    EXPECT_TRUE(std::any_of(hosted.begin(), hosted.end(), [](const auto& view) {
        return std::dynamic_pointer_cast<orv::QuickHelp>(view) != nullptr;
    })) << "the first still says where it went";
    EXPECT_TRUE(GlobalSettingsiCloud::homeGalleryShown().get());
    viewfinder()->outputVolumeDidChange(); // While the first is saved: dropped.
    // Waits for both the new gallery entry and the end of saving, so it does not matter which
    // comes first.
    ASSERT_TRUE(waitFor([&] { return shots() > before && !overlay().savingMedia(); }));
    // Gives a wrongly accepted second shot time to arrive; without this pause the count below
    // could pass too early.
    step(0.5);
    ASSERT_EQ(shots(), before + 1);
    auto images = gallery()->allImages();
    // Picks the newest by date, so nothing depends on the order of the gallery. The count asserted
    // above guarantees there is an element to dereference.
    auto shot = *std::max_element(
        images.begin(), images.end(), [](const auto& a, const auto& b) { return a->takenDate() < b->takenDate(); });
    EXPECT_FALSE(shot->recordMovies());
    EXPECT_EQ(shot->cameraTitle(), package()->cameraFullTitle());
    EXPECT_EQ(shot->lensMM(), package()->lensBag()->lensMMString());
    EXPECT_NEAR(shot->aspectRatio(), package()->sensorAspectRatio(), 1e-6);
}

TEST_F(ViewfinderScreenTest, RecordingStartsAndStopsOneMovie)
{
    launch();
    // Set before the tap, because the same button takes a still or starts a recording depending on
    // this setting.
    GlobalSettingsiCloud::recordMovies().set(true);
    auto before = shots();
    auto& shutter = *overlay().proInterfaceOverlay()->swipableCameraButton();
    tapOn(shutter);
    EXPECT_TRUE(overlay().isRecordingVideo());
    auto preview = viewfinder()->previewView();
    int frames = preview->imageCount();
    // Lets ten more pictures reach the preview, so the recording spans real frames before it is
    // stopped.
    ASSERT_TRUE(waitFor([&] { return preview->imageCount() >= frames + 10; }));
    // Taps through the host and not with tapOn, which would also step 0.1 seconds. The next two
    // checks look at the state right after the tap, when saving has begun and recording has not
    // yet ended.
    m_host->tap(shutter.convertPointTo({ shutter.bounds().midX(), shutter.bounds().midY() }, nullptr));
    EXPECT_TRUE(overlay().savingMedia()) << "no shutter until the movie is saved";
    EXPECT_TRUE(overlay().isRecordingVideo()) << "the recorder stops a moment later";
    ASSERT_TRUE(waitFor([&] { return shots() > before && !overlay().savingMedia(); }));
    step(0.3);
    EXPECT_EQ(shots(), before + 1);
    auto images = gallery()->allImages();
    // Counts over the whole gallery, so it also relies on there being no movie in it before this
    // test.
    EXPECT_EQ(std::count_if(images.begin(), images.end(), [](const auto& shot) { return shot->recordMovies(); }), 1);
    EXPECT_FALSE(overlay().isRecordingVideo());
    auto& screen = *viewfinder()->view();
    EXPECT_TRUE(std::any_of(screen.subviews().begin(), screen.subviews().end(), [](const auto& view) {
        return std::dynamic_pointer_cast<orv::AddBumperAlert>(view) != nullptr;
    })) << "the title card is offered after the movie";

    // In movie mode the still shutters take nothing.
    overlay().takePicture();
    viewfinder()->outputVolumeDidChange();
    // No step is needed first: in still mode the flag is already up when outputVolumeDidChange
    // returns, as the volume button test checks.
    EXPECT_FALSE(overlay().savingMedia());
}

TEST_F(ViewfinderScreenTest, PlusAndMinusStepThroughTheBagAndTheReadoutFollows)
{
    launch();
    auto bag = package()->lensBag();
    auto lenses = bag->currentLenses();
    ASSERT_GE(lenses.size(), 3u);
    const auto& bars = *overlay().proInterfaceOverlay();
    // Starts from a known end of the bag, whichever lens was current after launch.
    while (bag->currentLens() > 0)
        overlay().nextLens(-1);
    struct Case {
        std::shared_ptr<orv::SimpleMenuButton> button;
        std::int64_t expected;
        const char* why;
    };
    auto last = std::int64_t(lenses.size()) - 1;
    // The cases build on each other, each starting at the lens the last one left: 0, 0, 1, 2, 1.
    // Reordering them changes the expected numbers, and reaching lens 2 is why at least three
    // lenses are asserted above.
    std::vector<Case> cases {
        { bars.minus(), 0, "the first lens stays the first" },
        { bars.plus(), 1, "plus takes the next longer lens" },
        { bars.plus(), 2, "and the next" },
        { bars.minus(), 1, "minus the next shorter one" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        tapOn(*c.button);
        EXPECT_EQ(bag->currentLens(), c.expected);
        EXPECT_EQ(bars.flippingLensButton()->lensMM(), bag->lensMMString());
    }
    // Makes one call more than is needed to reach the end. With three lenses it starts at 1 and
    // calls twice: the first goes to 2, the second must stay there.
    for (auto i = bag->currentLens(); i <= last; ++i)
        overlay().nextLens(1);
    EXPECT_EQ(bag->currentLens(), last) << "the longest lens stays the longest";
    step(0.2);
    EXPECT_EQ(gallery()->currentMetaData()->lensMM(), bag->lensMMString()) << "the next shot takes the new lens";
}

TEST_F(ViewfinderScreenTest, TheVolumeButtonsFireOneStillOnlyWhileListening)
{
    launch();
    auto before = shots();
    ASSERT_TRUE(viewfinder()->reactToVolume());
    viewfinder()->outputVolumeDidChange();
    // Checked without stepping, so the press itself has to start the save.
    EXPECT_TRUE(overlay().savingMedia());
    ASSERT_TRUE(waitFor([&] { return shots() > before && !overlay().savingMedia(); }));
    step(0.3);
    EXPECT_EQ(shots(), before + 1);

    viewfinder()->stopListeningToVolumeButtons();
    viewfinder()->outputVolumeDidChange();
    EXPECT_FALSE(overlay().savingMedia()) << "a press changes the volume but fires nothing";
    // Listening was switched off above, so the check below shows that starting up switches it on
    // again.
    viewfinder()->closeEverythingDown();
    viewfinder()->startEverythingUp();
    EXPECT_TRUE(viewfinder()->reactToVolume()) << "the program became active again";
}

TEST_F(ViewfinderScreenTest, TheSyncWarningComesBackUntilItIsAcknowledged)
{
    launch();
    step(1.2); // The notifications are observed from a second after the screen appeared.
    auto& center = pf::NotificationCenter::defaultCenter();
    center.post("possibleFullIcloud");
    step(1);
    auto shown = std::dynamic_pointer_cast<ui::PopupDialog>(viewfinder()->presentedViewController());
    ASSERT_TRUE(shown) << "the first report warns";
    EXPECT_EQ(shown->titleLabel()->text(), "iCloud Problem");
    auto ok = shown->buttons().front();
    // Brings the dialog's frames up to date, so the button's centre converts to the right place in
    // the window.
    m_host->window()->layoutPass();
    auto where = ok->convertPointTo({ ok->bounds().midX(), ok->bounds().midY() }, nullptr);
    ASSERT_TRUE(ok->window()) << "the dialog is on screen";
    m_host->tap(where);
    step(1);
    step(1);
    EXPECT_FALSE(viewfinder()->presentedViewController());
    EXPECT_TRUE(viewfinder()->alreadyWarnedaboutIcloud());
    center.post("possibleFullIcloud");
    step(1);
    EXPECT_FALSE(viewfinder()->presentedViewController()) << "acknowledged once, never again in this run";

    // A different notification, which the acknowledgement above must not silence.
    center.post("savingImageError");
    step(1);
    shown = std::dynamic_pointer_cast<ui::PopupDialog>(viewfinder()->presentedViewController());
    ASSERT_TRUE(shown) << "a failed save always warns";
    EXPECT_EQ(shown->titleLabel()->text(), shell::isCloudEnabled() ? "iCloud Problem" : "Could not save file");
}

TEST_F(ViewfinderScreenTest, TheLaunchShowsTheLivePictureInItsFrame)
{
    launch();
    chooseFormat(2.39);
    // A 1.85 set-up inside the 2.39 format, and the rule of thirds.
    auto markings = orv::CameraServiceAndUpdate::create()->newFramelineMarkings();
    // The defaults go in first, so they cannot overwrite the ratio set on the next line.
    markings->setDefaultValues();
    markings->setValue("aspectRatio", 1.85);
    markings->setCurrentMarkings(true);
    // Saved through the marking's own context before reappear(), after which the overlay is
    // expected to show it.
    auto saved = markings->context()->save();
    ASSERT_FALSE(saved.isError()) << saved.error().message;
    orv::setThirdsOverlayType(orv::ThirdsType::thirds);
    reappear();
    ASSERT_EQ(overlay().videoOverlaysView()->frameMarkings().size(), 1u);
    EXPECT_TRUE(shell::thereAreFrameMarkings());
    auto preview = viewfinder()->previewView();
    int frames = preview->imageCount();
    ASSERT_TRUE(waitFor([&] { return preview->imageCount() >= frames + 3; }));
    step(1.5);
    // Each camera picture is rendered once, straight at the pixels the preview shows: no second scale.
    auto shown = preview->renderedFrame();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width(), preview->pixelWidth());
    EXPECT_EQ(shown->height(), preview->pixelHeight());
    m_host->window()->layoutPass();
    auto image = m_host->window()->render();
    // The screen as it was kept up to date frame by frame (the picture laid in under what lies over it, parts of it
    // left as they were) is the screen drawn whole.
    m_host->window()->setTracksDamage(false);
    // No step runs between the two renders, since moving the clock on could change the screen and
    // make them differ for another reason.
    auto whole = m_host->window()->render();
    m_host->window()->setTracksDamage(true);
    ASSERT_EQ(image.pixelWidth(), whole.pixelWidth());
    int differing = 0;
    for (int y = 0; y < image.pixelHeight(); y += 3) {
        for (int x = 0; x < image.pixelWidth(); x += 3) {
            auto a = image.pixelColor(x, y), b = whole.pixelColor(x, y);
            // A sample counts as different when any channel is off by more than 2 of 255 levels,
            // which leaves room for rounding. Every third pixel in each direction is compared,
            // about one in nine.
            differing += std::abs(a.red() - b.red()) > 2.0 / 255 || std::abs(a.green() - b.green()) > 2.0 / 255
                || std::abs(a.blue() - b.blue()) > 2.0 / 255;
        }
    }
    EXPECT_EQ(differing, 0);
    // The middle of the picture shows the camera, not the preview's grey back.
    auto middle = image.pixelColor(int(image.pixelWidth() / 2), int(image.pixelHeight() / 2 - 20));
    // Fails only for a colour that is both neutral and dark: 0.1, 0.1, 0.1 is taken for the back,
    // while 0.5, 0.5, 0.5 or a dark blue passes as picture.
    EXPECT_FALSE(std::abs(middle.red() - middle.green()) < 0.01 && std::abs(middle.green() - middle.blue()) < 0.01
        && middle.red() < 0.2);
    std::filesystem::path folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(image.writePng(folder / "viewfinder.png").isError());
}

}

namespace {

// Goes through the real navigation stack, where reappear() calls the appearance transitions by
// hand.
TEST_F(ViewfinderScreenTest, TheGalleryButtonPushesTheGalleryAndItsReturnRestartsTheCamera)
{
    launch();
    tapOn(*overlay().proInterfaceOverlay()->galleryButton());
    step(1);
    const auto& navigation = m_program->navigation();
    // The viewfinder stays at the bottom of the stack with the gallery above it, so the pop
    // returns to the same controller.
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<decl::HostingController>(navigation->topViewController()));
    EXPECT_FALSE(viewfinder()->reactToVolume()) << "the viewfinder stopped when it left";
    navigation->popViewController(true);
    step(1);
    EXPECT_EQ(navigation->topViewController(), viewfinder());
    EXPECT_TRUE(viewfinder()->reactToVolume());
}

}
