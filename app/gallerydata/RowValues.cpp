#include "app/gallerydata/RowValues.h"

#include "app/foundation/ManagedObjectHelpers.h"
#include "app/gallerydata/SceneFolder.h"
#include "platform/core/Random.h"

namespace orv {

std::string storedOrNewID(store::Object& row)
{
    if (auto stored = row.optionalString("id"))
        return *stored;
    auto fresh = pf::newUUIDString();
    row.setValue("id", fresh);
    (void)orv::save(row); // discard: a failed save is told to the user by its store
    return fresh;
}

}
