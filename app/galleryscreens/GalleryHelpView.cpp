/*
 * Builds the help page as one scrolling column of rows, with the close button on a layer of its
 * own. The layout rows are generated from `galleryViewOption::allCases`, so a layout added there
 * gets its row from `icon` and `helpDescription`, while the rows after them are written out by
 * hand. The rows and the closing tips share one caption helper, which keeps their text alike.
 */
#include "app/galleryscreens/GalleryHelpView.h"

#include "app/controls/IconView.h"
#include "app/galleryscreens/GalleryTopMenu.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/galleryviews/GalleryViewOption.h"
#include "app/galleryviews/RotatingCloseButton.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

namespace {

decl::AnyView caption(const std::string& text)
{
    return titleStyle(decl::Text(text), MyFont::FontSize::regular, gfx::Color::white());
}

}

decl::AnyView GalleryHelpView::HelpPoint::body(decl::Context& context) const
{
    // Both values become the row's own state, seeded from the fields, so a row that keeps its id
    // keeps the icon and text it first showed.
    auto icon = context.state(this->icon);
    auto description = context.state(this->description);
    return decl::HStack({ decl::AnyView(IconView { appColor(), *icon }).frame(30, 30).padding(10),
        caption(*description), decl::Spacer() });
}

decl::AnyView GalleryHelpView::body(decl::Context&) const
{
    std::vector<decl::AnyView> rows;
    for (auto option : galleryViewOption::allCases) {
        rows.push_back(
            decl::AnyView(HelpPoint { icon(option), helpDescription(option) }).id(decl::ViewId(rawValue(option))));
        if (option == GalleryViewOption::map)
            rows.push_back(decl::Divider());
    }
    rows.push_back(HelpPoint { SimpleButtonType::sort, "Sort Order - by Shot Number, User Order or Date" });
    rows.push_back(HelpPoint { SimpleButtonType::allImages, "All Images & Videos View - in total or by Project" });
    rows.push_back(decl::Divider());
    // The gallery's own toggle, which takes its state from the environment; it takes no touches here.
    decl::AnyView toggle = PhotoVideoButton {};
    // The toggle is held to 120 points and clipped there, which leaves the rest of the row to the
    // caption; its height is left free.
    rows.push_back(decl::HStack({ toggle.frame(120, std::nullopt).clipped().allowsHitTesting(false),
                                    caption("Toggle between Images and Videos"), decl::Spacer() })
                       .padding(decl::edgesVertical, 10));
    rows.push_back(caption("Press, hold, then drag thumbnails to reorder videos or create shot sequences of images.\n"
                           "Export single images in three increasing levels of detail.\n"
                           "Select multiple images then move to other folders; export singularly; create sequences "
                           "in Shot-lists or Storyboards.")
                       .padding(decl::edgesVertical, 20));

    // The layers run from back to front: backdrop, close button, rows. The rows lie over the
    // button, so their column starts with a clear 30-point strip that keeps the scrolling part
    // lower down and lets touches through to the button beneath.
    return decl::ZStack({ decl::ColorView(mainViewBack()).ignoresSafeArea(),
        decl::VStack(
            { decl::HStack({ decl::Spacer(), decl::AnyView(RotatingCloseButton {}).padding(decl::edgeTop, 10) }),
                decl::Spacer() }),
        decl::VStack(decl::HorizontalAlignment::center, 10,
            { decl::ColorView(gfx::Color::clear()).frame(std::nullopt, 30).allowsHitTesting(false),
                decl::ScrollView(decl::VStack(decl::HorizontalAlignment::center, 5, std::move(rows))) }) });
}

}
