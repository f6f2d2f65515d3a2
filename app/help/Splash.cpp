/*
 * Builds a view in the accent colour with one of two 300 by 150 wordmarks at its centre, picked by
 * the edition flag, and arms its own removal before handing the view back.
 */
#include "app/help/Splash.h"

#include "app/animation/ViewMotion.h"
#include "app/foundation/Dispatch.h"
#include "app/help/OrvaneProLogo.h"
#include "app/help/OrvaneTesselLogo.h"
#include "app/shell/GlobalFlags.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

Splash::Splash(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<Splash> Splash::create(gfx::Rect frame)
{
    std::shared_ptr<Splash> splash(new Splash(frame));
    splash->setBackgroundColor(appColor());
    std::shared_ptr<ui::View> logo;
    if (shell::orvanePro())
        logo = OrvaneProLogo::create({ 0, 0, 300, 150 });
    else
        logo = OrvaneTesselLogo::create({ 0, 0, 300, 150 });
    splash->addSubview(logo);
    centerInSuperView(*logo);
    logo->setBackgroundColor(gfx::Color::clear());
    // The timer holds a weak reference, so a splash released early is not kept alive by it.
    std::weak_ptr<Splash> weak = splash;
    delay(1, [weak] {
        if (auto self = weak.lock())
            fadeOutAndRemove(self);
    });
    return splash;
}

}
