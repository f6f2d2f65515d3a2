// The trim screen: its trim button following the editor, the overwrite-or-new question, closing, and the screen
// drawn over a movie shot.

#include "app/videoedit/TrimVideoView.h"

#include "app/alerts/AlertWindow.h"
#include "app/foundation/DeviceFacts.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/videoedit/MovieEditor.h"
#include "app/videoedit/SAVideoRangeSlider.h"
#include "app/videoedit/VideoEditServices.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/HostingController.h"
#include "platform/decl/ObservableObject.h"
#include "platform/host/HeadlessHost.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/media/MovieReader.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/app/videoedit/TestMovies.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

// Drives the trim screen in a headless tablet window, with taps and drags at real positions. The
// loop, the trim queue and the window have clocks or work of their own that move only when a test
// calls `step`.
class TrimVideoViewTest : public test::MovieShotFixture {
protected:
    TrimVideoViewTest()
    {
        // The animation engine is shared by the whole process, so its clock is set back before a
        // test starts its own.
        ui::AnimationEngine::shared().reset(0);
        settings = orv::GallerySettings::create(handler);
        settings->showImages = false;
    }
    ~TrimVideoViewTest() override
    {
        // The alert is closed and the loop emptied while window and screen still exist. The window
        // then goes before the screen it shows; left to the members' reverse order of declaration,
        // the screen would drop its reference first.
        orv::AlertWindow::dismiss();
        loop.runUntilIdle();
        host.reset();
        screen.reset();
    }

    /// Opens the screen as the gallery does once its detail page has set `trimVideo`.
    void open(std::shared_ptr<orv::PhotoMetadata> detail)
    {
        settings->currentDetail = std::move(detail);
        settings->trimVideo = false;
        // Presented as the gallery presents it: a full-screen cover while the flag is up.
        auto settings = this->settings;
        // The binding works both ways: raising the flag presents the cover, and closing the cover
        // puts the flag back to false, which the tests read to see whether the screen is open.
        auto cover = decl::bind(settings, &orv::GallerySettings::trimVideo);
        screen = decl::HostingController::create(decl::Body([settings, cover](decl::Context& context) {
            context.observe(settings);
            return decl::ColorView(gfx::Color::black()).fullScreenCover(cover, [settings] {
                return decl::AnyView(orv::TrimVideoView {}).environmentObject(settings);
            });
        }));
        host->window()->setRootViewController(screen);
        // The plain black root is laid out with the flag down first, so that raising it is a
        // change the observing body reacts to.
        step(0.1);
        settings->trimVideo = true;
        step(0.3);
        // The editor exists only once the cover has been built. It is then given the test's own
        // queue, so that `step` can wait for its trims; a null result is left for the test to
        // assert on.
        editor = find<orv::MovieEditor>();
        if (editor)
            editor->setWorkQueue(work);
    }
    /// Moves the run loop, the trim queue and the window's frames on together.
    void step(double seconds)
    {
        // Moves on in ticks of 0.05 s, so 0.3 s is six ticks. The small margin stops rounding in
        // the repeated sum from adding a seventh.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            // The queue is waited for first, so that whatever it sends to the main loop is handled
            // in this same tick and shows in the frame and layout that follow.
            work->sync([] {});
            loop.advance(0.05);
            host->advance(0.05);
            host->window()->layoutPass();
        }
        drain();
        loop.runUntilIdle();
        // Draining may have changed the views once more, and the taps and label lookups that
        // follow rely on settled frames.
        host->window()->layoutPass();
    }
    // Visits a view before its children, depth first and in subview order. The visitor must not
    // add or remove views, as the child lists are being iterated.
    static void walk(ui::View& view, const std::function<void(ui::View&)>& visit)
    {
        visit(view);
        for (auto& child : view.subviews())
            walk(*child, visit);
    }
    // Returns the first match in walking order, or null. The result shares ownership, so a test
    // that keeps it also keeps the view alive after its screen has gone.
    template <class V> std::shared_ptr<V> find()
    {
        std::shared_ptr<V> found;
        walk(*host->window(), [&](ui::View& view) {
            if (!found && dynamic_cast<V*>(&view))
                found = std::static_pointer_cast<V>(view.shared_from_this());
        });
        return found;
    }
    /// The shown label of that text anywhere in the window, the alert layer included.
    ui::Label* label(const std::string& text)
    {
        // Only the label's own hidden flag is looked at, not that of the views around it. The
        // pointer is good only until the view tree changes.
        ui::Label* found = nullptr;
        walk(*host->window(), [&](ui::View& view) {
            if (auto* l = dynamic_cast<ui::Label*>(&view); l && !found && !view.isHidden() && l->text() == text)
                found = l;
        });
        return found;
    }
    std::vector<std::string> labelsInOrder()
    {
        std::vector<std::string> texts;
        walk(*host->window(), [&](ui::View& view) {
            if (auto* l = dynamic_cast<ui::Label*>(&view); l && !view.isHidden())
                texts.push_back(l->text());
        });
        return texts;
    }
    void tapLabel(const std::string& text)
    {
        auto* l = label(text);
        // A failed assertion leaves only this helper, not the test that called it. The failure is
        // still recorded.
        ASSERT_TRUE(l) << text;
        // A null target converts to window coordinates, which is what the host's taps expect.
        auto frame = l->convertRectTo(l->bounds(), nullptr);
        host->tap({ frame.midX(), frame.midY() });
        step(0.6);
    }
    /// Drags the slider's handles in by a second each, so the range is [1 s, 3 s] and the editor offers a trim.
    void chooseRange()
    {
        auto slider = editor->mySAVideoRangeSlider();
        ASSERT_TRUE(slider);
        auto frame = slider->convertRectTo(slider->bounds(), nullptr);
        // A quarter of the track is a quarter of the movie shown: one second for the fixture's
        // four-second movie, and half a second once it has been trimmed to two.
        double quarter = slider->frameWidth() / 4;
        double leftX = frame.minX() + 12;
        host->drag({ leftX, frame.midY() }, { leftX + quarter, frame.midY() }, 0.3, 10);
        // Taken from the slider's present right position, so the drag starts on the handle
        // wherever it stands. The 12 points aim inside the handle instead of at its edge.
        double rightX = frame.minX() + slider->rightPosition - 12;
        host->drag({ rightX, frame.midY() }, { rightX - quarter, frame.midY() }, 0.3, 10);
        step(0.1);
    }
    /// The close cross ends the menu bar, 40 points square.
    void tapCross()
    {
        // The middle of a 40 point square is 20 from the edge; on an iPad the cross sits another
        // 20 points in.
        host->tap({ host->profile().screenSize.width - (orv::isIpad() ? 40 : 20), 20 });
        step(0.1);
    }
    // A file that cannot be opened gives -1, which no expected duration comes near.
    double duration(const fs::path& path)
    {
        auto reader = media::MovieReader::open(path);
        return reader.isError() ? -1 : reader.value()->duration();
    }
    double now = test::galleryNow;
    int listed() const { return int(settings->galleryData.get().size()); }

    std::shared_ptr<pf::DispatchQueue> work = pf::DispatchQueue::createSerial("trimming");
    std::unique_ptr<host::HeadlessHost> host = std::make_unique<host::HeadlessHost>(host::HostScreen::tablet());
    std::shared_ptr<decl::HostingController> screen;
    std::shared_ptr<orv::GallerySettings> settings;
    std::shared_ptr<orv::MovieEditor> editor;
};

}

TEST_F(TrimVideoViewTest, TheTrimButtonFollowsTheEditorsVerdict)
{
    open(shot);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->meta(), shot) << "the detail shot is handed over on appearing";
    EXPECT_TRUE(editor->playBackView()->hasMovie());
    EXPECT_FALSE(label("TRIM VIDEO")) << "nothing to trim yet";

    chooseRange();
    EXPECT_TRUE(label("TRIM VIDEO"));
    // Called directly on the editor, so the button is seen to follow the report itself and not a
    // movement of the handles.
    editor->trimButtonRequired(false);
    step(0.1);
    EXPECT_FALSE(label("TRIM VIDEO")) << "withdrawn when the editor says so";
}

TEST_F(TrimVideoViewTest, TheQuestionAsksOnceAndCancelLeavesTheMovie)
{
    open(shot);
    chooseRange();
    auto before = fs::file_size(shot->moviePath());
    tapLabel("TRIM VIDEO");
    auto texts = labelsInOrder();
    auto at = [&](const char* text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
    ASSERT_TRUE(label("Would you like to overrite the existing video or save to a new one?"));
    EXPECT_LT(at("OVERWRITE"), at("NEW"));
    EXPECT_LT(at("NEW"), at("CANCEL"));
    // A missing text gives the list's size as its position. With the two order checks above, this
    // one proves that all three answers are shown.
    EXPECT_NE(at("CANCEL"), std::ptrdiff_t(texts.size()));

    // The screen beneath takes no input while the question is up.
    tapCross();
    step(0.1);
    EXPECT_TRUE(settings->trimVideo.get()) << "the close cross is covered by the question";

    tapLabel("CANCEL");
    EXPECT_FALSE(label("OVERWRITE")) << "the question has closed";
    EXPECT_TRUE(label("TRIM VIDEO")) << "the trim stays on offer";
    EXPECT_EQ(fs::file_size(shot->moviePath()), before);
    EXPECT_FALSE(editor->isBusy()) << "nothing was started";
}

TEST_F(TrimVideoViewTest, OverwriteAndNewTrimThroughTheEditorAndRelistTheGallery)
{
    struct Case {
        const char* answer;
        bool overwrite;
        const char* why;
    };
    const Case cases[] = {
        { "OVERWRITE", true, "the shot's own movie becomes the range" },
        { "NEW", false, "a new shot gets the range and the source stays whole" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Moves the clock on so that each pass's source shot gets a time of its own.
        now += 60;
        environment.setNow(now);
        auto source = newMovieShot();
        // Lists the source shot before counting; otherwise the relisting after the trim would add
        // it too and spoil the difference.
        settings->filterGalleryData();
        int before = listed();
        open(source);
        chooseRange();
        tapLabel("TRIM VIDEO");
        now += 60; // a new shot is made a minute after the last
        environment.setNow(now);
        tapLabel(c.answer);
        EXPECT_FALSE(label(c.answer)) << "the question has closed";
        EXPECT_FALSE(label("TRIM VIDEO")) << "the save hides the trim button";
        EXPECT_TRUE(settings->trimVideo.get()) << "the screen stays open";
        EXPECT_EQ(listed(), before + (c.overwrite ? 0 : 1)) << "the gallery was relisted";
        if (c.overwrite) {
            EXPECT_EQ(editor->meta(), source);
            EXPECT_NEAR(duration(source->moviePath()), 2.0, 0.06);
        } else {
            ASSERT_NE(editor->meta(), source) << "the editor goes on with the new shot";
            EXPECT_NEAR(duration(editor->meta()->moviePath()), 2.0, 0.06);
            // 96 frames are the full four seconds at 24 a second, so the source was not cut.
            EXPECT_EQ(test::frameCount(source->moviePath()), 96);
        }

        // A second trim on the same editor, of the movie it now shows.
        auto shown = editor->meta();
        // The movie is now two seconds long, so the same drags take half a second off each end: 2
        // - 2 * 0.5 = 1.
        chooseRange();
        tapLabel("TRIM VIDEO");
        tapLabel("OVERWRITE");
        EXPECT_EQ(editor, find<orv::MovieEditor>());
        EXPECT_NEAR(duration(shown->moviePath()), 1.0, 0.1);
        // Closes the screen and lets the cover go, so that the next pass opens one with a new
        // editor.
        tapCross();
        step(0.6);
    }
}

TEST_F(TrimVideoViewTest, TheCrossClosesTheScreenWithOrWithoutAShot)
{
    for (bool withShot : { true, false }) {
        SCOPED_TRACE(withShot ? "a movie shot" : "no detail shot: the editor stays empty");
        open(withShot ? shot : nullptr);
        ASSERT_TRUE(editor);
        // A missing detail shot still brings the editor up, only without a shot in it.
        EXPECT_EQ(editor->meta() != nullptr, withShot);
        tapCross();
        EXPECT_FALSE(settings->trimVideo.get());
        step(0.6);
        EXPECT_FALSE(find<orv::MovieEditor>()) << "the cover has gone with the editor";
    }
}

TEST_F(TrimVideoViewTest, AReportAfterTheScreenHasClosedReachesNobody)
{
    open(shot);
    chooseRange();
    auto kept = editor; // as a trim under way keeps its editor
    // Drops the fixture's own reference, leaving `kept` as the test's only hold on the editor once
    // the screen has closed.
    editor.reset();
    tapCross();
    step(0.6);
    EXPECT_TRUE(kept->delegate.expired()) << "the coordinator went with the screen";
    int before = listed();
    now += 60;
    environment.setNow(now);
    // Both calls would normally reach the coordinator through the weak delegate. With that expired
    // they must pass without effect on the gallery.
    kept->trimButtonRequired(true);
    kept->trimVideo(false);
    step(0.6);
    EXPECT_EQ(listed(), before) << "nobody relisted the gallery";
}

TEST_F(TrimVideoViewTest, TrimScreenScreenshot)
{
    open(shot);
    chooseRange();
    step(1.5); // every thumbnail in and faded in
    // 1.5 s lies inside the chosen range of 1 s to 3 s, so the picture shows a frame that the trim
    // would keep.
    editor->playBackView()->seek(1.5);
    step(0.1);
    fs::create_directories(fs::path(ORV_BINARY_DIR) / "screenshots");
    ASSERT_FALSE(host->writePng(fs::path(ORV_BINARY_DIR) / "screenshots" / "trim-screen.png").isError());
    tapLabel("TRIM VIDEO");
    ASSERT_FALSE(host->writePng(fs::path(ORV_BINARY_DIR) / "screenshots" / "trim-screen-question.png").isError());
}
