#include "app/help/SpinningGlobeViewController.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/help/SpinningGlobe.h"
#include "app/shell/AppConstants.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/BlurredLabel.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Window.h"

namespace orv {

namespace {

/// What a light blur shows over opaque black: found once by letting one draw over black in a small window of its
/// own, so that it is the blur's own arithmetic.
gfx::Color lightBlurOfBlack()
{
    static const gfx::Color colour = [] {
        auto window = ui::Window::create({ 8, 8 }, 1);
        auto black = ui::View::create(window->bounds());
        black->setBackgroundColor(gfx::Color::black());
        window->setRootView(black);
        black->addSubview(ui::BlurView::create(black->bounds(), ui::BlurStyle::light));
        return window->render().pixelColor(4, 4);
    }();
    return colour;
}

/// The hint's light blur. While all the globe shows around the hint, as far out as anything behind could show
/// through the blur, is its black, the hint shows what the blur makes of plain black and reads no backdrop: a frame
/// of the spin then repaints the globe alone, not the hint with it. Once the globe draws something that near, the
/// hint reads its backdrop again.
class HintBlur : public ui::BlurView {
public:
    static std::shared_ptr<HintBlur> create(std::weak_ptr<SpinningGlobe> globe)
    {
        return std::shared_ptr<HintBlur>(new HintBlur(std::move(globe)));
    }

protected:
    explicit HintBlur(std::weak_ptr<SpinningGlobe> globe)
        : ui::BlurView({}, ui::BlurStyle::light)
        , m_globe(std::move(globe))
    {
    }

    double backdropReach() const override
    {
        // A blur drawn from its backdrop keeps its reach until it is drawn over black: that frame repaints it
        // whole, so nothing of what it read stays.
        return m_drewBackdrop || !overPlainBlack() ? ui::BlurView::backdropReach() : -1;
    }

    void drawPresentation(gfx::GraphicsContext& context) override
    {
        if (!overPlainBlack()) {
            ui::BlurView::drawPresentation(context);
            m_drewBackdrop = true;
            return;
        }
        context.setFillColor(lightBlurOfBlack());
        context.fillRect(presentedBounds());
        m_drewBackdrop = false;
    }

private:
    bool overPlainBlack() const
    {
        auto globe = m_globe.lock();
        return globe && globe->showsOnlyBlackAround(*this, SpinningGlobeViewController::hintClearance * radius());
    }

    std::weak_ptr<SpinningGlobe> m_globe;
    bool m_drewBackdrop { true };
};

}

std::shared_ptr<SpinningGlobeViewController> SpinningGlobeViewController::create()
{
    return std::shared_ptr<SpinningGlobeViewController>(new SpinningGlobeViewController());
}

void SpinningGlobeViewController::viewDidLoad()
{
    DefaultViewController::viewDidLoad();
    auto screen = view();
    m_globe = SpinningGlobe::create(
        { 0, shell::topMenuHeight, orv::width(*screen), orv::height(*screen) - shell::topMenuHeight });
    screen->addSubview(m_globe);
    screen->setBackgroundColor(universalGreyBack());
    addTopBar();

    std::weak_ptr<SpinningGlobeViewController> weak = self<SpinningGlobeViewController>();
    m_globe->movementIntiatedClosure = [weak] {
        auto self = weak.lock();
        if (self && self->m_label && self->m_label->superview())
            fadeOutAndRemove(self->m_label);
    };

    m_label = BlurredLabel::create({ 0, 0, 0.75 * width(), 50 }, true, HintBlur::create(m_globe));
    screen->addSubview(m_label);
    m_label->setText("Drag to move the globe and use two fingers to zoom in and out");
    horizontallyCenterInSuperView(*m_label);
    setBottomY(*m_label, height() - 20);
}

void SpinningGlobeViewController::addTopBar()
{
    m_topMenu = TopMenuBar::create(gfx::Rect { 0, 0, orv::width(*everythingHolder()), shell::topMenuHeight });
    m_topMenu->setUp("Orvane usage last month");
    m_topMenu->setBackgroundColor(view()->backgroundColor());
    if (m_topMenu->button())
        setX(*m_topMenu->button(), 20);
    everythingHolder()->addSubview(m_topMenu);
    m_topMenu->delegate = self<SpinningGlobeViewController>();
}

}
