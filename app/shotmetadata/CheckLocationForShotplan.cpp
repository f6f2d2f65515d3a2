#include "app/shotmetadata/CheckLocationForShotplan.h"

#include "app/galleryviews/StretchyRoundedButton.h"
#include "app/ui/KeyTarget.h"

#include "app/locationpages/MapWithSunPositions.h"
#include "app/shotmetadata/GalleryExportService.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GallerySettings.h"

#include "app/foundation/DateFormats.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/StringHelpers.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/viewkit/MyFont.h"

#include "platform/decl/Animation.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Image.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "platform/core/Console.h"

namespace orv {

namespace {

using decl::AnyView;

AnyView pageText(const std::string& text, gfx::Color color = gfx::Color::white())
{
    return titleStyle(decl::Text(text), MyFont::FontSize::regular, color);
}

/// The date the shot plan takes its sun data from.
std::string planDate(const PhotoMetadata& meta)
{
    if (meta.hasSunInfo())
        return meta.prettySunDate();
    return fullDateString(meta.dateTaken()) + " (taken date)";
}

}

AnyView CheckLocationForShotplan::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    auto exporter = shotPlanExporter(context.environment());
    auto shot = context.state(meta).get();
    if (!settings)
        return decl::ColorView(mainViewBack()).ignoresSafeArea();
    // The page shows the map image the plan will print: saved again from the map once, before it is first read.
    auto mapSaved = context.state(std::make_shared<bool>(false)).get();
    if (!*mapSaved) {
        *mapSaved = true;
        // discard: false only while no map is shown; a map image not written is told by the gallery
        (void)saveCurrentMapImage(*settings);
    }

    std::weak_ptr<GallerySettings> weak = settings;
    auto edit = [weak] {
        auto s = weak.lock();
        if (!s)
            return;
        decl::withAnimation([&] {
            s->checkLocationAndDate = false;
            s->galleryViewOption = GalleryViewOption::location;
        });
    };
    auto confirm = [weak, exporter] {
        auto s = weak.lock();
        if (!s)
            return;
        decl::withAnimation([&] { s->checkLocationAndDate = false; });
        delay(exportDelaySeconds, [weak, exporter] {
            auto gallery = weak.lock();
            if (!gallery || !exporter) {
                pf::console("No export service for the shot plan");
                return;
            }
            // The export works on the gallery's current shot as it is when the export runs.
            exporter();
        });
    };

    AnyView text = pageText(message).frame(decl::FrameBounds { .maxWidth = 300 });
    AnyView editButton = StretchyRoundedButton { .title = uppercased("Edit Metadata"), .tap = edit };

    AnyView content;
    // Without a shot there is nothing to confirm, but the way out stays.
    auto map = shot ? shot->theMapImage() : std::nullopt;
    // On the desktop Escape takes the way out; Return does too where it is the one button, and is left to the user's
    // click where the plan may also be confirmed.
    auto keys = [edit, single = !map](std::string_view chord) {
        if (chord != "Escape" && !(single && (chord == "Return" || chord == "Keypad Enter")))
            return false;
        edit();
        return true;
    };
    if (map) {
        AnyView left = decl::VStack({ decl::Image(*map).resizable().frame(250, 250),
            pageText("Proposed Shoot Date", gfx::Color::gray()), pageText(planDate(*shot)) });
        AnyView right = decl::VStack({ text, editButton.padding(10),
            AnyView(StretchyRoundedButton { .title = uppercased("CONFIRM METATDATA"), .tap = confirm }).padding(10) });
        content = decl::HStack({ left, decl::Spacer().frame(50, std::nullopt), right });
    } else {
        content = decl::VStack({ text, editButton.padding(20) });
    }

    return decl::HStack({ decl::Spacer(), decl::VStack({ decl::Spacer(), content, decl::Spacer() }), decl::Spacer() })
        .background(decl::ColorView(mainViewBack()).ignoresSafeArea())
        .background(keyTarget(std::move(keys)));
}

}
