/*
 * Lays out the bars above and below the viewfinder's picture and passes touches on their buttons
 * to a delegate. Most buttons send a button type through report(); the camera button asks the
 * delegate directly for a picture or a video. build() places the bottom controls from the edges of
 * those placed before them, so its order matters, and it ends with updateButtons(), which fills in
 * the camera, lens and scene texts from the current package and gallery. The overlay holds its
 * delegate weakly, and a touch without one is dropped.
 */
#include "app/viewfinder/ProInterfaceOverlay.h"

#include "app/animation/ViewMotion.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/PackageSetup.h"
#include "app/controls/CameraFormatButton.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/gallerydata/CurrentScene.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/galleryviews/GreyWithBlackBorder.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewfinder/AngleOfViewView.h"
#include "app/viewfinder/FlippingLensButton.h"
#include "app/viewfinder/ProInterfaceProtocol.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "app/viewfinder/TiltAndDirectionView.h"
#include "app/viewkit/ArkUI.h"
#include "app/viewkit/BarHeights.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/SimpleButtonType.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

namespace orv {

// Guards the cast from a plain number: 0 and 10 are accepted, while -1 and 11 give no value.
std::optional<ProInterfaceButtonType> proInterfaceButtonType(std::int64_t rawValue)
{
    if (rawValue < 0 || rawValue > 10)
        return std::nullopt;
    return static_cast<ProInterfaceButtonType>(rawValue);
}

namespace {

double sideInset()
{
    return isIpad() ? 20 : 0;
}
double gap()
{
    return isIphone6OrSmaller() ? 10 : 20;
}

// One of the two grey bands, with its shadow.
std::shared_ptr<ui::View> band(gfx::Rect frame)
{
    auto view = GreyWithBlackBorder::create(frame);
    addShadow(*view, gfx::Color::black(), 5, 0.4, { 1, 1 });
    return view;
}

// The gallery button's names of the scene new shots go to.
std::optional<CurrentSceneTitles> currentSceneTitles()
{
    auto gallery = GalleryHandler::fromModel();
    if (!gallery || !gallery->currentScene())
        return std::nullopt;
    auto scene = gallery->currentScene()->sceneFolder();
    if (!scene)
        return std::nullopt;
    CurrentSceneTitles titles;
    // A scene without a project still yields its folder title; the project title then keeps its
    // default.
    if (auto project = scene->project())
        titles.projectTitle = project->title();
    titles.fullFolderTitle = scene->fullFolderTitle();
    return titles;
}

}

// build() needs shared_from_this(), which works once a shared_ptr owns the overlay, so it cannot
// run in the constructor.
std::shared_ptr<ProInterfaceOverlay> ProInterfaceOverlay::create(
    gfx::Rect frame, gfx::Rect interiorFrame, std::shared_ptr<LocationAndDirection> location)
{
    auto overlay = std::shared_ptr<ProInterfaceOverlay>(new ProInterfaceOverlay(frame, std::move(location)));
    overlay->build(interiorFrame);
    return overlay;
}

ProInterfaceOverlay::ProInterfaceOverlay(gfx::Rect frame, std::shared_ptr<LocationAndDirection> location)
    : MyView(frame)
    , m_location(std::move(location))
{
}

void ProInterfaceOverlay::report(ProInterfaceButtonType type)
{
    if (auto delegate = m_delegate.lock())
        delegate->overlayMenuItemTouched(type);
}

// The icon and the reported kind are separate arguments and need not share a name: the fullScreen
// icon reports wireFrameToggle. The button comes back at the origin and without a parent, so the
// caller must place and add it. Its handler holds the overlay weakly because the overlay owns the
// button.
std::shared_ptr<SimpleMenuButton> ProInterfaceOverlay::iconButton(int type, double side, ProInterfaceButtonType kind)
{
    auto button = SimpleMenuButton::create({ 0, 0, side, side }, static_cast<SimpleButtonType>(type));
    std::weak_ptr<ProInterfaceOverlay> weak = std::static_pointer_cast<ProInterfaceOverlay>(shared_from_this());
    onTouchUpInside(button, [weak, kind](ui::Control&) {
        if (auto overlay = weak.lock())
            overlay->report(kind);
    });
    return button;
}

void ProInterfaceOverlay::build(gfx::Rect interiorFrame)
{
    // Of interiorFrame only the height is used. With T = 40, h = 300 and H = 380, say, the bottom
    // band starts at y 340 and is 40 high, which makes the icons min(40 - 10, 40) = 30 points
    // square.
    double W = bounds().width(), H = bounds().height(), T = topBarHeight, h = interiorFrame.height();
    addSubview(band({ 0, 0, W, T }));
    auto bottomBand = band({ 0, T + h, W, H - (T + h) });
    addSubview(bottomBand);
    addTopBar();

    double B = bottomBand->bounds().height();
    double s = std::min(B - 10, 40.0);
    // Works in the band's own coordinates, so it suits views that become children of bottomBand,
    // not of the overlay.
    auto centreInBand = [B](ui::View& view) { setCenterY(view, B / 2); };

    m_minus = iconButton(int(SimpleButtonType::minusButton), s, ProInterfaceButtonType::minus);
    setX(*m_minus, sideInset());
    centreInBand(*m_minus);
    bottomBand->addSubview(m_minus);

    m_menuButton = iconButton(int(SimpleButtonType::menuButton), s, ProInterfaceButtonType::menu);
    setX(*m_menuButton, rightX(*m_minus) + gap());
    centreInBand(*m_menuButton);
    bottomBand->addSubview(m_menuButton);

    m_plus = iconButton(int(SimpleButtonType::plusButton), s, ProInterfaceButtonType::plus);
    setRightX(*m_plus, W - sideInset());
    centreInBand(*m_plus);
    bottomBand->addSubview(m_plus);

    double lensWidth = isIphone6OrSmaller() ? 130 : 200;
    double lensHeight = isIpad() ? B - 10 : B - 5;
    m_flippingLensButton = FlippingLensButton::create({ 0, 0, lensWidth, lensHeight });
    m_flippingLensButton->setCenter({ W / 2, B / 2 });
    bottomBand->addSubview(m_flippingLensButton);
    bounceIn(*m_flippingLensButton);

    m_swipableCameraButton = SwipeableCameraButton::create({ 0, 0, 120, bottomBarHeight() - 5 });
    setRightX(*m_swipableCameraButton, x(*m_plus) - gap());
    centreInBand(*m_swipableCameraButton);
    std::weak_ptr<ProInterfaceOverlay> weak = std::static_pointer_cast<ProInterfaceOverlay>(shared_from_this());
    m_swipableCameraButton->addGestureRecognizer(gestureRecognizer<ui::TapGestureRecognizer>([weak](auto& tap) {
        auto overlay = weak.lock();
        auto delegate = overlay ? overlay->delegate() : nullptr;
        if (!delegate)
            return;
        // A tap on the other mode's icon chooses that mode (the swipe's work, for a mouse); elsewhere it shoots.
        auto& button = overlay->m_swipableCameraButton;
        // The mode switch is tried before the shot, so a tap that changes the mode does not also
        // shoot. The setting is read at each tap, and the mode in force then decides between video
        // and picture.
        if (button->switchModeForTap(tap.location(button.get())))
            return;
        if (shell::GlobalSettingsiCloud::recordMovies().get())
            delegate->recordVideo();
        else
            delegate->takePicture();
    }));
    bottomBand->addSubview(m_swipableCameraButton);

    m_fullscreenButton = iconButton(int(SimpleButtonType::fullScreen), s, ProInterfaceButtonType::wireFrameToggle);
    setRightX(*m_fullscreenButton, x(*m_swipableCameraButton) - gap());
    centreInBand(*m_fullscreenButton);
    bottomBand->addSubview(m_fullscreenButton);

    // The gallery button fills the space between the menu and lens buttons with 10 points free on
    // either side. If the menu button ends at 100 and the lens button starts at 300, it starts at
    // 110, is 180 wide and ends at 290.
    double galleryX = rightX(*m_menuButton) + 10;
    m_galleryButton = GalleryProjectButton::create(
        { galleryX, 0, x(*m_flippingLensButton) - 20 - rightX(*m_menuButton), height(*m_flippingLensButton) });
    // Hands over the function, not its result, so the button can ask for the scene anew. It is set
    // before updateButtons() below, which has the button update its titles.
    m_galleryButton->currentScene = currentSceneTitles;
    centreInBand(*m_galleryButton);
    onTouchUpInside(m_galleryButton, [weak](ui::Control&) {
        if (auto overlay = weak.lock())
            overlay->report(ProInterfaceButtonType::gallery);
    });
    m_galleryButton->addGestureRecognizer(gestureRecognizer<ui::LongPressGestureRecognizer>([weak](auto& press) {
        auto overlay = weak.lock();
        if (!overlay || press.state() != ui::GestureState::began)
            return;
        // Reached once per hold, when the press begins. The finger is still down and this button's
        // touch-up reports gallery, so the button is disabled before editScene is reported.
        temporarilyDisable(overlay->m_galleryButton);
        overlay->report(ProInterfaceButtonType::editScene);
    }));
    bottomBand->addSubview(m_galleryButton);

    // Comes last because it writes to the gallery, camera, lens maker and lens buttons without
    // testing them for null.
    updateButtons();
}

void ProInterfaceOverlay::addTopBar()
{
    double W = bounds().width(), T = topBarHeight;
    double readoutWidth = isIpad() ? 120 : 80;
    // The readout is centred: on a bar 400 wide with a readout of 80 it spans 160 to 240. The tilt
    // view and the angle-of-view view share this frame, the latter on top; without a location
    // source the tilt view is not made.
    gfx::Rect readout { (W - readoutWidth) / 2, 0, readoutWidth, T };
    if (m_location) {
        m_tiltAndDirection = TiltAndDirectionView::create(readout, m_location);
        addSubview(m_tiltAndDirection);
    }
    m_angleOfView = AngleOfViewView::create(readout);
    addSubview(m_angleOfView);

    m_favoritesButton = iconButton(int(SimpleButtonType::favorites), T, ProInterfaceButtonType::favorites);
    setOrigin(*m_favoritesButton, { sideInset(), 0 });
    addSubview(m_favoritesButton);

    // The 20 leaves 10 points on each side of the camera button. With the readout at 160 and the
    // favourites button ending at 40, the width is 100 and the button spans 50 to 150. The lens
    // maker button reuses this width, as the help button mirrors the favourites button on the
    // right.
    double buttonWidth = readout.minX() - rightX(*m_favoritesButton) - 20;
    m_cameraButton
        = CameraFormatButton::create({ rightX(*m_favoritesButton) + 10, 2, buttonWidth, T }, "hello", "Kitty");
    std::weak_ptr<ProInterfaceOverlay> weak = std::static_pointer_cast<ProInterfaceOverlay>(shared_from_this());
    onTouchUpInside(m_cameraButton, [weak](ui::Control&) {
        if (auto overlay = weak.lock())
            overlay->report(ProInterfaceButtonType::topCameraButton);
    });
    addSubview(m_cameraButton);

    m_lensManfacturerButton = CameraFormatButton::create({ readout.maxX(), 2, buttonWidth, T }, "hello", "Kitty", true);
    onTouchUpInside(m_lensManfacturerButton, [weak](ui::Control&) {
        if (auto overlay = weak.lock())
            overlay->report(ProInterfaceButtonType::topLensManufacturerButton);
    });
    addSubview(m_lensManfacturerButton);

    m_helpButton = iconButton(int(SimpleButtonType::helpButton), T, ProInterfaceButtonType::help);
    setRightX(*m_helpButton, W - sideInset());
    setY(*m_helpButton, 0);
    addSubview(m_helpButton);
}

void ProInterfaceOverlay::updateButtons()
{
    ORV_ASSERT_MAIN_THREAD();
    // The check runs before the titles are updated, so that they reflect the project and scene it
    // leaves in place.
    if (auto gallery = GalleryHandler::fromModel())
        gallery->checkProjectAndScene();
    m_galleryButton->updateTitles();
    // Package, camera and lens bag may each be absent; the labels concerned then keep their
    // present texts, and the lens button is updated regardless.
    if (auto package = currentCameraPackage()) {
        if (const auto& camera = package->currentCamera()) {
            m_cameraButton->bottomLabel()->setText(camera->sensorName);
            m_cameraButton->topLabel()->setText(camera->aspectRatio);
        }
        if (const auto& bag = package->lensBag()) {
            m_lensManfacturerButton->bottomLabel()->setText(bag->lensManufacturer());
            m_lensManfacturerButton->topLabel()->setText(bag->seriesName());
        }
    }
    m_flippingLensButton->update();
}

// The number is ignored; the texts are read again from the current package instead.
void ProInterfaceOverlay::updateLens(double)
{
    updateButtons();
}

void ProInterfaceOverlay::disableInterface(bool disable)
{
    setUserInteractionEnabled(!disable);
    if (disable)
        setAlpha(0.1);
}

}
