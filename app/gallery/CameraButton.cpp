// The drawn shutter and the two drawn gallery buttons.

#include "app/gallery/CameraButton.h"

#include "app/art/MenuButtons.h"
#include "app/foundation/DeviceFacts.h"
#include "app/gallery/GalleryButton.h"
#include "app/gallery/GalleryThumbButton.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/ui/Palette.h"
#include "app/ui/ViewLook.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

namespace {

/// The side of the icon square of the tablet shutter and of the gallery button.
constexpr double centredIconSide = 60;

// The origin counts from the view's own corner: a side of 60 in 100 by 80 starts at (20, 10). It
// turns negative when the bounds are smaller than the side.
gfx::Rect centredSquare(const gfx::Rect& bounds, double side)
{
    return { (bounds.width() - side) / 2, (bounds.height() - side) / 2, side, side };
}

}

// Only hands the frame on; `create` does the rest of the setup once a `shared_ptr` owns the
// button.
CameraButton::CameraButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<CameraButton> CameraButton::create(gfx::Rect frame, std::function<void()> closure)
{
    auto button = std::shared_ptr<CameraButton>(new CameraButton(frame));
    button->prepare();
    // The setting is read once, here. A later change has to come in through `setRecordMovies`,
    // which also asks for a redraw.
    button->m_recordMovies = shell::GlobalSettingsiCloud::recordMovies().get();
    button->setColorToUse(buttonGrey());
    button->setHighlightColor(gfx::Color::white());
    // A first value only: `draw` sets the icon square again from the bounds it finds.
    button->setIconRect(button->bounds());
    button->setNeedsDisplay();
    button->setDidTouchUpInside(std::move(closure));
    return button;
}

// An empty value draws the still camera, as false does.
void CameraButton::setRecordMovies(std::optional<bool> value)
{
    m_recordMovies = value;
    setNeedsDisplay();
}

// Changes the tint only; which camera is drawn still depends on `m_recordMovies`.
void CameraButton::startRecording()
{
    setColorToUse(warningRed());
}

// Picks the colour from the global flag rather than restoring the one in use before the recording,
// and makes the button fully opaque again whatever its alpha was.
void CameraButton::stopRecording()
{
    setColorToUse(shell::orvaneTessel() ? buttonGrey() : appColor());
    setAlpha(1);
}

void CameraButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    double w = bounds().width();
    double h = bounds().height();
    // The phone's square is as wide as the button and centred in its height: 80 by 100 gives a
    // side of 80 starting at y = 10.
    gfx::Rect rect = isIpad() ? centredSquare(bounds(), centredIconSide) : gfx::Rect(0, (h - w) / 2, w, w);
    setIconRect(rect);
    // The `MenuButtons` functions take no context argument and draw into the current one, so this
    // scope has to live until they return.
    gfx::CurrentContextScope scope(context);
    if (m_recordMovies.value_or(false))
        MenuButtons::drawFilmCamera(rect, currentColor());
    else
        MenuButtons::drawCamera(rect, currentColor());
}

GalleryButton::GalleryButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<GalleryButton> GalleryButton::create(gfx::Rect frame)
{
    auto button = std::shared_ptr<GalleryButton>(new GalleryButton(frame));
    button->prepare();
    button->setBackgroundColor(gfx::Color::white());
    addBorder(*button, gfx::Color::white(), 1);
    button->setColorToUse(appColor());
    button->setHighlightColor(dirtyOrange());
    button->setIconRect(button->bounds());
    button->setNeedsDisplay();
    return button;
}

// Unlike the shutter, this one uses the fixed centred square on phones and tablets alike.
void GalleryButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    gfx::Rect rect = centredSquare(bounds(), centredIconSide);
    setIconRect(rect);
    gfx::CurrentContextScope scope(context);
    MenuButtons::drawGalleryButton(rect, currentColor());
}

GalleryThumbButton::GalleryThumbButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<GalleryThumbButton> GalleryThumbButton::create(gfx::Rect frame, std::function<void()> closure)
{
    auto button = std::shared_ptr<GalleryThumbButton>(new GalleryThumbButton(frame));
    button->prepare();
    button->setSimpleButtonType(SimpleButtonType::stripButton);
    button->setColorToUse(appColor());
    button->setHighlightColor(dirtyOrange());
    button->setIconRect(button->bounds());
    button->setNeedsDisplay();
    button->setDidTouchUpInside(std::move(closure));
    // A black hairline along the top edge. Its width comes from the bounds at creation, so a
    // button widened later needs the line widened too.
    auto line = ui::View::create({ 0, 0, button->bounds().width(), 1 });
    line->setBackgroundColor(gfx::Color::black());
    button->addSubview(line);
    return button;
}

}
