/*
 * Draws a segmented row of icons for choosing a layout; both switches hand their items, icon
 * function and border choice to one helper. The chosen layout lives in the caller's binding: it is
 * read when the row is built, and a tap writes it back.
 */
#include "app/galleryscreens/DetailSwitcher.h"

#include "app/galleryviews/MenuIcon.h"

#include "app/controls/PickerPlus.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/Palette.h"

#include "platform/decl/Animation.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Stack.h"

#include <algorithm>

namespace orv {

namespace {

using decl::AnyView;

AnyView switcher(const decl::Binding<GalleryViewOption>& selectedItem, const std::vector<GalleryViewOption>& items,
    SimpleButtonType (*iconOf)(GalleryViewOption), bool border)
{
    auto current = selectedItem.get();
    auto found = std::find(items.begin(), items.end(), current);
    std::optional<GalleryViewOption> selection;
    // The selection stays empty when the current layout is not among the items; `index` then
    // equals the number of items and names no slot.
    if (found != items.end())
        selection = current;
    auto index = static_cast<double>(found - items.begin());
    auto count = static_cast<double>(items.size());
    auto binding = selectedItem;

    PickerPlus<GalleryViewOption> picker(
        items, selection,
        [index, count] {
            return AnyView(decl::GeometryReader([index, count](const decl::GeometryProxy& proxy) {
                // Each item gets an equal share of the width: with three items on 300 points a
                // slot is 100, and the third, index 2, is offset by 200.
                double slot = proxy.size.width / count;
                return decl::RoundedRectangle(6)
                    .fill(galleryAppColor())
                    .padding(1)
                    .frame(slot, proxy.size.height)
                    .shadow(gfx::Color::black().withAlpha(0.1), 2, 1, 1)
                    .offset(slot * index, 0)
                    .frame(decl::FrameBounds { .maxWidth = decl::infinity, .maxHeight = decl::infinity },
                        decl::Alignment::leading);
            }));
        },
        [current, iconOf, binding](const GalleryViewOption& item) {
            AnyView icon = menuIcon(item == current ? gfx::Color::white() : appColor(), iconOf(item)).frame(30, 30);
            // The clear colour view stretches the stack beyond the 30-point icon to the space the
            // picker gives the item.
            return decl::ZStack({ decl::ColorView(gfx::Color::clear()), icon }).onTapGesture([binding, item] {
                decl::withAnimation(decl::Animation::easeInOut(0.4), [&] { binding.set(item); });
            });
        });
    picker = picker.borderWidth(1);
    // Without a border no colour is set here, and the picker's own default stands.
    if (border)
        picker = picker.borderColor(gfx::Color::white().withAlpha(0.1));
    return decl::VStack({ picker });
}

}

AnyView DetailSwitcher::body(decl::Context&) const
{
    return switcher(selectedItem, topMenuIcons, &icon, true);
}

AnyView DetailSwitcherVideo::body(decl::Context&) const
{
    return switcher(selectedItem, topMenuIcons, &videoIcon, false);
}

}
