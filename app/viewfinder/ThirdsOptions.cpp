/*
 * Builds the screen on which a framing guide is chosen: a bar with a caption and a close cross,
 * and below it one row of live previews for each grouping. options, title and groups are fixed
 * tables that body walks in order, so their order is the order on the screen. body reads the
 * current kind to mark its preview and to decide whether the remove button appears. Choosing or
 * removing a guide stores the new kind first and then runs the closing action.
 */
#include "app/viewfinder/ThirdsOptions.h"

#include "app/viewfinder/ThirdsView.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/shell/TextFaces.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/Palette.h"

#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/decl/ViewRepresentable.h"
#include "platform/ui/ViewController.h"

namespace orv {

namespace {

// Shared by the header and the coloured strip behind it, which have to stay equally high to line
// up; it is also the side of the box around the close cross.
constexpr double menuBarHeight = 40;
const gfx::Color barColor = gfx::Color::fromHex(0x1b1b1d);
const gfx::Color contentColor = gfx::Color::fromHex(0x111113);

gfx::Font textFont(double size)
{
    // A font that can't be found by name gives way to the system font of the same size, so text is
    // drawn either way.
    return gfx::Font::named(shell::fontName, size).value_or(gfx::Font::systemFont(size));
}

decl::AnyView caption(const std::string& text)
{
    return decl::Text(text).font(textFont(14)).foregroundColor(gfx::Color::gray());
}

/// Dismisses, animated, the top-most screen reached from the key window's root; nothing when none is presented.
void dismissTopMost()
{
    if (auto top = getTopMostViewController())
        top->dismiss(true);
}

// The cross fills a 20-point box, and the second frame centres that box in a square as high as the
// bar.
decl::AnyView closeCross(std::function<void()> close)
{
    // The button has no size of its own; a plain holder takes the box the layout gives and the button fills it.
    return decl::ViewRepresentable::of<ui::View>([close] {
        auto holder = ui::View::create(gfx::Rect(0, 0, 20, 20));
        auto button = SimpleMenuButton::create(holder->bounds(), SimpleButtonType::cross, close);
        button->setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
        holder->addSubview(button);
        return holder;
    })
        .frame(20, 20)
        .frame(menuBarHeight, menuBarHeight);
}

}

const std::vector<ThirdsOptions::ThirdsGrouping>& ThirdsOptions::options()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<ThirdsGrouping> all { ThirdsGrouping::snail, ThirdsGrouping::squares,
        ThirdsGrouping::thirds };
    return all;
}

std::string ThirdsOptions::title(ThirdsGrouping grouping)
{
    switch (grouping) {
    case ThirdsGrouping::snail:
        return "Golden Ratio";
    case ThirdsGrouping::squares:
        return "Golden Ratio (simple)";
    case ThirdsGrouping::thirds:
        return "Rule of thirds";
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, which
    // lets a compiler warn when a new grouping is left out.
    return {};
}

// Gives the kinds of one row from left to right. ThirdsType::none is in no group, so it gets no
// preview and is reached by removing the guide or tapping the current one.
std::vector<ThirdsType> ThirdsOptions::groups(ThirdsGrouping grouping)
{
    switch (grouping) {
    case ThirdsGrouping::snail:
        return { ThirdsType::golden, ThirdsType::goldenUpsideDown, ThirdsType::goldenFlipped,
            ThirdsType::goldenMirrored };
    case ThirdsGrouping::squares:
        return { ThirdsType::squares, ThirdsType::squaresUpsideDown, ThirdsType::squaresFlipped,
            ThirdsType::squaresMirrored };
    case ThirdsGrouping::thirds:
        return { ThirdsType::thirds, ThirdsType::thirdsDotted };
    }
    return {};
}

decl::AnyView ThirdsSlug(ThirdsType thirdsType, gfx::Color color)
{
    // The first closure makes the view with an empty frame, leaving its size to the layout; the
    // second brings it to the given kind and colour.
    return decl::ViewRepresentable::of<ThirdsView>([] { return ThirdsView::create(gfx::Rect {}); },
        [thirdsType, color](ThirdsView& view, const decl::EnvironmentValues&) {
            // The kind rebuilds the guide at once; the colour shows from the view's next layout pass.
            view.setThirdsType(thirdsType);
            view.setColor(color);
            view.setNeedsLayout();
        });
}

decl::AnyView ThirdsOptions::body(decl::Context&) const
{
    using namespace decl;
    // An empty `close` falls back to dismissing the top-most screen. The handlers below capture
    // this function by value, so they don't depend on the ThirdsOptions value outliving the call.
    std::function<void()> closing = close ? close : std::function<void()>(dismissTopMost);
    ThirdsType current = thirdsOverlayType();

    // The leading spacer pushes the buttons to the right end. The caption is a separate layer of
    // the ZStack, so it stays centred whether or not the remove button is there.
    std::vector<AnyView> barButtons { Spacer() };
    if (current != ThirdsType::none) {
        barButtons.push_back(Button(Text("REMOVE EXISTING")
                                        .font(textFont(14))
                                        .foregroundColor(appColor())
                                        .frame(200, 30)
                                        .background(Capsule().stroke(appColor(), 1)),
            [closing] {
                setThirdsOverlayType(ThirdsType::none);
                closing();
            }));
    }
    barButtons.push_back(closeCross(closing));
    AnyView header = ZStack({ caption("FRAMING GUIDES"), HStack(std::move(barButtons)) });

    std::vector<AnyView> rows;
    for (auto grouping : options()) {
        std::vector<AnyView> previews;
        for (auto kind : groups(grouping)) {
            gfx::Color color = kind == current ? hilightBlue() : appColor();
            // 128 by 80 where the screen has room; narrower on a small phone, so the rows stay on the screen.
            previews.push_back(ThirdsSlug(kind, color)
                                   .frame({ .idealWidth = 128, .maxWidth = 128, .minHeight = 80, .maxHeight = 80 })
                                   .onTapGesture([kind, closing] {
                                       // The kind in force is read again at the tap rather than
                                       // taken from `current`, which dates from when the body was
                                       // built. With thirdsDotted in force, a tap on it stores
                                       // none, while a tap on golden stores golden; both close the
                                       // screen.
                                       setThirdsOverlayType(thirdsOverlayType() == kind ? ThirdsType::none : kind);
                                       closing();
                                   }));
        }
        // Takes up the spare width, so a row of two previews starts at the left just as a row of
        // four does.
        previews.push_back(Spacer());
        // The fixed caption width makes the previews begin at the same place in each row, however
        // long the title is.
        rows.push_back(HStack(VerticalAlignment::center, 20,
            { caption(title(grouping)).frame(150, std::nullopt), HStack(std::move(previews)) }));
    }
    // Takes the height left over, which keeps the rows at the top.
    rows.push_back(Spacer());
    AnyView mainBody = VStack(HorizontalAlignment::center, std::nullopt, std::move(rows));

    // The bar across the top and the content below it, on a two-tone ground that reaches the screen's edges.
    return ZStack({
        VStack(HorizontalAlignment::center, 0,
            { ColorView(barColor).frame(std::nullopt, menuBarHeight), ColorView(contentColor) })
            .ignoresSafeArea(),
        VStack(HorizontalAlignment::center, 0, { header.frame(std::nullopt, menuBarHeight), mainBody }),
    });
}

}
