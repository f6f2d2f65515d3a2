// The drawn shutter: its colours and its still or film camera.

#include "app/galleryviews/CameraButton.h"

#include "app/art/MenuButtons.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

namespace {

/// The side of the icon square of the tablet shutter.
constexpr double tabletIconSide = 60;

}

CameraButton::CameraButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<CameraButton> CameraButton::create(gfx::Rect frame, std::function<void()> closure)
{
    // The constructor only passes the frame on; the set-up happens here, so a button has to come
    // from create.
    auto button = std::shared_ptr<CameraButton>(new CameraButton(frame));
    button->prepare();
    // Read once. A later change of the setting reaches this button only through setRecordMovies.
    button->m_recordMovies = shell::GlobalSettingsiCloud::recordMovies().get();
    button->setColorToUse(buttonGrey());
    button->setHighlightColor(gfx::Color::white());
    button->setIconRect(button->bounds());
    button->setNeedsDisplay();
    button->setDidTouchUpInside(std::move(closure));
    return button;
}

void CameraButton::setRecordMovies(std::optional<bool> value)
{
    m_recordMovies = value;
    setNeedsDisplay();
}

void CameraButton::startRecording()
{
    setColorToUse(warningRed());
}

void CameraButton::stopRecording()
{
    setColorToUse(shell::orvaneTessel() ? buttonGrey() : appColor());
    // startRecording leaves the opacity alone; this undoes any fade put on the button from outside
    // while it recorded.
    setAlpha(1);
}

void CameraButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    double w = bounds().width();
    double h = bounds().height();
    // A phone button of 80 by 120 gives a square at (0, 20) with side 80; a tablet button of 100
    // by 100 gives one at (20, 20) with side 60. On a phone, a button wider than it is high gets a
    // negative y, so the square reaches past its top and bottom.
    gfx::Rect rect = isIpad()
        ? gfx::Rect((w - tabletIconSide) / 2, (h - tabletIconSide) / 2, tabletIconSide, tabletIconSide)
        : gfx::Rect(0, (h - w) / 2, w, w);
    // Set again at each drawing, so the icon follows the current bounds and replaces the
    // full-bounds rectangle given in create.
    setIconRect(rect);
    // The drawing functions below take no context, so this one is made current for the length of
    // the call.
    gfx::CurrentContextScope scope(context);
    if (m_recordMovies.value_or(false))
        MenuButtons::drawFilmCamera(rect, currentColor());
    else
        MenuButtons::drawCamera(rect, currentColor());
}

}
