#include "app/help/SpinningGlobeViewController.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/help/SpinningGlobe.h"
#include "app/shell/AppConstants.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/BlurredLabel.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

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

    m_label = BlurredLabel::create({ 0, 0, 0.75 * width(), 50 }, true);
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
