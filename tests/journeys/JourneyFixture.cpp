/*
 * Runs the program headlessly for a journey and drives it as a user would, on a clock that the
 * journey moves by hand. Launching opens the settings from the home's files, builds a host and
 * starts the program in the host's window; quitting undoes this in the opposite order. Nearly
 * every gesture goes to the window and then runs a few frames, so its effects are there when the
 * call returns. Waiting works by running frames until a condition holds, and views are found by
 * walking the window's tree. The settings stores, camera source and animation clock are shared by
 * the whole process, so each is set up and put back here.
 */
#include "tests/journeys/JourneyFixture.h"

#include "app/capture/CaptureManager.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/capture/MetalCamera.h"
#include "app/capture/Recorder.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/help/MainMenuButton.h"
#include "app/help/ProMenuView.h"
#include "app/program/ProgramMain.h"
#include "app/shell/CloudFolder.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/Permissions.h"
#include "app/shell/SettingWrappers.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/PropertyListStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/TwoFingerDrag.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "platform/media/CaptureSession.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Backlight.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace test {

// The synthetic cameras (wide and telephoto, and ultra-wide where the device profile has one) and the built-in tone
// stand in for this machine's devices.
struct JourneyFixture::Devices {
    Devices() { use(true); }
    void use(bool microphone)
    {
        media::CameraSource source;
        source.syntheticOnly = true;
        source.telephoto = true;
        // Read from the profile in force at this moment, so a later change of profile counts only
        // once this runs again.
        source.ultraWide = pf::currentDeviceProfile().hasBackCamera(pf::BackCamera::ultraWide);
        source.toneMicrophone = microphone;
        // The two flags are always opposites: either the tone is heard or there is no microphone.
        source.noMicrophone = !microphone;
        media::CaptureDeviceDiscovery::setCameraSource(source);
    }
    // The camera source outlives the fixture, so the standard one is put back for whatever runs
    // next in the process.
    ~Devices() { media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard()); }
};

JourneyFixture::JourneyFixture(const char* model)
    : m_device(model)
    , m_devices(std::make_unique<Devices>())
    , m_startOfLoop(m_loop.now())
{
    // The shared engine may still hold the clock of an earlier journey's loop; animations must be
    // timed by this one.
    ui::AnimationEngine::shared().reset(m_loop.now());
}

JourneyFixture::~JourneyFixture()
{
    // Ends a run the journey left open while the loop and the host still exist; does nothing if it
    // has already quit.
    quit();
}

void JourneyFixture::launch(std::optional<std::string> url)
{
    // A second launch acts as a restart. This must come before the stores are set, since quitting
    // clears them.
    quit();
    // A new run reads its settings from the home's files, as a new process does.
    if (shell::chosenCloudFolder()) {
        // The synced settings are the store that keeps in step through the cloud folder; forgetting the folder
        // makes the launch open it afresh over the home's files.
        pf::KeyValueStore::setSyncedFolder(std::nullopt);
        shell::setSettingsStoresForTesting(
            pf::PropertyListStore::create(pf::UserDefaults::standard()->file()), nullptr);
    } else {
        shell::setSettingsStoresForTesting(pf::PropertyListStore::create(pf::UserDefaults::standard()->file()),
            pf::PropertyListStore::create(pf::KeyValueStore::defaultStore()->file()));
    }
    // The host starts at the loop's present time, not at zero, so a relaunched program carries on
    // along the same clock.
    m_host = std::make_unique<host::HeadlessHost>(
        host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile()), m_loop.now());
    // The keys reach the program as the desktop host hands them over.
    m_host->onVolumeButton = [this](host::VolumeButton) {
        // The host exists before the program and outlasts it, so a key can arrive while there is
        // no program.
        if (m_program)
            m_program->volumeButtonPressed();
    };
    m_host->onKey = [this](std::string_view chord) {
        if (m_program)
            m_program->keyPressed(chord);
    };
    // The window's activity reaches the program as the desktop host reports it.
    m_host->onActivity = orv::windowActivityChanged;
    // Cleared before the launch, as the program may ask to quit at any time from then on. Asking
    // only sets the flag; the journey decides when to call quit.
    m_quitAsked = false;
    // The machine's own backlight is not the journey's to change.
    ui::setBacklightFolder(std::filesystem::temp_directory_path() / "orvane-journeys-no-backlight");
    m_program = orv::launchProgram(m_host->window(), std::move(url), [this] { m_quitAsked = true; });
    advance(0.5);
}

void JourneyFixture::quit()
{
    // Makes quitting twice, or before any launch, harmless.
    if (!m_program)
        return;
    // As the entry ends a run: a movie being recorded is saved into the gallery first.
    m_program->prepareToEnd();
    EXPECT_TRUE(waitFor([&] { return !m_program->isSavingBeforeEnd(); }, orv::finishingSeconds))
        << "the movie being recorded was not saved before the end";
    // Holds the session itself, so whether it still runs can be asked after the teardown below,
    // whatever the camera lets go of.
    std::shared_ptr<media::CaptureSession> session;
    if (auto finder = viewfinder(); finder && finder->captureManager()) {
        if (const auto& camera = finder->captureManager()->videoCamera())
            session = camera->captureSession();
        finder->captureManager()->stopAndTearDownCaptureSession();
    }
    orv::programWillEnd();
    // The camera stops on its own queue; its last frames and the savers' work land before the program goes.
    EXPECT_TRUE(test::waitUntil([&] { return !session || !session->isRunning(); }, [&] { m_loop.runUntilIdle(); }))
        << "the camera did not stop";
    m_loop.runUntilIdle();
    // The program goes before the host because it lives in the host's window. The loop then runs
    // once more for work that their ending queued.
    m_program.reset();
    m_host.reset();
    m_loop.runUntilIdle();
    orv::resetDeviceFactsForTesting();
    shell::setSettingsStoresForTesting(nullptr, nullptr);
}

void JourneyFixture::removeMicrophone()
{
    // Sets the whole source again, with the same cameras but no microphone, and not just the one
    // flag.
    m_devices->use(false);
}

void JourneyFixture::grantAccess()
{
    for (auto permission :
        { shell::Permission::camera, shell::Permission::photoLibrary, shell::Permission::microphone })
        shell::setAuthorizationStatus(permission, shell::AuthorizationStatus::authorized);
    // Without this the program would take the run for its first.
    shell::GlobalSettings::firstLaunch().set(false);
}

orv::ProgramLaunch& JourneyFixture::program() const
{
    // The expectation only reports; the reference below still needs a running program, so launch
    // first.
    EXPECT_TRUE(m_program) << "the program is not running";
    return *m_program;
}

std::shared_ptr<orv::OrvaneProViewController> JourneyFixture::viewfinder() const
{
    // Null between runs, which callers such as quit and takeStills check for.
    return m_program ? m_program->viewfinder() : nullptr;
}

std::shared_ptr<ui::ViewController> JourneyFixture::topScreen() const
{
    return m_host ? orv::getTopMostViewController(*m_host->window()) : nullptr;
}

void JourneyFixture::advance(double seconds)
{
    // Time moves in frames of at most a thirtieth of a second, so animations and timers see every
    // step. For 0.05 seconds that is one full frame and one of about 0.017. The tiny bound stops
    // rounding left over from the subtraction from adding an extra frame.
    for (double left = seconds; left > 1e-9;) {
        double frame = std::min(1.0 / 30, left);
        left -= frame;
        m_loop.advance(frame);
        // The journey's date is its fixed start plus the time run since the fixture was made. It
        // never follows the machine's clock, and it does not go back when the program is launched
        // again.
        m_environment.setNow(startOfJourney + (m_loop.now() - m_startOfLoop));
        if (m_host)
            m_host->setTime(m_loop.now());
    }
    // Work queued by the last frame is done before the caller looks at the screen.
    m_loop.runUntilIdle();
}

bool JourneyFixture::waitFor(const std::function<bool()>& condition, double seconds)
{
    // Each try moves the journey on by one frame. A time shorter than the common bound is raised
    // to it, so the argument can only lengthen the wait.
    return test::waitUntil(
        condition, [&] { advance(1.0 / 30); }, std::max(seconds, test::waitBoundSeconds));
}

bool JourneyFixture::takeStills(std::size_t count)
{
    auto gallery = orv::GalleryHandler::fromModel();
    auto finder = viewfinder();
    if (!gallery || !finder) {
        ADD_FAILURE() << "no gallery or viewfinder to take stills with";
        return false;
    }
    auto& shutter = *finder->overlayView()->proInterfaceOverlay()->swipableCameraButton();
    for (std::size_t taken = 0; taken < count; ++taken) {
        // Counted afresh for each still: with 3 pictures in the gallery, the first tap waits for
        // more than 3 and the second for more than 4.
        std::size_t before = gallery->allImages().size();
        tap(shutter);
        // Both are needed: the picture may be listed while the view is still saving, and the next
        // tap must not come before that ends.
        if (!waitFor([&] { return gallery->allImages().size() > before && !finder->overlayView()->savingMedia(); })) {
            ADD_FAILURE() << "still " << taken + 1 << " of " << count << " was not saved";
            return false;
        }
        // Gives a notice time to appear over the screen; if one has, it is tapped away so that it
        // cannot take the next tap.
        advance(0.6);
        if (findViewByText("Saving to Gallery"))
            tapText("Saving to Gallery");
        advance(0.5);
    }
    // Being listed in the gallery does not mean the files exist yet, so success also waits for
    // them.
    return shotsWritten();
}

bool JourneyFixture::shotsWritten()
{
    auto gallery = orv::GalleryHandler::fromModel();
    if (!gallery) {
        ADD_FAILURE() << "no gallery";
        return false;
    }
    // Looks at all the gallery's shots, not just the latest, and wants both the picture and the
    // thumbnail in the same folder. An empty gallery passes.
    for (const auto& shot : gallery->allImages())
        if (!waitFor([&] {
                return std::filesystem::exists(shot->fullPath())
                    && std::filesystem::exists(shot->fullPath().parent_path() / shot->thumbName());
            })) {
            ADD_FAILURE() << "the picture of " << shot->fullPath() << " was not written";
            return false;
        }
    return true;
}

bool JourneyFixture::recorded(int pictures, double seconds)
{
    auto finder = viewfinder();
    auto capture = finder ? finder->captureManager() : nullptr;
    auto filters = capture ? capture->filterManager() : nullptr;
    if (!filters) {
        ADD_FAILURE() << "no camera to record with";
        return false;
    }
    return waitFor([&] {
        // Fetched again on every try, since there may be no recorder until the recording has
        // begun. Both the frame count and the length must be reached.
        auto recorder = filters->recorder();
        return recorder && recorder->keptFrameCount() >= pictures && recorder->keptSeconds() >= seconds;
    });
}

bool JourneyFixture::waitForLivePicture()
{
    auto finder = viewfinder();
    // The early returns here add no failure of their own, so callers have to assert the result.
    if (!finder || !finder->overlayView())
        return false;
    if (!waitFor([&] { return finder->overlayView()->isSafe(); }))
        return false;
    auto preview = finder->previewView();
    // A second picture shows that the preview is being renewed, not just holding its first frame.
    if (!preview || !waitFor([&] { return preview->imageCount() >= 2; }))
        return false;
    advance(1.2); // The bars' entrances.
    return true;
}

void JourneyFixture::tap(gfx::Point point)
{
    m_host->tap(point);
    // About three frames, enough for the touch to be handled before the caller goes on.
    advance(0.1);
}

void JourneyFixture::tap(const ui::View& view)
{
    // Converting to no view gives window coordinates, which is what the host's tap takes. The tap
    // lands on the middle of the view.
    auto frame = view.convertRectTo(view.bounds(), nullptr);
    auto window = m_host->window()->bounds();
    EXPECT_TRUE(frame.intersects(window)) << "the view is off screen";
    tap(gfx::Point { frame.midX(), frame.midY() });
}

bool JourneyFixture::tapText(std::string_view text)
{
    auto view = findViewByText(text);
    if (!view) {
        // Listing the texts on screen tells a wrong screen from a changed wording without running
        // the journey again.
        std::string shown;
        for (const auto& each : visibleTexts())
            shown += "\n  \"" + each + "\"";
        ADD_FAILURE() << "nothing on screen shows \"" << text << "\"; the screen shows:" << shown;
        return false;
    }
    tap(*view);
    return true;
}

void JourneyFixture::drag(gfx::Point from, gfx::Point to, double seconds)
{
    // Frame by frame, so the run loop's clock and the window's stay together while the finger moves.
    int steps = std::max(2, int(seconds * 30));
    m_host->touchDown(from);
    // Starting at 1 makes the last move land exactly on the end point. Half a second gives 15
    // moves a thirtieth of a second apart; a very short drag still gets 2.
    for (int i = 1; i <= steps; ++i) {
        advance(seconds / steps);
        m_host->touchMove(from + (to - from) * (double(i) / steps));
    }
    m_host->touchUp(to);
    advance(0.1);
}

bool JourneyFixture::chooseMenuEntry(orv::TesselMenuChoice entry)
{
    auto shown = viewfinder();
    if (!shown) {
        ADD_FAILURE() << "no viewfinder to open the menu from";
        return false;
    }
    tap(*shown->overlayView()->proInterfaceOverlay()->menuButton());
    // Lets the menu finish opening, so that its buttons are where they will be tapped.
    advance(1.5);
    auto menu = findView<orv::ProMenuView>();
    if (!menu) {
        ADD_FAILURE() << "the main menu did not open";
        return false;
    }
    for (const auto& button : menu->buttons()) {
        // Matched by the entry's type and not by its title, so the wording of the menu can change
        // freely.
        if (button->simpleButtonType() == entry) {
            tap(*button);
            advance(2);
            return true;
        }
    }
    ADD_FAILURE() << "the main menu does not offer " << orv::title(entry);
    return false;
}

void JourneyFixture::rightDrag(gfx::Point from, gfx::Point to, double seconds)
{
    int steps = std::max(2, int(seconds * 30));
    // This drag goes straight to the window, not through the host's touches, but keeps the same
    // pace as drag. Every press needs its release.
    host::TwoFingerDrag button;
    button.press(*m_host->window(), from);
    for (int i = 1; i <= steps; ++i) {
        advance(seconds / steps);
        button.move(*m_host->window(), from + (to - from) * (double(i) / steps));
    }
    button.release(*m_host->window(), to);
    advance(0.1);
}

void JourneyFixture::key(std::string_view name, bool shift, bool ctrl)
{
    m_host->key(name, shift, ctrl);
    advance(0.1);
}

void JourneyFixture::wheel(gfx::Point at, double steps, bool ctrl)
{
    // Only the vertical part is ever set; sideways scrolling is not offered.
    m_host->wheel(at, { 0, steps }, ctrl);
    advance(0.1);
}

bool JourneyFixture::type(const std::string& text)
{
    // Kept before time moves on: it tells whether the text was accepted when it was typed.
    bool taken = m_host->type(text);
    advance(0.1);
    return taken;
}

std::string pdfText(const std::filesystem::path& pdf)
{
    // The closing dash sends the text to standard output, where the pipe reads it. A tool that
    // cannot be started gives an empty string, just as a document without text does.
    std::string command = "pdftotext -layout '" + pdf.string() + "' -";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, read);
        ::pclose(pipe);
    }
    return text;
}

bool drawsSomething(const gfx::Image& image, const gfx::Rect& points, double scale)
{
    if (image.isNull())
        return false;
    constexpr int samples = 24;
    std::optional<gfx::Color> first;
    for (int row = 0; row < samples; ++row) {
        for (int column = 0; column < samples; ++column) {
            // Samples the middle of each cell of a 24 by 24 grid, turning points into pixels. For
            // a width of 240 points from 0 at scale 2, the columns run from pixel 10 to pixel 470,
            // 20 apart; a mark thinner than that can fall between them.
            int x = int((points.minX() + points.width() * (column + 0.5) / samples) * scale);
            int y = int((points.minY() + points.height() * (row + 0.5) / samples) * scale);
            auto colour = image.pixelColor(x, y);
            // The first sample stands for the background. A difference of 0.04 in each channel
            // adds up to 0.12 and counts as drawing; 0.03 in each, 0.09 in all, does not.
            if (!first)
                first = colour;
            else if (std::abs(colour.red() - first->red()) + std::abs(colour.green() - first->green())
                    + std::abs(colour.blue() - first->blue())
                > 0.1)
                return true;
        }
    }
    return false;
}

namespace {

void collectVisible(
    const std::shared_ptr<ui::View>& view, const gfx::Rect& screen, std::vector<std::shared_ptr<ui::View>>& into)
{
    // Leaves out the whole branch, as nothing inside a hidden view shows. Only the view's own
    // alpha is looked at, not its product with its parents'.
    if (view->isHidden() || view->alpha() < 0.01)
        return;
    auto frame = view->convertRectTo(view->bounds(), nullptr);
    // A view that is empty or off screen is left out, yet its children are still visited, since
    // they may lie outside its frame. Parents come before their children in the list.
    if (frame.intersects(screen) && frame.width() > 0 && frame.height() > 0)
        into.push_back(view);
    for (const auto& child : view->subviews())
        collectVisible(child, screen, into);
}

}

std::vector<std::shared_ptr<ui::View>> JourneyFixture::visibleViews() const
{
    std::vector<std::shared_ptr<ui::View>> views;
    if (!m_host)
        return views;
    const auto& window = m_host->window();
    // Frames are read next, so any pending layout has to be done first.
    window->layoutPass();
    for (const auto& child : window->subviews())
        collectVisible(child, window->bounds(), views);
    return views;
}

std::shared_ptr<ui::View> JourneyFixture::findViewByText(std::string_view text) const
{
    std::shared_ptr<ui::View> found;
    // No early exit: the last match wins. As parents are listed first, a button and the label
    // inside it with the same text give the label. The whole text must be equal.
    for (const auto& view : visibleViews())
        if (shownText(*view) == text)
            found = view;
    return found;
}

std::shared_ptr<ui::View> JourneyFixture::findViewContainingText(std::string_view fragment) const
{
    std::shared_ptr<ui::View> found;
    // The last match wins here too. An empty fragment is found in every text, so it would give the
    // last visible view.
    for (const auto& view : visibleViews())
        if (shownText(*view).find(fragment) != std::string::npos)
            found = view;
    return found;
}

std::vector<std::string> JourneyFixture::visibleTexts() const
{
    std::vector<std::string> texts;
    // Texts keep the order of the views, and one shown by two views is listed twice.
    for (const auto& view : visibleViews())
        if (auto text = shownText(*view); !text.empty())
            texts.push_back(text);
    return texts;
}

gfx::Image JourneyFixture::screenshot(const std::string& name)
{
    auto image = m_host->frame();
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "journeys";
    std::error_code ignored;
    // Failing to make the folder or write the file does not fail the journey: the picture is kept
    // for people to look at, while the checks use the returned image.
    std::filesystem::create_directories(folder, ignored);
    (void)image.writePng(folder / (name + ".png"));
    return image;
}

}
