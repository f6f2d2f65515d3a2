#include "app/gallerydata/RowValues.h"

#include "app/foundation/ManagedObjectHelpers.h"
#include "app/gallerydata/SceneFolder.h"

namespace orv {

std::string storedOrNewID(store::Object& row)
{
    if (auto stored = row.optionalString("id"))
        return *stored;
    auto fresh = newUUIDString();
    row.setValue("id", fresh);
    (void)orv::save(row);
    return fresh;
}

}
