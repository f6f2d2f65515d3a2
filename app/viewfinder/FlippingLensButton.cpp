/*
 * Reads the lens, extender and angle of view from a camera set-up and shows them around a wedge.
 * The set-up is reached through a stored function that update() calls anew each time. Construction
 * runs in a fixed order: setUpForNormal() makes the children, update() fills in their texts, and
 * only then is the full variant packed around the measured labels. A tap is passed to the weakly
 * held delegate, and the half of the view's current width it lands in decides which call is made.
 */
#include "app/viewfinder/FlippingLensButton.h"

#include "app/cameraviews/FOVOval.h"

#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/PackageSetup.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/NumberTexts.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"
#include "platform/ui/GestureRecognizer.h"

namespace orv {

namespace {

double mainFontSize()
{
    return isIphone6OrSmaller() ? 15 : 18;
}

double smallFontSize()
{
    return isIphone6OrSmaller() ? 10 : 12;
}

}

std::shared_ptr<FlippingLensButton> FlippingLensButton::create(gfx::Rect frame, Variant variant)
{
    return make(
        frame, [] { return currentCameraPackage(); }, variant);
}

std::shared_ptr<FlippingLensButton> FlippingLensButton::create(
    gfx::Rect frame, std::shared_ptr<CurrentCameraPackage> package, Variant variant)
{
    // The closure shares ownership of the package, so the button keeps it alive and every update
    // reads this same one.
    return make(
        frame, [package = std::move(package)] { return package; }, variant);
}

std::shared_ptr<FlippingLensButton> FlippingLensButton::make(gfx::Rect frame, PackageSource source, Variant variant)
{
    auto button = std::shared_ptr<FlippingLensButton>(new FlippingLensButton(frame, std::move(source)));
    // This has to follow construction: setUpForNormal() calls weak_from_this(), which is empty
    // until a shared pointer owns the button, and taps would then do nothing.
    button->setUpForNormal();
    button->update();
    if (variant == Variant::full)
        button->layOutFull();
    else
        feintBubble(*button);
    return button;
}

FlippingLensButton::FlippingLensButton(gfx::Rect frame, PackageSource source)
    : View(frame)
    , m_package(std::move(source))
{
    setBackgroundColor(gfx::Color::clear());
}

void FlippingLensButton::setUpForNormal()
{
    double w = bounds().width(), h = bounds().height();
    // For a view of 200 by 30 the wedge is 36 wide, from 82 to 118. The lens label then takes 5 to
    // 77 and the angle label 123 to 195, leaving 5 points on either side of the wedge.
    m_fovOval = FOVOval::create({ 0, 0, 1.2 * h, 1.2 * h }, gfx::Color::white());
    addSubview(m_fovOval);
    m_fovOval->setCenter({ w / 2, h / 2 });

    m_lensLabel
        = StandardLabel::create({ 0, 0, x(*m_fovOval) - 10, h }, mainFontSize(), gfx::TextAlignment::right, "300mm");
    addSubview(m_lensLabel);
    m_lensLabel->setTextColor(appColor());
    m_lensLabel->setAdjustsFontSizeToFitWidth(true);
    setX(*m_lensLabel, 5);

    m_fovLabel
        = StandardLabel::create({ 0, 0, width(*m_lensLabel), h }, mainFontSize(), gfx::TextAlignment::center, "10°");
    addSubview(m_fovLabel);
    setX(*m_fovLabel, rightX(*m_fovOval) + 5);
    m_fovLabel->setTextColor(appColor());

    auto tap = ui::TapGestureRecognizer::create();
    // The closure holds the button weakly, since a strong pointer in a recognizer attached to the
    // button would close an ownership cycle.
    tap->addAction([weak = std::weak_ptr<View>(weak_from_this())](ui::GestureRecognizer& recognizer) {
        if (auto self = std::static_pointer_cast<FlippingLensButton>(weak.lock()))
            self->tapped(recognizer.location(self.get()));
    });
    addGestureRecognizer(tap);

    m_extenderLabel = StandardLabel::create(
        { 0, 0, width(*m_lensLabel), h / 2 }, smallFontSize(), gfx::TextAlignment::right, "32mm");
    addSubview(m_extenderLabel);
    m_extenderLabel->setTextColor(gfx::Color::white());
    setX(*m_extenderLabel, x(*m_lensLabel));
    setBottomY(*m_extenderLabel, h);
}

void FlippingLensButton::layOutFull()
{
    // The row is packed from left to right, so each step needs the one before. With a lens label
    // 40 wide, a wedge of 36 and an angle text 25 wide, the wedge spans 45 to 81, the angle 86 to
    // 111, and the view becomes 111 wide.
    setX(*m_lensLabel, 0);
    setX(*m_fovOval, rightX(*m_lensLabel) + 5);
    m_fovLabel->sizeToFit();
    verticallyCenterInSuperView(*m_fovLabel);
    setX(*m_fovLabel, rightX(*m_fovOval) + 5);
    m_fovOval->setAlpha(0.8);
    m_fovLabel->setTextColor(gfx::Color::white());
    m_lensLabel->setTextColor(gfx::Color::white());
    setWidth(*this, rightX(*m_fovLabel));
}

void FlippingLensButton::setFov(double degrees)
{
    ORV_ASSERT_MAIN_THREAD();
    m_fov = degrees;
    m_fovLabel->setText(roundToDegrees(degrees, 0));
    m_fovOval->setFov(degrees);
}

void FlippingLensButton::setLensMM(std::string text)
{
    ORV_ASSERT_MAIN_THREAD();
    m_lensMM = std::move(text);
    m_lensLabel->setText(m_lensMM);
}

void FlippingLensButton::update()
{
    ORV_ASSERT_MAIN_THREAD();
    auto package = m_package();
    // Without a set-up (before the launch made one) the readouts keep what they show.
    if (!package || !package->lensBag())
        return;
    // The lens text is written before updateForExtender(), which sizes the label to that text.
    setLensMM(package->lensBag()->lensMMString());
    bool usingExtender = package->usingExtender();
    if (usingExtender)
        m_extenderLabel->setText(package->extenderMM());
    updateForExtender(usingExtender);
    // The angle follows the effective focal length, while the lens label shows the lens bag's own
    // text.
    setFov(package->horozontalFieldOfViewForCurrentCamera(package->effectiveLensMM()));
    bool adapter = shell::GlobalSettingsiCloud::currentSupplimentaryLens().get() != shell::SupplementaryLens::none;
    titleColor(adapter ? warningRed() : appColor());
}

void FlippingLensButton::updateForExtender(bool usingExtender)
{
    ORV_ASSERT_MAIN_THREAD();
    double h = bounds().height();
    // Fitting can change the height too, so the full height is put back before the label is
    // centred between the left edge and the wedge. With the wedge starting at 82 and a text 40
    // wide, the label spans 21 to 61, and a visible extender line also ends at 61.
    m_lensLabel->sizeToFit();
    setHeight(*m_lensLabel, h);
    setCenterX(*m_lensLabel, x(*m_fovOval) / 2);
    m_extenderLabel->setHidden(!usingExtender);
    if (usingExtender) {
        setY(*m_lensLabel, -5);
        setRightX(*m_extenderLabel, rightX(*m_lensLabel));
    } else {
        // Takes back the upward shift of 5 that an earlier update with an extender may have left.
        setY(*m_lensLabel, 0);
    }
}

void FlippingLensButton::titleColor(const gfx::Color& color)
{
    m_lensLabel->setTextColor(color);
    m_fovLabel->setTextColor(color);
}

void FlippingLensButton::tapped(gfx::Point location)
{
    // The locked pointer keeps the delegate alive for the length of the call.
    auto delegate = m_delegate.lock();
    if (!delegate)
        return;
    if (location.x <= bounds().width() / 2)
        delegate->lensTouched();
    else
        delegate->fovTouched();
}

}
