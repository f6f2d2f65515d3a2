// The two-line camera and format button.

#include "app/controls/CameraFormatButton.h"

#include "app/foundation/ColorConversions.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

CameraFormatButton::CameraFormatButton(gfx::Rect frame)
    : StandardButton(frame)
{
}

// Leaves both labels null; only the overload with titles makes them, so code that writes to the
// labels needs a button from that one.
std::shared_ptr<CameraFormatButton> CameraFormatButton::create(gfx::Rect frame)
{
    std::shared_ptr<CameraFormatButton> button(new CameraFormatButton(frame));
    button->prepare();
    return button;
}

std::shared_ptr<CameraFormatButton> CameraFormatButton::create(
    gfx::Rect frame, const std::string& title, const std::string& subTitle, bool alignRight)
{
    auto button = create(frame);
    button->setFrame(frame);
    const double w = frame.width(), halfHeight = frame.height() / 2;
    const auto alignment = alignRight ? gfx::TextAlignment::right : gfx::TextAlignment::left;
    button->m_topLabel = StandardLabel::create({ 0, 0, w, halfHeight }, 14, alignment, title);
    button->addSubview(button->m_topLabel);
    button->m_topLabel->setTextColor(appColor());
    button->m_bottomLabel = StandardLabel::create({ 0, 0, w, halfHeight }, 10, alignment, subTitle);
    button->addSubview(button->m_bottomLabel);
    // Pulls the second line up by 5 points so that the two sit closer together. In a 40-high
    // button the title's half ends at y 20, so the sub-title starts at 15 and, being 20 high, ends
    // at 35.
    setY(*button->m_bottomLabel, bottomY(*button->m_topLabel) - 5);
    button->m_bottomLabel->setTextColor(colorByChangingAlphaTo(appColor(), 0.8));
    return button;
}

}
