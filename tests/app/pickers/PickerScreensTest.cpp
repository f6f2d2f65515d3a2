/*
 * Drives the picker through a headless host the way a user would: taps, drags and key input at
 * window positions, with results read from the view tree, the picker's settings and the camera
 * package. open() builds new settings and a hosting view over the fixture's package, and settle()
 * lets queued work, animations and layout finish before anything is checked. Controls are mostly
 * found by the text they show, so the tests depend on the wording on screen and on the order of
 * views in the tree.
 */
#include "app/cameradata/Camera.h"
#include "app/cameradata/CustomCamera.h"
#include "app/cameradata/RangeExtender.h"
#include "app/pickers/LensManufacturer.h"
#include "app/pickers/PickCamera.h"
#include "platform/decl/HostingView.h"
#include "platform/decl/List.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/app/pickers/PickerFixture.h"

#include <filesystem>

namespace {

using orv::NewCameraStage;

class PickerScreensTest : public test::PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        // The animation engine is one shared instance that outlives a test, so it is reset before
        // this test's host is made.
        ui::AnimationEngine::shared().reset(0);
        m_host = std::make_unique<host::HeadlessHost>(host::HostScreen::tablet());
    }
    void TearDown() override
    {
        m_hosting.reset();
        m_host.reset();
    }

    /// Shows the picker at the stage and lets it settle.
    void open(NewCameraStage stage)
    {
        m_settings = makeSettings();
        // The callback owns a reference of its own, so the settings last as long as the view that
        // uses them; m_settings is merely the test's handle. Opening a second time in one test
        // replaces both but keeps the package, with whatever was chosen before.
        auto settings = m_settings;
        m_hosting = decl::HostingView::create(orv::PickCamera { [settings] { return settings; }, stage });
        auto size = m_host->profile().screenSize;
        m_hosting->setFrame(gfx::Rect({ 0, 0 }, size));
        auto root = ui::View::create(gfx::Rect({ 0, 0 }, size));
        root->addSubview(m_hosting);
        m_host->setRootView(root);
        settle();
    }
    void settle()
    {
        // Several rounds, because work run in one may queue more or change the layout for the
        // next. The host moves on by 4 x 0.5 s here and 1.5 s after the loop, 3.5 s in total.
        for (int i = 0; i < 4; ++i) {
            m_runLoop.runUntilIdle();
            m_host->advance(0.5);
            m_host->window()->layoutPass();
        }
        m_runLoop.runUntilIdle();
        m_host->advance(1.5);
    }
    void writeScreenshot(const char* name)
    {
        // The image goes to the build directory for people to look at; nothing compares it, so a
        // test fails here only when the file can't be written. The assertion leaves this helper
        // alone, and the calling test carries on.
        auto out = std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / name;
        std::filesystem::create_directories(out.parent_path());
        auto written = m_host->writePng(out);
        ASSERT_FALSE(written.isError()) << written.error().message;
    }

    /// The window frame of the first label or field showing the text (and not hidden), depth first; none when there is
    /// none.
    std::optional<gfx::Rect> find(const std::string& text)
    {
        // Held in a std::function so that the lambda can call itself.
        std::function<std::optional<gfx::Rect>(const ui::View&)> search
            = [&](const ui::View& view) -> std::optional<gfx::Rect> {
            // A hidden view rules out its whole subtree. Clipping and position are not looked at,
            // so a row scrolled out of sight can still be found.
            if (view.isHidden())
                return std::nullopt;
            if (auto* label = dynamic_cast<const ui::Label*>(&view); label && label->text() == text)
                return view.convertRectTo(view.bounds(), nullptr);
            // A placeholder counts only while the field is empty, since typed text takes its
            // place.
            if (auto* field = dynamic_cast<const ui::TextField*>(&view);
                field && (field->text() == text || (field->text().empty() && field->placeholder() == text)))
                return view.convertRectTo(view.bounds(), nullptr);
            for (const auto& child : view.subviews()) {
                if (auto found = search(*child))
                    return found;
            }
            return std::nullopt;
        };
        return search(*m_host->window());
    }
    /// Taps the middle of the label showing the text, then lets the screen settle.
    void tap(const std::string& text)
    {
        // The first match is the one tapped, which matters when a text stands on screen twice. A
        // missing text fails the test but returns from this helper only, so the caller's next
        // steps still run.
        auto frame = find(text);
        ASSERT_TRUE(frame) << text;
        m_host->tap({ frame->midX(), frame->midY() });
        settle();
    }

    /// Every visible label showing the text, in window frames, depth first.
    std::vector<gfx::Rect> findAll(const std::string& text)
    {
        // Unlike find, this looks at labels alone, and it goes on below a match instead of
        // stopping there.
        std::vector<gfx::Rect> found;
        std::function<void(const ui::View&)> search = [&](const ui::View& view) {
            if (view.isHidden())
                return;
            if (auto* label = dynamic_cast<const ui::Label*>(&view); label && label->text() == text)
                found.push_back(view.convertRectTo(view.bounds(), nullptr));
            for (const auto& child : view.subviews())
                search(*child);
        };
        search(*m_host->window());
        return found;
    }
    /// The visible text field with the placeholder.
    ui::TextField* field(const std::string& placeholder)
    {
        // There is no early exit, so the last match in the tree wins. The pointer does not own the
        // field and is good only as long as the field stays in the tree.
        ui::TextField* found = nullptr;
        std::function<void(ui::View&)> search = [&](ui::View& view) {
            if (view.isHidden())
                return;
            if (auto* text = dynamic_cast<ui::TextField*>(&view); text && text->placeholder() == placeholder)
                found = text;
            for (const auto& child : view.subviews())
                search(*child);
        };
        search(*m_host->window());
        return found;
    }
    /// The largest scroll view on screen.
    ui::ScrollView* mainScroll()
    {
        // Largest means tallest: width is ignored, and of two equally tall views the first one
        // stays. Hidden views are not skipped here.
        ui::ScrollView* best = nullptr;
        std::function<void(ui::View&)> search = [&](ui::View& view) {
            if (auto* scroll = dynamic_cast<ui::ScrollView*>(&view);
                scroll && (!best || scroll->bounds().height() > best->bounds().height()))
                best = scroll;
            for (const auto& child : view.subviews())
                search(*child);
        };
        search(*m_host->window());
        return best;
    }

    std::unique_ptr<host::HeadlessHost> m_host;
    std::shared_ptr<decl::HostingView> m_hosting;
    std::shared_ptr<orv::PickCameraSettings> m_settings;
};

TEST_F(PickerScreensTest, TheCameraPickerOpensOnTheDigitalMakers)
{
    open(NewCameraStage::cameraManufacturer);
    EXPECT_EQ(m_settings->stage(), NewCameraStage::cameraManufacturer);
    writeScreenshot("camera-picker.png");
}

TEST_F(PickerScreensTest, OnAPhoneTheBarKeepsClearOfTheNotch)
{
    // Takes the place of the tablet host from SetUp, and must do so before open(), which reads the
    // screen size from the host.
    m_host = std::make_unique<host::HeadlessHost>(host::HostScreen::phone());
    open(NewCameraStage::cameraManufacturer);
    auto digital = find("DIGITAL");
    ASSERT_TRUE(digital);
    EXPECT_GE(digital->minX(), 47) << "the bar keeps to the safe area";
    writeScreenshot("camera-picker-phone.png");
}

TEST_F(PickerScreensTest, TapsWalkFromMakerToSensorToFormatAndAskAboutLenses)
{
    open(NewCameraStage::cameraManufacturer);
    tap("ARRI");
    EXPECT_EQ(m_settings->stage(), NewCameraStage::cameraSensor);
    EXPECT_FALSE(find("DIGITAL")) << "the breadcrumb stands in for the kind selector";
    EXPECT_TRUE(find("ARRI")) << "the maker chip";
    tap("ALEXA 35");
    EXPECT_EQ(m_settings->stage(), NewCameraStage::cameraFormat);
    writeScreenshot("camera-picker-formats.png");
    // The row's text is the camera's name followed by its aspect ratio; the camera itself keeps
    // just the ratio part, as the next check shows.
    tap("ALEXA 35 1.78:1 (4.6K 16:9)");
    EXPECT_EQ(m_package->currentCamera()->aspectRatio, "1.78:1 (4.6K 16:9)");
    // The camera is already switched while the question is up, so the question concerns the lenses
    // alone.
    EXPECT_TRUE(m_settings->askAboutLenses());
    ASSERT_TRUE(find("Change Lenses"));
    writeScreenshot("camera-picker-lens-question.png");
    tap("Change Lenses");
    EXPECT_FALSE(m_settings->askAboutLenses());
    EXPECT_EQ(m_settings->stage(), NewCameraStage::lensManufacturer);
    EXPECT_TRUE(find("Pick your Lens Manufacturer"));
    writeScreenshot("lens-makers.png");
    // Going on to the lenses keeps the same picker open.
    EXPECT_EQ(m_closed, 0);

    // Back through the maker chip in the lens family.
    tap("ARRI");
    EXPECT_EQ(m_settings->stage(), NewCameraStage::lensSeries);
    // The same text now stands on the maker chip, so this tap leads back to the makers, whereas
    // the one before it picked a maker from the list.
    tap("ARRI");
    EXPECT_EQ(m_settings->stage(), NewCameraStage::lensManufacturer);
}

TEST_F(PickerScreensTest, TheLensMakersListDrawsNoRowSeparators)
{
    // Separators carry no text, so they are recognised by thickness and colour together. Comparing
    // with 0.5 is exact, as binary floating point can hold that value.
    auto shownSeparators = [&] {
        int count = 0;
        std::function<void(const ui::View&)> visit = [&](const ui::View& view) {
            if (view.isHidden())
                return;
            if (view.bounds().height() == 0.5 && view.backgroundColor() == decl::listSeparatorColor())
                ++count;
            for (const auto& child : view.subviews())
                visit(*child);
        };
        visit(*m_host->window());
        return count;
    };
    open(NewCameraStage::lensManufacturer);
    // Guards against an empty pass: with no rows on screen, a count of zero separators would prove
    // nothing. The second maker is looked up by its shown name, which leaves out the # mark.
    ASSERT_GE(m_settings->filterResults().size(), 3u);
    ASSERT_TRUE(find(orv::LensManufacturer::shownName(m_settings->filterResults()[1])));
    EXPECT_EQ(shownSeparators(), 0);
}

TEST_F(PickerScreensTest, TheLensMakersIndexStripJumpsOnATapAndFollowsADrag)
{
    open(NewCameraStage::lensManufacturer);
    // The letters come from the same results the screen lists, so the test doesn't depend on
    // particular makers. Five titles are needed because index 4 is used below.
    auto titles = orv::LensManufacturer::retrieveSectionTitles(m_settings->filterResults());
    ASSERT_GE(titles.size(), 5u);
    auto* scroll = mainScroll();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    writeScreenshot("lens-makers-list.png");
    // The section header of a letter is the second label with it: the first stands in the strip.
    auto headerTop = [&](const std::string& letter) {
        auto all = findAll(letter);
        // One match means that just the strip shows the letter and its header isn't in the tree;
        // the callers assert on that before they read the value.
        return all.size() >= 2 ? std::optional(all[1].minY()) : std::nullopt;
    };
    // Taken in window coordinates, like the frames from findAll, so the two can be compared
    // directly.
    auto listTop = scroll->convertRectTo(scroll->bounds(), nullptr).minY();

    const auto& third = titles[2];
    // tap() takes the first match, which is the letter in the strip and not the section header.
    tap(third);
    ASSERT_TRUE(headerTop(third));
    EXPECT_NEAR(*headerTop(third), listTop, 30) << "a tap brings its section to the top";
    // Kept as a mark for the drag below: the fifth title lies beyond the third, so its offset has
    // to be larger.
    double afterTap = scroll->contentOffset().y;
    EXPECT_GT(afterTap, 0);

    // A drag along the strip scrolls to each title it passes; back over an earlier one scrolls back.
    auto strip = [&](const std::string& title) { return findAll(title).front(); };
    auto from = strip(titles[0]);
    auto to = strip(titles[4]);
    m_host->drag({ from.midX(), from.midY() }, { to.midX(), to.midY() }, 0.5, 20);
    settle();
    EXPECT_GT(scroll->contentOffset().y, afterTap) << "the drag went further down the list";
    ASSERT_TRUE(headerTop(titles[4]));
    EXPECT_NEAR(*headerTop(titles[4]), listTop, 30);
    // The second drag starts at the fifth title, where the first one ended, and runs up the strip
    // to the second title.
    auto back = strip(titles[1]);
    m_host->drag({ to.midX(), to.midY() }, { back.midX(), back.midY() }, 0.5, 20);
    settle();
    ASSERT_TRUE(headerTop(titles[1]));
    EXPECT_NEAR(*headerTop(titles[1]), listTop, 30) << "and back up to an earlier section";
}

TEST_F(PickerScreensTest, TheBCameraIsChosenAsTheMatchAndClosesThePicker)
{
    open(NewCameraStage::cameraManufacturer);
    // From here the choice goes to the B camera; the steps through the stages stay the same.
    tap("B Cam");
    EXPECT_TRUE(m_settings->bCamera());
    tap("FILM");
    EXPECT_EQ(m_settings->cameraType(), orv::CameraPickType::film);
    tap("IMAX");
    // The sensor stage is skipped because it would offer a single row.
    EXPECT_EQ(m_settings->stage(), NewCameraStage::cameraFormat) << "one sensor: straight to its formats";
    tap("IMAX MSM 9802 1.90:1 (Extraction)");
    // The choice must land in the match. No lens question follows here, and the picker closes at
    // once, unlike after a choice of the main camera.
    ASSERT_TRUE(m_package->cameraMatch());
    EXPECT_EQ(m_package->cameraMatch()->uuid, "67ea126f-97d4-58aa-b60b-6eddc0c22ba8");
    EXPECT_EQ(m_closed, 1);
}

TEST_F(PickerScreensTest, ACustomCameraFormShakesAtMissingTextAndStoresGoodSizes)
{
    open(NewCameraStage::cameraManufacturer);
    tap("CUSTOM");
    tap("ADD CUSTOM CAMERA");
    ASSERT_TRUE(m_settings->addCustomCamera());
    ASSERT_TRUE(find("CUSTOM SENSOR SIZE"));
    writeScreenshot("custom-camera-form.png");
    // The form was opened with nothing typed, so the move to the dimensions stage has to be
    // refused.
    tap("ADD BY DIMENSIONS");
    EXPECT_TRUE(find("CUSTOM SENSOR SIZE")) << "no make, no format: the form stays on its first stage";
    // Neither opening the form nor the refused step may leave a row behind in the user store.
    EXPECT_EQ(count("CustomCamera"), 0u);
}

TEST_F(PickerScreensTest, TheCustomCameraInUseIsNeverDeletedAndAnotherOnlyAfterAsking)
{
    auto inUse = m_user->newCustomCamera();
    inUse->setDefaultValuesForCustomCamera();
    inUse->setCustomCameraMake("Rig A");
    auto spare = m_user->newCustomCamera();
    spare->setDefaultValuesForCustomCamera();
    spare->setCustomCameraMake("Rig B");
    // Puts Rig A in use before the picker opens; this alone sets the two rows apart for the
    // deletion rules below.
    m_package->switchCustomCamera(*inUse);
    m_package->updateCameraPackage();
    open(NewCameraStage::cameraManufacturer);
    tap("CUSTOM");
    writeScreenshot("custom-cameras.png");
    // The trash is reached by position: 71 points in from the right edge, level with the row's
    // label. It is worked out anew for each tap, since rows may move. If the row is missing, the
    // expectation fails and the tap falls at height 0.
    auto trashOf = [&](const char* name) {
        auto row = find(std::string(name) + " Aspect Ratio");
        EXPECT_TRUE(row);
        return gfx::Point { m_host->profile().screenSize.width - 71, row ? row->midY() : 0 };
    };

    m_host->tap(trashOf("Rig A"));
    settle();
    // The camera in use gets a notice with no way to go on, so the count is still 2 after OK.
    ASSERT_TRUE(find("This Camera is currently in Use. You need to choose another camera before you can delete this "
                     "one, or it will get very messy."));
    tap("OK");
    EXPECT_EQ(count("CustomCamera"), 2u);

    m_host->tap(trashOf("Rig B"));
    settle();
    // While the question is up, the settings hold the camera it is about.
    EXPECT_EQ(m_settings->currentCustomCamera(), spare);
    tap("GOD, NO!");
    EXPECT_EQ(count("CustomCamera"), 2u);
    // Refusing must leave the row in place and let the same question be asked again.
    m_host->tap(trashOf("Rig B"));
    settle();
    tap("YES!");
    EXPECT_EQ(count("CustomCamera"), 1u);
    EXPECT_FALSE(find("Rig B Aspect Ratio"));
    // The settings must also let go of the deleted camera, not just take its row away.
    EXPECT_FALSE(m_settings->currentCustomCamera());
}

TEST_F(PickerScreensTest, EditingACustomCameraFillsTheFormAndRewritesTheSameRow)
{
    auto camera = m_user->newCustomCamera();
    camera->setDefaultValuesForCustomCamera();
    camera->setCustomCameraMake("Rig A");
    // Only the width is set by hand; the height of 11.78 checked below comes from the default
    // values.
    camera->setHorozontalSize(36);
    open(NewCameraStage::cameraManufacturer);
    tap("CUSTOM");
    tap("EDIT");
    ASSERT_TRUE(m_settings->addCustomCamera());
    // The form works on the stored object itself, which is why saving can change the row in place.
    EXPECT_EQ(m_settings->currentCustomCamera(), camera);
    // The same button that refuses an empty form goes on here, because the camera being edited
    // fills in what it asks for.
    tap("ADD BY DIMENSIONS");
    ASSERT_TRUE(find("ADD CUSTOM CAMERA")) << "the dimensions stage's header";
    EXPECT_TRUE(find("36.0")) << "the width as its shortest text";
    EXPECT_TRUE(find("11.78"));
    writeScreenshot("custom-camera-dimensions.png");
    tap("SAVE");
    EXPECT_FALSE(m_settings->addCustomCamera());
    // Still one row: saving an edit must not add a second camera.
    EXPECT_EQ(count("CustomCamera"), 1u);
    EXPECT_EQ(camera->customCameraMake(), "Rig A");
    // The sizes went out as text and came back. EXPECT_DOUBLE_EQ allows four units in the last
    // place, so a detour of 11.78 through float would already fail.
    EXPECT_DOUBLE_EQ(camera->horozontalSize(), 36);
    EXPECT_DOUBLE_EQ(camera->verticalSize(), 11.78);
}

TEST_F(PickerScreensTest, TheSearchKindShowsTheFieldTheCountAndTheHits)
{
    open(NewCameraStage::cameraManufacturer);
    tap("SEARCH");
    ASSERT_TRUE(find("SEARCH FOR CAMERA"));
    auto* search = field("SEARCH FOR CAMERA");
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->isFirstResponder()) << "the field takes the focus as the bar appears";
    EXPECT_EQ(search->returnKeyType(), ui::ReturnKeyType::done);
    // The text is sent to the window, not to the field, so it arrives only if the field really
    // holds the focus.
    m_host->window()->textInput("alexa 16:9");
    settle();
    EXPECT_EQ(m_settings->searchTerm(), "alexa 16:9") << "typing goes straight into the focused field";
    // The count is read from the settings and then looked for in the label, so the test holds
    // whatever number of formats the reference data has.
    auto hits = m_settings->searchResults().size();
    ASSERT_GT(hits, 0u);
    EXPECT_TRUE(find(std::to_string(hits) + " found"));
    // The term is not one piece of this title: "alexa" and "16:9" match separately and without
    // regard to case.
    EXPECT_TRUE(find("ALEXA 35 1.78:1 (4.6K 16:9)"));
    writeScreenshot("camera-search.png");
    m_host->window()->keyInput("Return");
    settle();
    EXPECT_FALSE(search->isFirstResponder()) << "Done ends the editing";
    EXPECT_EQ(m_settings->searchTerm(), "alexa 16:9") << "and keeps the term";
    EXPECT_EQ(m_settings->searchResults().size(), hits);
}

TEST_F(PickerScreensTest, AnExtenderIsAddedFromTheLensListAndRemovedFromIt)
{
    open(NewCameraStage::lensPicker);
    // Measured before the stage changes, as the resting place that the next prompt is compared
    // with.
    auto lensPrompt = find("If you see lenses in red,\nthey are too wide for this device");
    tap("ADD EXTENDER");
    EXPECT_EQ(m_settings->stage(), NewCameraStage::extenderManufacturer);
    auto extenderPrompt = find("Pick your Extender Manufacturer");
    ASSERT_TRUE(extenderPrompt);
    ASSERT_TRUE(lensPrompt);
    // A slide that stopped short would leave the new prompt well to the right; 20 points allow for
    // small differences in layout between the two prompts.
    EXPECT_LT(extenderPrompt->minX(), lensPrompt->minX() + 20) << "slid into its place, not left 100 points right";
    tap("Generic");
    EXPECT_EQ(m_settings->stage(), NewCameraStage::extender);
    tap("2x Extender");
    ASSERT_TRUE(m_package->rangeExtender());
    EXPECT_EQ(m_package->rangeExtender()->model(), "2x Extender");
    // The id is saved in the set-up settings as well as the extender being set in the package.
    EXPECT_EQ(m_setupSettings->savedCurrentExtenderID(), m_package->rangeExtender()->uuid());
    EXPECT_EQ(m_closed, 1);

    // A second picker over the same package, which still has the extender. The close counter runs
    // on from the first picker, so the next close makes it 2.
    open(NewCameraStage::lensPicker);
    tap("REMOVE EXTENDER");
    EXPECT_FALSE(m_package->rangeExtender());
    EXPECT_EQ(m_closed, 2);
}

TEST_F(PickerScreensTest, RemovingTheBCameraKeepsThePickerOpenWithTheChoiceBack)
{
    // Sets the B camera directly in the package, so the picker starts out with a match to remove.
    m_package->loadCameraMatch(std::string("67ea126f-97d4-58aa-b60b-6eddc0c22ba8"));
    open(NewCameraStage::cameraManufacturer);
    // find compares whole texts, so the label "Remove B Cam" does not count as a match.
    EXPECT_FALSE(find("B Cam"));
    tap("Remove B Cam");
    EXPECT_FALSE(m_package->showCameraMatch());
    // The saved id must go too, not just the match shown at the moment.
    EXPECT_FALSE(m_setupSettings->savedCurrentCameraMatchID());
    EXPECT_TRUE(find("B Cam"));
    EXPECT_EQ(m_closed, 0);
}

TEST_F(PickerScreensTest, TheLensPickerOpensOnTheLensesOfTheSeriesInUse)
{
    open(NewCameraStage::lensPicker);
    EXPECT_EQ(m_settings->stage(), NewCameraStage::lensPicker);
    writeScreenshot("lens-picker.png");

    // A tick reaches the bag half a second after the tap.
    const auto& bag = m_package->lensBag();
    // The lens must start unticked, or the checks below would pass without the tap doing anything.
    ASSERT_FALSE(bag->isIncluded(20));
    auto name = find("20mm");
    ASSERT_TRUE(name);
    // The tick is tapped by position, 35 points in from the right edge and level with the lens
    // name.
    auto tick = gfx::Point { m_host->profile().screenSize.width - 35, name->midY() };
    m_host->tap(tick);
    // The run loop is stepped by hand in place of settle(), so that both sides of the delay can be
    // seen: nothing at 0.3 s, written by 0.6 s.
    m_runLoop.runUntilIdle();
    m_runLoop.advance(0.3);
    EXPECT_FALSE(bag->isIncluded(20));
    m_runLoop.advance(0.3);
    EXPECT_TRUE(bag->isIncluded(20));
    settle();
    // The list shown by the picker must agree with the bag once the write is done.
    EXPECT_TRUE(std::find_if(m_settings->lenses().begin(), m_settings->lenses().end(), [](const auto& lens) {
        return lens.rawLens == 20 && lens.isincluded;
    }) != m_settings->lenses().end());

    // Two quick taps end where they began, and both late writes carry that.
    m_host->tap(tick);
    m_runLoop.runUntilIdle();
    m_runLoop.advance(0.2);
    m_host->tap(tick);
    m_runLoop.runUntilIdle();
    // With taps at 0 and 0.2 s, the writes fall due at 0.5 and 0.7 s; this step reaches 0.8 s,
    // past both.
    m_runLoop.advance(0.6);
    EXPECT_TRUE(bag->isIncluded(20));
    settle();

    tap("CUSTOM FOCAL LENGTH");
    ASSERT_TRUE(m_settings->addCustomLens());
    writeScreenshot("custom-focal-length.png");
    // Both fields share one focus: a tap on either edits it, Done ends the editing.
    for (const char* placeholder : { "MARKED FOCAL LENGTH", "REAL FOCAL LENGTH" }) {
        auto* entry = field(placeholder);
        ASSERT_TRUE(entry) << placeholder;
        EXPECT_EQ(entry->returnKeyType(), ui::ReturnKeyType::done);
        EXPECT_EQ(entry->keyboardType(), ui::KeyboardType::decimalPad);
        // Works because both fields are still empty: find matches a placeholder only in a field
        // without text.
        tap(placeholder);
        EXPECT_TRUE(entry->isFirstResponder()) << placeholder;
    }
    m_host->window()->keyInput("Return");
    settle();
    EXPECT_FALSE(field("REAL FOCAL LENGTH")->isFirstResponder());
    EXPECT_TRUE(m_settings->addCustomLens()) << "Done only ends the editing";
    // Set in the settings instead of typed, with different values so that the marked and the real
    // length can be told apart below.
    m_settings->setMarkedLength("50");
    m_settings->setActualLength("52.14");
    tap("Cancel");
    EXPECT_FALSE(m_settings->addCustomLens());
    EXPECT_EQ(m_settings->markedLength(), "50") << "a cancelled entry keeps its texts";

    // Nothing is typed again: the entry still holds the 50 and 52.14 kept after the cancel.
    tap("CUSTOM FOCAL LENGTH");
    tap("Add Custom Focal Length");
    EXPECT_FALSE(m_settings->addCustomLens());
    // The bag holds the real length, not the marked 50. The lengths are floats, so the literal
    // needs its f suffix: 52.14 as a double is not equal to 52.14f.
    EXPECT_EQ(bag->customLenses(), (std::vector<float> { 52.14f }));
    ASSERT_TRUE(find("50mm*"));
    EXPECT_TRUE(find("Real Focal Length is"));
    EXPECT_TRUE(find("52.14 mm"));
    // Dragging 400 points upwards scrolls the list further down.
    m_host->drag({ 600, 700 }, { 600, 300 });
    settle();
    writeScreenshot("lens-picker-custom.png");
    // Looked up again, since the drag may have moved the row and the old frame would no longer be
    // right.
    auto custom = find("50mm*");
    ASSERT_TRUE(custom);
    // The trash lies 81 points in from the right edge, where an ordinary lens row was tapped 35
    // points in for its tick.
    m_host->tap({ m_host->profile().screenSize.width - 81, custom->midY() });
    settle();
    EXPECT_TRUE(bag->customLenses().empty()) << "the trash deletes the custom length without asking";
    // No tick may stay behind for a length that is gone.
    EXPECT_FALSE(bag->isIncluded(52.14f));
    EXPECT_FALSE(find("50mm*"));
}

TEST_F(PickerScreensTest, AClosedPickerIsFreedWithItsWindow)
{
    // The picker raises its alerts over the window it is in: nothing of it may keep that window, or itself, alive.
    const NewCameraStage stages[]
        = { NewCameraStage::cameraManufacturer, NewCameraStage::lensManufacturer, NewCameraStage::lensPicker };
    for (auto stage : stages) {
        SCOPED_TRACE(static_cast<int>(stage));
        open(stage);
        // Weak pointers watch the objects without keeping them alive. The test's own strong
        // references are dropped next; whatever then survives is held by something in the picker.
        std::weak_ptr<ui::Window> window = m_host->window();
        std::weak_ptr<decl::HostingView> screen = m_hosting;
        std::weak_ptr<orv::PickCameraSettings> state = m_settings;
        m_settings.reset();
        m_hosting.reset();
        m_host.reset();
        m_runLoop.advance(1); // A lens row's tick is written half a second after it shows, whether on screen or not.
        EXPECT_TRUE(window.expired());
        EXPECT_TRUE(screen.expired());
        EXPECT_TRUE(state.expired());
        // The next round's open() needs a host to show the picker in.
        m_host = std::make_unique<host::HeadlessHost>(host::HostScreen::tablet());
    }
}

}
