// The reference-image screen over a gallery in a fresh home: its dialog, picking, replacing and removing a shot's
// reference image, and its placeholder.

#include "app/galleryviews/ReferenceImage.h"
#include "app/galleryviews/SimpleEditReferenceViewController.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/FileOperations.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Application.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/PopupDialogButton.h"
#include "platform/ui/Window.h"
#include "tests/app/gallerydata/GalleryFixture.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Runs the reference-image screen inside a launched application on a simulated clock, and checks
// what each dialog choice does to the screen, the shot's metadata and the file on disk. SetUp
// saves one image through the handler and keeps its record in shot, which open() gives to the
// screen it pushes. press() taps a button of the presented dialog and lets a second pass, while
// chooserAnswers() installs the answer the file chooser will give, so it has to come before the
// press. The last test needs none of this and examines a ReferenceImage view by itself.
class ReferenceScreenTest : public test::GalleryFixture {
protected:
    void SetUp() override
    {
        // The engine is shared between tests while now starts at 0 in each, so its clock has to be
        // set back to 0 as well.
        ui::AnimationEngine::shared().reset(0);
        auto profile = pf::DeviceProfile::builtInDesktop();
        profile.screenWidth = 600;
        profile.screenHeight = 800;
        profile.scale = 1;
        ASSERT_TRUE(ui::Application::shared().launch(profile, {}));
        window().tick(0);
        navigation = ui::NavigationController::create(ui::ViewController::create());
        ui::Application::shared().setRootViewController(navigation);
        run(0.1);
        environment.setNow(test::galleryNow + 5);
        handler->saveImage(picture(), picture(), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        // The save reports through a completion, so pending work is drained before the record it
        // leaves is read.
        drain();
        shot = handler->lastImageRecorded();
    }
    void TearDown() override
    {
        // The backend is static and would outlive the test, so a chooser answer installed here
        // must not stay for the next one.
        ui::FileChooser::setBackend({});
        ui::Application::shared().shutDown();
    }

    ui::Window& window() { return *ui::Application::shared().window(); }
    void run(double seconds)
    {
        // Time moves in frames of at most 1/60 s, the last one cut short to land on end. The 1e-9
        // margin keeps rounding error from adding one more frame of almost no length.
        double end = now + seconds;
        while (now < end - 1e-9) {
            double step = std::min(end, now + 1.0 / 60) - now;
            now += step;
            // The order matters: loop callbacks run first, an empty block then passes through
            // pictures, and the window ticks and lays out last, so a frame can show what the
            // earlier steps changed.
            loop.advance(step);
            pictures->sync([] {});
            window().tick(now);
            window().layoutPass();
        }
    }

    std::shared_ptr<SimpleEditReferenceViewController> open()
    {
        auto screen = SimpleEditReferenceViewController::create(shot, [this] { return handler; });
        navigation->pushViewController(screen, true);
        // The push is animated and the dialog comes up without a tap, so a second passes here and
        // callers can read the dialog as soon as open() returns.
        run(1);
        return screen;
    }
    std::shared_ptr<ui::PopupDialog> dialog()
    {
        // Null both when nothing is presented and when the presented controller is not a popup,
        // which lets tests use it as a yes or no.
        return std::dynamic_pointer_cast<ui::PopupDialog>(navigation->presentedViewController());
    }
    std::vector<std::string> buttonTitles()
    {
        // Stays empty without a dialog, and a button without a title counts as an empty string, so
        // a comparison also catches extra buttons.
        std::vector<std::string> titles;
        if (auto shown = dialog())
            for (auto& button : shown->buttons())
                titles.push_back(button->title().value_or(""));
        return titles;
    }
    void press(const std::string& title)
    {
        auto shown = dialog();
        // A failed assertion returns from press() only; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(shown);
        for (auto& button : shown->buttons())
            if (button->title() == title) {
                // tap() takes a point of the window, so the button's centre is converted from its
                // own coordinates first.
                window().tap(button->convertPointTo(button->bounds().center(), nullptr));
                run(1);
                // Leaving at the first match matters, because the tap may have closed the dialog
                // whose buttons the loop is walking.
                return;
            }
        ADD_FAILURE() << "no button " << title;
    }
    /// The chooser answers with a picture file of the size.
    void chooserAnswers(int width, int height)
    {
        // The name depends on the width alone: 300 by 200 gives pick300.png, and another picture
        // 300 wide in the same test would overwrite it.
        auto file = home.path() / ("pick" + std::to_string(width) + ".png");
        ASSERT_FALSE(picture(width, height).writePng(file).isError());
        // The lambda outlives this method, so it holds the path by value. It calls done at once,
        // so the choice is complete within the chooser request itself.
        ui::FileChooser::setBackend(
            [file](const ui::FileChooserRequest&, ui::FileChooser::Completion done) { done(file); });
    }
    bool onScreen(const std::shared_ptr<ui::ViewController>& screen)
    {
        return navigation->topViewController() == screen;
    }

    // Simulated seconds, moved on only by run().
    double now = 0;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<PhotoMetadata> shot;
};

TEST_F(ReferenceScreenTest, AShotWithoutAReferenceOffersThreeSourcesOverThePlaceholder)
{
    auto screen = open();
    EXPECT_EQ(buttonTitles(), (std::vector<std::string> { "iCloud Drive", "Photo Library", "CANCEL" }));
    ASSERT_TRUE(screen->referenceImage());
    EXPECT_FALSE(screen->referenceImage()->icon()->isHidden());
    EXPECT_EQ(screen->referenceImage()->title()->text(), "ADD REFERENCE IMAGE");
    press("CANCEL");
    EXPECT_FALSE(onScreen(screen)) << "cancel closes the screen";
    EXPECT_FALSE(shot->reference());
}

TEST_F(ReferenceScreenTest, APickedPictureShowsAtOnceIsStoredUnderTheShotsNameAndTheScreenCloses)
{
    // The test holds its own pointer to the screen, so its views can still be read after the
    // navigation controller has dropped it.
    auto screen = open();
    chooserAnswers(300, 200);
    press("Photo Library");
    ASSERT_TRUE(screen->referenceImage()->image()) << "shown as soon as it is chosen";
    EXPECT_EQ(screen->referenceImage()->image()->size(), (gfx::Size { 300, 200 }));
    EXPECT_TRUE(screen->referenceImage()->icon()->isHidden());
    run(0.6);
    // referenceImageName() is the name a reference would have, derived from the shot's stem, while
    // reference() is the recorded mention and is empty until a picture is stored.
    auto name = shot->referenceImageName();
    EXPECT_EQ(name, shot->rawStem() + "_reference.png");
    EXPECT_EQ(shot->reference(), name);
    EXPECT_TRUE(pf::fileExists(shell::fullPathForItem(name)));
    EXPECT_FALSE(onScreen(screen)) << "closed half a second after the choice";

    // A second picture for the same shot replaces the same file.
    auto again = open();
    EXPECT_EQ(
        buttonTitles(), (std::vector<std::string> { "iCloud Drive", "Photo Library", "Remove Existing", "CANCEL" }));
    EXPECT_EQ(again->referenceImage()->image()->size(), (gfx::Size { 300, 200 })) << "the stored image is shown";
    chooserAnswers(120, 90);
    press("iCloud Drive");
    run(0.6);
    EXPECT_EQ(shot->theReferenceImage()->size(), (gfx::Size { 120, 90 }));
    // The whole folder is counted, since checking the one path would miss a second reference left
    // under another name.
    auto files = pf::listDirectory(shell::fullPathForItem(name).parent_path());
    ASSERT_FALSE(files.isError());
    int references = 0;
    for (auto& file : files.value())
        references += file.find("_reference") != std::string::npos;
    EXPECT_EQ(references, 1);
}

TEST_F(ReferenceScreenTest, RemovingDeletesTheFileAndTheMentionAndCloses)
{
    // The stored state is built by hand, first the file and then the mention, so this test does
    // not depend on picking.
    handler->saveImageToDocumentsDirectory(picture(200, 100), shot->referenceImageName());
    drain();
    shot->setReference(shot->referenceImageName());
    auto screen = open();
    press("Remove Existing");
    EXPECT_FALSE(shot->reference());
    EXPECT_FALSE(pf::fileExists(shell::fullPathForItem(shot->referenceImageName())));
    EXPECT_FALSE(screen->referenceImage()->image());
    EXPECT_FALSE(screen->referenceImage()->icon()->isHidden());
    EXPECT_FALSE(onScreen(screen));
}

TEST_F(ReferenceScreenTest, ACancelledChoiceLeavesTheScreenOpenAndATapBringsTheDialogBack)
{
    auto screen = open();
    ui::FileChooser::setBackend([](const ui::FileChooserRequest&, ui::FileChooser::Completion done) {
        // A cancelled choice arrives through the same completion as a file, as an error.
        done(pf::Error { pf::ErrorCode::cancelled, "closed" });
    });
    press("Photo Library");
    EXPECT_TRUE(onScreen(screen));
    EXPECT_FALSE(dialog());
    window().tap({ 300, 300 });
    run(1);
    EXPECT_TRUE(dialog()) << "a tap on the view shows the dialog again";
}

TEST(ReferenceImageTest, ThePlaceholderSitsMidwayAndAPictureHidesIt)
{
    auto view = ReferenceImage::create({ 0, 0, 400, 300 });
    // Across, (400 - 80) / 2 = 160 centres the icon. Its lower edge, 90 + 80 = 170, is where the
    // full-width title begins.
    EXPECT_EQ(view->icon()->frame(), (gfx::Rect { 160, 90, 80, 80 }));
    EXPECT_EQ(view->title()->frame(), (gfx::Rect { 0, 170, 400, 20 }));
    EXPECT_EQ(view->imageView()->contentMode(), ui::ContentMode::scaleAspectFit);
    EXPECT_EQ(view->subviews().back(), view->imageView()) << "the picture lies over the placeholder";
    view->setImage(gfx::Image::blank(10, 10));
    EXPECT_TRUE(view->icon()->isHidden());
    EXPECT_TRUE(view->title()->isHidden());
    // Taking the picture away has to bring back both placeholder parts, as it does after a
    // removal.
    view->setImage(std::nullopt);
    EXPECT_FALSE(view->icon()->isHidden());
    EXPECT_FALSE(view->title()->isHidden());
}

}
}
