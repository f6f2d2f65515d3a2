/*
 * Follows a lens back to its series, giving null when none is linked.
 */
#include "app/cameradata/LensObject.h"

#include "app/cameradata/LensCollection.h"

namespace orv {

std::shared_ptr<LensCollection> LensObject::lensCollection() const
{
    return std::dynamic_pointer_cast<LensCollection>(relatedObject("lensCollection"));
}

}
