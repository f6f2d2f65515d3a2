/*
 * Turns each gallery layout into what the menus need for it: an icon for photos or videos,
 * behaviour flags and a help text. The layout itself is kept as a raw number in a synced setting
 * and comes back through the checked conversion, so a bad stored number cannot become an enum
 * value. The last functions derive the width of the side columns from the active window's safe
 * area.
 */
#include "app/galleryviews/GalleryViewOption.h"

#include "app/shell/GlobalSettingsiCloud.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace orv {

std::optional<GalleryViewOption> galleryViewOption::fromRawValue(std::int64_t raw)
{
    // The check comes before the cast because operator<< indexes a seven-entry table with the raw
    // value: 6 is the last layout, 7 would read past the end. A layout added to the enum needs
    // this bound raised too.
    if (raw < 0 || raw > 6)
        return std::nullopt;
    return static_cast<GalleryViewOption>(raw);
}

SimpleButtonType icon(GalleryViewOption option)
{
    switch (option) {
    case GalleryViewOption::detail:
        return SimpleButtonType::galleryButton;
    case GalleryViewOption::grid:
        return SimpleButtonType::grid;
    case GalleryViewOption::map:
        return SimpleButtonType::mapView;
    case GalleryViewOption::metaData:
        return SimpleButtonType::editImageMetadata;
    case GalleryViewOption::location:
        return SimpleButtonType::editLocationMetadata;
    // These two have no icon of their own and fall out of the switch to the general image icon.
    case GalleryViewOption::medium:
    case GalleryViewOption::all:
        break;
    }
    return SimpleButtonType::imageIcon;
}

SimpleButtonType videoIcon(GalleryViewOption option)
{
    switch (option) {
    case GalleryViewOption::detail:
        return SimpleButtonType::filmStrip;
    case GalleryViewOption::metaData:
        return SimpleButtonType::editImageMetadata;
    default:
        return SimpleButtonType::imageIcon;
    }
}

bool pages(GalleryViewOption option)
{
    return option == GalleryViewOption::detail || option == GalleryViewOption::metaData;
}

bool single(GalleryViewOption option)
{
    // Location shows one shot but does not page, so every paging layout is single, yet not the
    // reverse.
    return pages(option) || option == GalleryViewOption::location;
}

bool showDataType(GalleryViewOption option)
{
    return option == GalleryViewOption::grid;
}

std::string helpDescription(GalleryViewOption option)
{
    switch (option) {
    case GalleryViewOption::detail:
        return "Single Image / Single Video View";
    case GalleryViewOption::grid:
    case GalleryViewOption::medium:
        return "Multi-Image / Multi Video View";
    case GalleryViewOption::map:
        return "Map View - Images & Videos shown by location";
    case GalleryViewOption::metaData:
        return "Shot Metadata - details and notes for export";
    case GalleryViewOption::location:
        return "Location Metadata - define location and proposed shoot date prior to exporting a Shot Plan";
    case GalleryViewOption::all:
        return "Browse all images / videos";
    }
    // Reached only by a value outside the enum, since each layout returns above.
    return {};
}

std::ostream& operator<<(std::ostream& out, GalleryViewOption option)
{
    // The names must stay in raw-value order, as the value is the index.
    static constexpr const char* names[] = { "detail", "grid", "map", "metaData", "location", "medium", "all" };
    return out << names[rawValue(option)];
}

GalleryViewOption gridLayout()
{
    // A stored 1 gives grid; a stored 9 gives no layout and falls back to detail.
    return galleryViewOption::fromRawValue(shell::GlobalSettingsiCloud::savedGridLayout().get())
        .value_or(GalleryViewOption::detail);
}

void setGridLayout(GalleryViewOption option)
{
    shell::GlobalSettingsiCloud::savedGridLayout().set(rawValue(option));
}

std::optional<gfx::EdgeInsets> safeAreaSwiftUI()
{
    auto& application = ui::Application::shared();
    if (application.state() != ui::ApplicationState::active || !application.window())
        return std::nullopt;
    return application.window()->safeAreaInsets();
}

double rightHandFor(std::optional<gfx::EdgeInsets> insets)
{
    constexpr double minimum = 59;
    if (!insets)
        return minimum;
    // A right inset of 62 stays 62, while 0 is raised to 59.
    return std::max(insets->right, minimum);
}

double rightHand()
{
    return rightHandFor(safeAreaSwiftUI());
}

double leftHand()
{
    return rightHand();
}

}
