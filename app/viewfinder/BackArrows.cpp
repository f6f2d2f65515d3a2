#include "app/viewfinder/BackArrows.h"

#include "app/shell/Model.h"
#include "app/viewkit/ArtDrawing.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"

namespace orv {

std::shared_ptr<BackArrows> BackArrows::create(gfx::Rect frame)
{
    return create(frame, ScaleSource {});
}

std::shared_ptr<BackArrows> BackArrows::create(gfx::Rect frame, ScaleSource scale)
{
    std::shared_ptr<BackArrows> view(new BackArrows(frame, std::move(scale)));
    view->setBackgroundColor(gfx::Color::black());
    view->addArrows();
    view->updateMask();
    return view;
}

BackArrows::BackArrows(gfx::Rect frame, ScaleSource scale)
    : ui::View(frame)
    , m_scale(scale ? std::move(scale) : ScaleSource { [] { return shell::Model::sharedInstance()->scale(); } })
{
}

void BackArrows::setRemoteScale(std::optional<double> scale)
{
    ORV_ASSERT_MAIN_THREAD();
    m_remoteScale = scale;
    updateMask();
}

void BackArrows::layoutSubviews()
{
    addArrows();
    updateMask();
}

void BackArrows::addArrows()
{
    ORV_ASSERT_MAIN_THREAD();
    empty(*this);
    double w = bounds().width();
    for (int k = 0; k < 20; ++k) {
        auto stripe = ArrowStripe::create({ 0, 0, w / 2 / 5, w });
        addSubview(stripe);
        centerInSuperView(*stripe);
        rotate(*stripe, k * 18.0);
        stripe->setAlpha(0.2);
    }
}

gfx::Rect BackArrows::holeRect() const
{
    double s = m_remoteScale ? *m_remoteScale : m_scale();
    double w = bounds().width() * s;
    double h = w / devicePictureAspectRatio;
    return { (bounds().width() - w) / 2, (bounds().height() - h) / 2, w, h };
}

void BackArrows::updateMask()
{
    ORV_ASSERT_MAIN_THREAD();
    mask(*this, holeRect(), true);
}

std::shared_ptr<ArrowStripe> ArrowStripe::create(gfx::Rect frame)
{
    std::shared_ptr<ArrowStripe> stripe(new ArrowStripe(frame));
    stripe->setBackgroundColor(gfx::Color::clear());
    double factor = 0.1;
    double top = frame.height() / 2;
    for (int i = 0; i < 10; ++i) {
        double side = frame.width() * factor;
        auto arrow = BackArrow::create({ 0, 0, side, side });
        stripe->addSubview(arrow);
        horizontallyCenterInSuperView(*arrow);
        setY(*arrow, top);
        top = bottomY(*arrow) + 10;
        factor += 0.1;
    }
    return stripe;
}

ArrowStripe::ArrowStripe(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<BackArrow> BackArrow::create(gfx::Rect frame)
{
    std::shared_ptr<BackArrow> arrow(new BackArrow(frame));
    arrow->setBackgroundColor(gfx::Color::clear());
    arrow->setNeedsDisplay();
    return arrow;
}

BackArrow::BackArrow(gfx::Rect frame)
    : ui::View(frame)
{
}

void BackArrow::draw(gfx::GraphicsContext&, gfx::Rect)
{
    DrawingArguments arguments;
    arguments.frame = bounds();
    arguments.fillColor = gfx::Color::white();
    drawArt("OrvanePro", "drawBackArrowWithFrame:fillColor:", arguments);
}

}
