/*
 * Both functions answer empty bounds before rendering, then let the view draw itself, differing in
 * the scale they use.
 */
#include "app/viewkit/ViewSnapshots.h"

#include "platform/core/DeviceProfile.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace orv {

gfx::Image imageFromView(ui::View& view)
{
    if (view.bounds().isEmpty())
        return gfx::Image();
    return view.renderImage(1);
}

gfx::Image imageFromRetinaView(ui::View& view)
{
    if (view.bounds().isEmpty())
        return gfx::Image();
    // Outside a window, the device profile's scale stands in.
    double scale = view.window() ? view.window()->scale() : pf::currentDeviceProfile().scale;
    return view.renderImage(scale > 0 ? scale : 1).withScale(1);
}

}
