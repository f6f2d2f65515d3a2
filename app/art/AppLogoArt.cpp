// The product logo, the button icons and wordmarks of the editions and the companion apps' logos, with their
// registration.

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"

namespace orv {

void registerAppLogoArt(DrawingRegistry&)
{
}

}
