#pragma once
// EditMetaDataView: the tabbed full-screen editor of one shot: its shot information, or its shoot location page.

#include "app/galleryviews/GallerySettings.h"

#include "platform/decl/AnyView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {

class PhotoMetadata;

/// A top bar (back, the "SHOT INFORMATION" / "SHOOT LOCATION" switch, "EXPORT") over the section of the chosen tab.
/// The shot-information section edits the description and notes in place (written into the shot as typed) and the
/// shot size (written and saved with each tap); back takes the keyboard away and saves the shot. Each time the page
/// comes on screen it takes the shot size from the shot and, when the gallery asks for the map, opens on the
/// location tab. Takes the gallery's `GallerySettings` from the environment. Main thread only.
struct EditMetaDataView {
    /// The tabs, in the order of the switch.
    enum class ViewType { metaData = 0, location = 1 };
    static const std::vector<ViewType>& allViewTypes();
    static std::string title(ViewType);
    /// The section under the bar; its raw values match the tabs'.
    using MetadDataOptions = GallerySettings::MetadDataOptions;

    /// Makes the shoot location page of a shot for the location tab; without one the tab shows the bare page.
    using LocationPage = std::function<decl::AnyView(const std::shared_ptr<PhotoMetadata>&)>;

    int viewType { 0 };
    std::shared_ptr<PhotoMetadata> meta;
    int selected { 0 };
    bool mapSaved { false };
    MetadDataOptions option { MetadDataOptions::meta };
    LocationPage locationPage;

    decl::AnyView body(decl::Context&) const;
};

}
