/*
 * Builds the gallery's top bar and the photo/video switch that the bar embeds. Both bodies take
 * the shared `GallerySettings` from the environment, while their button handlers hold it weakly
 * and do nothing once it is gone. A tap on a side of the switch goes through `chooseSide`, which
 * writes mode and layout to the settings and then moves a local flag. The highlight and the icon
 * colours are drawn from that local flag, which is filled again from the settings whenever the
 * switch appears.
 */
#include "app/galleryscreens/GalleryTopMenu.h"

#include "app/galleryscreens/ProjectSceneButton.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/galleryviews/MenuIcon.h"

#include "app/galleryviews/GallerySettings.h"
#include "app/galleryviews/GalleryViewOption.h"

#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <string>

namespace orv {

namespace {

using decl::AnyView;

AnyView count(int value)
{
    return titleStyle(decl::Text(std::to_string(value)), MyFont::FontSize::small, gfx::Color::white());
}

/// Sets the gallery's mode and the grid layout, then slides the highlight to the side.
void chooseSide(GallerySettings& settings, const decl::State<bool>& shown, bool images)
{
    // Both settings are written before the animation block, so the highlight's flag is the one
    // change made inside it.
    settings.showImages = images;
    settings.galleryViewOption = GalleryViewOption::grid;
    decl::withAnimation([&] { shown.set(images); });
}

}

AnyView GalleryTopMenu::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    // Without settings there is nothing to read the layout from, so the bar falls back to its
    // plain ground instead of dereferencing null.
    if (!settings)
        return decl::ColorView(mainViewBack());
    std::weak_ptr<GallerySettings> weak = settings;

    std::vector<AnyView> inner { ProjectSceneButton {}, decl::Spacer() };
    // The switch and the fixed gap after it go in together; in a layout without the switch the cog
    // follows the spacer directly.
    if (showDataType(*settings->galleryViewOption)) {
        inner.push_back(AnyView(PhotoVideoButton {}).frame(140, std::nullopt));
        inner.push_back(decl::Spacer().frame(10, std::nullopt));
    }
    inner.push_back(menuIconButton(appColor(), SimpleButtonType::cogButton, [weak] {
        if (auto s = weak.lock())
            s->showGallerySettings = true;
    }));

    return decl::ZStack({ decl::ColorView(mainViewBack()),
        decl::HStack({ menuIconButton(appColor(), SimpleButtonType::home,
                           [weak] {
                               if (auto s = weak.lock())
                                   s->backToHome();
                           }),
            decl::HStack(std::move(inner)).padding(decl::edgesVertical, 2), decl::Spacer() }) });
}

AnyView PhotoVideoButton::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    // Starts on the photo side as a placeholder; `onAppear` below puts in the gallery's real mode.
    auto shown = context.state(true);
    if (!settings)
        return AnyView();
    std::weak_ptr<GallerySettings> weak = settings;

    bool small = isIphone6OrSmaller();
    double highlightWidth = small ? 40 : 50;
    // The shift equals `photoWidth`, so the highlight moves by exactly one photo side. On a small
    // phone it is 40 wide with 2 of padding: it covers 2 to 42 on the photo side and 52 to 92 on
    // the video side, which starts at 50.
    double shift = small ? 50 : 60;
    double outlineWidth = small ? 100 : 120;
    double photoWidth = small ? 50 : 60;
    double videoWidth = maxOrLarger() ? 60 : 50;
    bool images = *shown;

    AnyView highlight = decl::HStack(decl::VerticalAlignment::center, 0,
        { decl::RoundedRectangle(18)
                .fill(galleryAppColor())
                .frame(highlightWidth, 34)
                .padding(2)
                .offset(images ? 0 : shift, 0),
            decl::Spacer() });

    auto side = [&](bool photo, double width) {
        // True for the side that matches the mode: with `images` false, the video side compares
        // false with false and gets the black icon, the photo side the gray one.
        bool active = photo == images;
        AnyView icon = menuIcon(active ? gfx::Color::black() : gfx::Color::gray(),
            photo ? SimpleButtonType::images : SimpleButtonType::filmStrip)
                           .frame(30, 30);
        return decl::Button(decl::HStack({ icon }), [weak, shown, photo] {
            if (auto s = weak.lock())
                chooseSide(*s, shown, photo);
        }).frame(width, 38);
    };
    // The outline lies over the buttons, so it must refuse hits or it could take their taps.
    AnyView buttons
        = decl::HStack(decl::VerticalAlignment::center, 0, { side(true, photoWidth), side(false, videoWidth) })
              .background(gfx::Color::black().withAlpha(0.1))
              .overlay(decl::Capsule()
                           .stroke(gfx::Color::white().withAlpha(0.2), 1)
                           .frame(outlineWidth, 38)
                           .allowsHitTesting(false),
                  decl::Alignment::topLeading);
    AnyView control = decl::ZStack({ highlight, buttons }).clipShape(decl::Capsule());

    return decl::HStack(
        { count(*settings->numberImages), control, count(*settings->numberVideos).padding(decl::edgeLeading, 5) })
        .onAppear([weak, shown] {
            // Read at the moment of appearing, so a mode changed while the switch was off screen
            // is picked up.
            if (auto s = weak.lock())
                shown.set(*s->showImages);
        });
}

}
