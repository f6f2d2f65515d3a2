// Row identities and the closing step of the browser's sheets.

#include "app/galleryviews/BrowserLook.h"

#include "app/foundation/Dispatch.h"

#include "platform/decl/Animation.h"
#include "platform/store/Object.h"

#include <cstdint>

namespace orv {

decl::ViewId rowId(const store::Object& object)
{
    // The address is unique only while the object lives; a later object may be given the same one,
    // so the identity must not be kept beyond the row.
    return decl::ViewId(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&object)));
}

void closeSheetLater(const std::shared_ptr<GallerySettings>& settings, decl::Announced<bool> GallerySettings::*flag)
{
    // Held weakly, so the wait does not prolong the life of the settings; if they are gone by
    // then, nothing happens.
    std::weak_ptr<GallerySettings> weak = settings;
    delay(sheetCloseDelaySeconds, [weak, flag] {
        if (auto strong = weak.lock())
            decl::withAnimation([&] { ((*strong).*flag) = false; });
    });
}

}
