/*
 * Compares a picture with its graded version by stacking two image views of the same size, the
 * graded one in front, and masking that one to the area right of a draggable divider. The
 * divider's centre is the one record of the split: a drag moves it, then updateMask cuts the front
 * view to match. A new picture goes to both views, a look changes only the front one, and neither
 * touches the mask.
 */
#include "app/looks/RevealingUIImage.h"

#include "app/capture/LookUpGroup.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/NumberRounding.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "platform/core/Bundle.h"
#include "platform/ui/GestureRecognizer.h"

namespace orv {

namespace {

// The picture compared until the screen is given another; any picture serves.
std::optional<gfx::Image> defaultPicture()
{
    auto read = gfx::Image::readFile(pf::Bundle::main()->pathForResource("images/chimp.jpg"));
    if (read.isError())
        return std::nullopt;
    return read.value();
}

}

std::shared_ptr<RevealingUIImage::Divider> RevealingUIImage::Divider::create(gfx::Rect frame)
{
    auto divider = std::shared_ptr<Divider>(new Divider(frame));
    divider->build();
    return divider;
}

RevealingUIImage::Divider::Divider(gfx::Rect frame)
    : ui::View(frame)
{
}

void RevealingUIImage::Divider::build()
{
    setBackgroundColor(gfx::Color::clear());
    double w = orv::width(*this);
    double h = orv::height(*this);
    auto icon = PlainIcon::create(gfx::Rect(0, 0, 40, 40), SimpleButtonType::panControls, gfx::Color::white());
    addSubview(icon);
    icon->setCenter({ w / 2, h / 2 });
    makeCircle(*icon);
    icon->setBorderWidth(pathWidth);
    icon->setBorderColor(gfx::Color::white());
    // The lines fill what the 40-point ring leaves: at a height of 300 the ring spans 130 to 170
    // and each line is 130 long. Below a height of 40 the ring's top is negative, and the limit
    // gives lines of no length.
    double lineLength = std::max(0.0, y(*icon));
    auto upper = ui::View::create(gfx::Rect(w / 2 - pathWidth / 2, 0, pathWidth, lineLength));
    auto lower = ui::View::create(gfx::Rect(w / 2 - pathWidth / 2, bottomY(*icon), pathWidth, lineLength));
    for (auto& line : { upper, lower }) {
        line->setBackgroundColor(gfx::Color::white());
        addSubview(line);
    }
}

std::shared_ptr<RevealingUIImage> RevealingUIImage::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<RevealingUIImage>(new RevealingUIImage(frame));
    view->build();
    return view;
}

RevealingUIImage::RevealingUIImage(gfx::Rect frame)
    : ui::View(frame)
{
}

void RevealingUIImage::build()
{
    m_revealedImage = defaultPicture();
    // The bottom image is added first because later subviews lie in front; the top image then
    // covers it wherever the mask lets it show.
    for (auto* slot : { &m_bottomImage, &m_topImage }) {
        *slot = ui::ImageView::create(bounds());
        (*slot)->setContentMode(ui::ContentMode::scaleAspectFit);
        (*slot)->setClipsToBounds(true);
        if (m_revealedImage)
            (*slot)->setImage(*m_revealedImage);
        addSubview(*slot);
    }
    // Each caption is a child of its image view, so the mask cuts "AFTER" along with the graded
    // picture and uncovers "BEFORE".
    addLabel(m_topImage, gfx::TextAlignment::right, "AFTER");
    addLabel(m_bottomImage, gfx::TextAlignment::left, "BEFORE");

    m_divider = Divider::create(gfx::Rect(0, 0, 40, orv::height(*this)));
    addSubview(m_divider);
    auto pan = ui::PanGestureRecognizer::create();
    // shared_from_this needs a shared_ptr that already owns the view, so this cannot run in the
    // constructor. The pointer is weak because the view owns the divider, which owns the
    // recognizer.
    std::weak_ptr<RevealingUIImage> weak = std::static_pointer_cast<RevealingUIImage>(shared_from_this());
    pan->addAction([weak](ui::GestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (!self)
            return;
        auto& panning = static_cast<ui::PanGestureRecognizer&>(recognizer);
        switch (panning.state()) {
        case ui::GestureState::began:
            self->m_dragStart = self->m_divider->center().x;
            break;
        case ui::GestureState::changed: {
            // The translation is added to the centre saved when the drag began, not to the current
            // one, so no movement counts twice. In a view 300 wide a drag of 200 from 150 gives
            // 350, held to 300, which leaves the graded side no width.
            double x = maxMin(self->m_dragStart + panning.translation(self.get()).x, orv::width(*self), 0);
            self->m_divider->setCenter({ x, self->m_divider->center().y });
            self->updateMask();
            break;
        }
        default:
            break;
        }
    });
    m_divider->setUserInteractionEnabled(true);
    m_divider->addGestureRecognizer(pan);
    m_divider->setCenter({ orv::width(*this) / 2, orv::height(*this) / 2 });
    updateMask();
}

void RevealingUIImage::setRevealedImage(std::optional<gfx::Image> image)
{
    m_revealedImage = std::move(image);
    for (auto& view : { m_bottomImage, m_topImage }) {
        if (m_revealedImage)
            view->setImage(*m_revealedImage);
        else
            view->setImage(gfx::Image {});
    }
}

void RevealingUIImage::updateImage(const gfx::Image& lookupImage)
{
    if (!m_revealedImage)
        return;
    // Grading starts from the ungraded picture, so a new look replaces the last one instead of
    // adding to it.
    auto look = LookUpGroup::create(lookupImage);
    if (!look)
        return;
    if (auto graded = look->imageByFiltering(*m_revealedImage))
        m_topImage->setImage(*graded);
}

void RevealingUIImage::updateMask()
{
    double x = m_divider->center().x;
    mask(*m_topImage, gfx::Rect(x, 0, orv::width(*this) - x, orv::height(*this)));
}

void RevealingUIImage::addLabel(
    const std::shared_ptr<ui::ImageView>& view, gfx::TextAlignment alignment, const std::string& title)
{
    auto strip = ui::View::create(gfx::Rect(0, 0, orv::width(*this), 20));
    view->addSubview(strip);
    setBottomY(*strip, orv::height(*view));
    strip->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.6));
    auto label = StandardLabel::create(gfx::Rect(10, 0, orv::width(*view) - 20, 20), 15, alignment, title);
    label->setTextColor(gfx::Color::white());
    strip->addSubview(label);
}

}
