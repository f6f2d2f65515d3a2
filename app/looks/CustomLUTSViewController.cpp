/*
 * Makes a colour look by running an identity lookup picture through a chain of filter stages and
 * showing or saving the result. The sliders built in setUpFilters() set a value on their stage and
 * offer the stage to the chain; currentImage() then renders the whole chain anew. Stages apply in
 * the order in which they joined, so equal slider values can give different looks. Importing only
 * swaps the picture the look is shown on. Callbacks hold the screen weakly and do nothing once it
 * is gone.
 */
#include "app/looks/CustomLUTSViewController.h"

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewWithTextInput.h"
#include "app/cameradata/BuiltInLooks.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/capture/GammaFilter.h"
#include "app/capture/ImageConversions.h"
#include "app/capture/RGBFilter.h"
#include "app/capture/WhiteBalanceFilter.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/FailureNotices.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/looks/GalleryPickerViewController.h"
#include "app/looks/RevealingUIImage.h"
#include "app/looks/WorldOfSliders.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "platform/imaging/BrightnessFilter.h"
#include "platform/imaging/ContrastFilter.h"
#include "platform/imaging/ExposureFilter.h"
#include "platform/imaging/SaturationFilter.h"

#include <typeinfo>

namespace orv {

std::shared_ptr<CustomLUTSViewController> CustomLUTSViewController::create()
{
    return std::shared_ptr<CustomLUTSViewController>(new CustomLUTSViewController);
}

// The stages exist from the start but affect nothing until they join the chain. They are kept for
// the screen's lifetime, except the channel-gain stage, which resetAll() replaces.
CustomLUTSViewController::CustomLUTSViewController()
    : m_lookup(identityLookupImage())
    , m_saturation(img::SaturationFilter::create())
    , m_brightness(img::BrightnessFilter::create())
    , m_contrast(img::ContrastFilter::create())
    , m_exposure(img::ExposureFilter::create())
    , m_gamma(GammaFilter::create())
    , m_rgb(RGBFilter::create())
    , m_whiteBalance(WhiteBalanceFilter::create())
{
}

std::shared_ptr<CustomLUTSViewController> CustomLUTSViewController::me()
{
    // shared_from_this() works only once a shared pointer owns the screen, so this must not be
    // called from the constructor.
    return std::static_pointer_cast<CustomLUTSViewController>(shared_from_this());
}

void CustomLUTSViewController::viewDidLoad()
{
    DefaultViewController::viewDidLoad();
    view()->setBackgroundColor(universalGreyBack());
    everythingHolder()->setBackgroundColor(universalGreyBack());
    std::weak_ptr<CustomLUTSViewController> weak = me();
    // Wraps a button's action around a weak pointer. The screen's views hold the buttons, so a
    // strong pointer in the action would form a ring that keeps the screen alive.
    auto onSelf = [weak](auto action) {
        return [weak, action] {
            if (auto screen = weak.lock())
                action(*screen);
        };
    };

    m_topMenu = TopMenuBar::create(topTitle);
    m_topMenu->delegate = std::static_pointer_cast<TopBarProtocol>(me());
    double barHeight = orv::height(*m_topMenu);

    // The picture takes what the bar above and the slider column on the right leave over; the
    // column then copies its top and height.
    m_revealingImage = RevealingUIImage::create(
        gfx::Rect(0, barHeight, deviceUsefulWidth() - sliderWidth, deviceUsefulHeight() - barHeight));
    everythingHolder()->addSubview(m_revealingImage);

    auto import = SimpleMenuButton::create(gfx::Rect(0, 0, 40, 40), SimpleButtonType::galleryButton,
        onSelf([](CustomLUTSViewController& screen) { screen.importImages(); }));
    m_topMenu->addSubview(import);
    setX(*import, rightX(*m_topMenu->button()) + 10);
    setCenterY(*import, barHeight / 2);

    m_sliders = WorldOfSliders::create(gfx::Rect(0, y(*m_revealingImage), sliderWidth, orv::height(*m_revealingImage)));
    everythingHolder()->addSubview(m_sliders);
    setRightX(*m_sliders, deviceUsefulWidth());

    auto reset = SimpleMenuButton::create(gfx::Rect(0, 0, 30, 30), SimpleButtonType::resetButton,
        onSelf([](CustomLUTSViewController& screen) { screen.resetAll(); }));
    reset->setColorToUse(gfx::Color::white());
    m_topMenu->addSubview(reset);
    setRightX(*reset, deviceUsefulWidth() - 10);
    setCenterY(*reset, barHeight / 2);

    auto saveButton
        = StandardButton::create(gfx::Rect(0, 0, 150, 30), "SAVE FILTER", gfx::Color::rgba(0.333, 0.333, 0.333, 1));
    makeRounded(*saveButton);
    // The look is rendered at the moment of the touch, and that picture is what the name alert
    // goes on to save.
    saveButton->setDidTouchUpInside(
        onSelf([](CustomLUTSViewController& screen) { screen.save(screen.currentImage()); }));
    m_topMenu->addSubview(saveButton);
    setCenterY(*saveButton, barHeight / 2);
    // Placed from the reset button's left edge, so the reset button has to be in position first.
    setRightX(*saveButton, x(*reset) - 10);

    view()->addSubview(m_topMenu);
    // Comes after the slider column is made, because the rows are added to it.
    setUpFilters();
}

void CustomLUTSViewController::setUpFilters()
{
    // Converted once; each rendering starts from this image.
    m_outputImage = gpuImage(m_lookup);
    std::weak_ptr<CustomLUTSViewController> weak = me();
    // Each report sets its parameter on the stage object, then offers the stage to the chain.
    auto row = [this, weak](const char* name, float min, float max, float start, std::int16_t places, gfx::Color color,
                   auto apply, std::shared_ptr<img::UnaryFilter> stage) {
        // The outer lambda is used only while this method runs, so it may hold `this`. The inner
        // one is kept by the slider and therefore takes the screen weakly and its stage by shared
        // pointer.
        m_sliders->addSlider(name, min, max, start, places, color, [weak, apply, stage](float value) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // The value is set before the lock is looked at, so a report that arrives while locked
            // still changes the stage, though neither the chain nor the picture.
            apply(*screen, value);
            screen->addVCToChainIfNeccessary(stage);
        });
    };
    auto accent = appColor();
    // The captions differ from the stages behind them: "Lift" drives the brightness stage and
    // "Gain" the exposure stage.
    row(
        "Lift", -1, 1, 0, 1, accent, [](CustomLUTSViewController& s, float v) { s.m_brightness->setBrightness(v); },
        m_brightness);
    row(
        "Gamma", 0, 3, 1, 1, accent, [](CustomLUTSViewController& s, float v) { s.m_gamma->setGamma(v); }, m_gamma);
    row(
        "Gain", -4, 4, 0, 1, accent, [](CustomLUTSViewController& s, float v) { s.m_exposure->setExposure(v); },
        m_exposure);
    row(
        "Contrast", 0, 2, 1, 1, accent, [](CustomLUTSViewController& s, float v) { s.m_contrast->setContrast(v); },
        m_contrast);
    row(
        "Saturation", 0, 2, 1, 1, accent,
        [](CustomLUTSViewController& s, float v) { s.m_saturation->setSaturation(v); }, m_saturation);
    row(
        "White Balance", 2500, 7500, 5000, 0, accent,
        [](CustomLUTSViewController& s, float v) { s.m_whiteBalance->setTemperature(v); }, m_whiteBalance);
    // Shares its stage with "White Balance", so moving both rows puts a single stage into the
    // chain.
    row(
        "Tint", -100, 100, 0, 0, accent, [](CustomLUTSViewController& s, float v) { s.m_whiteBalance->setTint(v); },
        m_whiteBalance);
    // The colour rows look up their stage when they report: the reset replaces the channel-gain stage.
    auto channel = [this, weak](const char* name, gfx::Color color, void (RGBFilter::*set)(float)) {
        // The setter comes as a member pointer and is applied to whichever stage m_rgb holds at
        // that moment. A captured stage would leave the three rows driving the old object after a
        // reset, with no effect on the picture.
        m_sliders->addSlider(name, 0, 2, 1, 1, color, [weak, set](float value) {
            auto screen = weak.lock();
            if (!screen)
                return;
            ((*screen->m_rgb).*set)(value);
            screen->addVCToChainIfNeccessary(screen->m_rgb);
        });
    };
    channel("Red", gfx::Color::rgba(1, 0.231, 0.188, 1), &RGBFilter::setRedAdjustment);
    channel("Green", gfx::Color::rgba(0.204, 0.78, 0.349, 1), &RGBFilter::setGreenAdjustment);
    channel("Blue", gfx::Color::rgba(0, 0.478, 1, 1), &RGBFilter::setBlueAdjustment);
    // Slider reports can reach the chain from here on; addVCToChainIfNeccessary() turns them away
    // as long as the lock is set.
    delay(0.4, [weak] {
        if (auto screen = weak.lock())
            screen->m_lockedSliders = false;
    });
}

void CustomLUTSViewController::addVCToChainIfNeccessary(const std::shared_ptr<img::UnaryFilter>& filter)
{
    if (m_lockedSliders || !filter)
        return;
    const img::UnaryFilter& added = *filter;
    // On a reference to a polymorphic object typeid gives the actual class, so stages are compared
    // by kind and not by identity. The chain therefore holds at most one stage of a kind.
    const auto& kind = typeid(added);
    bool present = false;
    for (const auto& stage : m_currentFilters) {
        const img::UnaryFilter& chained = *stage;
        present = present || typeid(chained) == kind;
    }
    // A new stage goes to the end. With gamma and contrast already in the chain, moving gamma
    // again changes its value but not its place before contrast.
    if (!present)
        m_currentFilters.push_back(filter);
    updateFilters();
}

void CustomLUTSViewController::updateFilters()
{
    if (m_revealingImage)
        m_revealingImage->updateImage(currentImage());
}

gfx::Image CustomLUTSViewController::currentImage() const
{
    if (m_currentFilters.empty() || !m_outputImage)
        return m_lookup;
    // Every rendering starts from the untouched lookup, so changes do not pile up: contrast moved
    // from 1.2 to 1.4 gives 1.4, not one on top of the other.
    img::Image graded = *m_outputImage;
    for (const auto& stage : m_currentFilters)
        graded = stage->outputImage(graded);
    auto rendered = uiImage(graded);
    // If rendering yields no picture, the identity lookup stands in, so callers get an image in
    // every case.
    return rendered ? *rendered : m_lookup;
}

void CustomLUTSViewController::save(const gfx::Image& image)
{
    std::weak_ptr<CustomLUTSViewController> weak = me();
    auto alert = AlertViewWithTextInput::create(
        "FILTER NAME", { "SAVE FILTER", "CANCEL" }, [weak, image](const std::string& name) {
            // False tells the alert that the name was not accepted; nothing is stored and the
            // screen stays.
            if (name.empty())
                return false;
            if (!CameraServiceAndUpdate::create()->newLUT(image, name))
                tellFailure(FailureKind::fileNotWritten, "the look's picture could not be stored");
            // Leaving waits a moment so that this callback can first hand its result back to the
            // alert.
            delay(0.1, [weak] {
                if (auto screen = weak.lock())
                    screen->backWasTouched();
            });
            return true;
        });
    view()->addSubview(alert);
}

void CustomLUTSViewController::resetAll()
{
    // The sliders go back first and the chain is cleared 0.1 seconds later. Any reports the
    // sliders send on the way would add stages again if the chain were emptied before them.
    m_sliders->reset();
    std::weak_ptr<CustomLUTSViewController> weak = me();
    delay(0.1, [weak] {
        auto screen = weak.lock();
        if (!screen)
            return;
        screen->m_currentFilters.clear();
        // Replaced in the same step as the chain is cleared, so the chain cannot hold the old
        // stage while the colour rows drive the new one.
        screen->m_rgb = RGBFilter::create();
        screen->m_revealingImage->updateImage(screen->m_lookup);
    });
}

void CustomLUTSViewController::importImages()
{
    std::weak_ptr<CustomLUTSViewController> weak = me();
    // Turns a method of the screen into an alert action that does nothing once the screen is gone.
    auto on = [weak](void (CustomLUTSViewController::*step)()) -> AlertView::Action {
        return [weak, step] {
            if (auto screen = weak.lock())
                ((*screen).*step)();
        };
    };
    // There are two actions for three titles; CANCEL has none of its own.
    auto alert
        = AlertView::create("Import Image", { "Load from Orvane Gallery", "Load from Device Photo Library", "CANCEL" },
            "", std::vector<AlertView::Action> { on(&CustomLUTSViewController::openGalleryPicker), [weak] {
                                                    auto screen = weak.lock();
                                                    if (!screen)
                                                        return;
                                                    screen->addSpinner();
                                                    std::weak_ptr<CustomLUTSViewController> again = screen;
                                                    // The pause gives the spinner a chance to appear
                                                    // before the picker is opened. switchImage() stops
                                                    // it once a picture has been chosen.
                                                    delay(0.1, [again] {
                                                        if (auto later = again.lock())
                                                            later->openImagePicker();
                                                    });
                                                } });
    view()->addSubview(alert);
}

void CustomLUTSViewController::openGalleryPicker()
{
    auto picker = GalleryPickerViewController::create();
    std::weak_ptr<CustomLUTSViewController> weak = me();
    std::weak_ptr<GalleryPickerViewController> weakPicker = picker;
    // The picker stores this closure, so it refers to the picker weakly; a strong pointer would
    // make the picker keep itself alive.
    picker->openItemClosure = [weak, weakPicker](const std::shared_ptr<PhotoMetadata>& shot) {
        auto screen = weak.lock();
        if (!screen || !shot)
            return;
        auto picture = shot->largestImage();
        if (!picture)
            return; // A shot without a picture changes nothing; the picker stays.
        if (auto open = weakPicker.lock())
            open->dismiss(true);
        screen->switchImage(*picture);
    };
    m_picker = picker;
    present(picker, true);
}

void CustomLUTSViewController::openImagePicker()
{
    std::weak_ptr<CustomLUTSViewController> weak = me();
    // The class name is needed: this class's own openImagePicker() takes no arguments and hides
    // the inherited one, which takes the callback.
    DefaultViewController::openImagePicker([weak](const gfx::Image& image) {
        if (auto screen = weak.lock())
            screen->switchImage(image);
    });
}

void CustomLUTSViewController::switchImage(const gfx::Image& image)
{
    // Both ways of importing end here, but only the device library starts the spinner, so this
    // also runs when none is showing.
    stopSpinner();
    m_revealingImage->setRevealedImage(image);
    // Unlike resetAll(), this does not clear the chain: stages already in it stay in their order
    // and take whatever values the sliders report.
    m_sliders->reset();
}

}
