/*
 * Draws the alert card from sizes it measures itself. The whole area, the content and the actions
 * each report their size into view state, and the next pass derives the card's width limits and
 * the content's height from them. The card joins the tree only once the view has appeared, so that
 * its transition has an insertion to animate. A tap on an action lowers the presenter's flag, and
 * removing the alert is up to whoever watches that flag.
 */
#include "app/alerts/CustomAlert.h"

#include "app/alerts/AlertButtonStyle.h"
#include "app/alerts/AlertHelpers.h"
#include "app/alerts/SimultaneousTap.h"

#include "platform/decl/Animation.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <algorithm>

namespace orv {

namespace {

constexpr double outerPadding = 30;
constexpr double widthFloor = 270;
constexpr double cardCornerRadius = 13.3333;

gfx::Color primary(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? gfx::Color::white() : gfx::Color::black();
}

}

// The content's width, capped by the room between the paddings: in a 390-point view, content of
// 500 gives 330 and content of 200 gives 200. Before anything is measured the difference is -60,
// which the outer `max` lifts to 0.
double CustomAlert::minWidth(gfx::Size viewSize, gfx::Size contentSize)
{
    return std::max(std::min(viewSize.width - 2 * outerPadding, contentSize.width), 0.0);
}

// The same cap with a floor, so it is never below `minWidth`: content of 200 gives 270, and so do
// unmeasured sizes.
double CustomAlert::maxWidth(gfx::Size viewSize, gfx::Size contentSize)
{
    return std::max(std::min(viewSize.width - 2 * outerPadding, contentSize.width), widthFloor);
}

// The actions take their height first and the content gets what is left. With a view 800 high and
// actions of 100 the room is 640: content of 900 is cut to 640 and scrolls, content of 300 keeps
// its 300.
double CustomAlert::height(gfx::Size viewSize, gfx::Size contentSize, gfx::Size actionsSize)
{
    return std::max(std::min(viewSize.height - 2 * outerPadding - actionsSize.height, contentSize.height), 0.0);
}

decl::AnyView alertContentLayout(const std::vector<decl::AnyView>& children, const decl::Binding<bool>& isPresented)
{
    std::vector<decl::AnyView> rows;
    auto binding = isPresented;
    for (size_t i = 0; i < children.size(); ++i) {
        const decl::AnyView& child = children[i];
        // An action's own id keeps its row's identity when the order changes; without one the
        // position serves, which shifts when an action is put in before it.
        decl::ViewId id = child.explicitId() ? *child.explicitId() : decl::ViewId(int(i));
        rows.push_back(decl::VStack(decl::HorizontalAlignment::center, 0,
            { decl::Divider().opacity(0.5), simultaneousTap(child, [binding] {
                 binding.set(false);
             }) }).id(id));
    }
    return decl::VStack(decl::HorizontalAlignment::center, 0, std::move(rows));
}

decl::AnyView CustomAlert::body(decl::Context& context) const
{
    // The sizes start at zero, so the first pass gives the content area no height; the
    // measurements then bring it to its real one.
    auto viewSize = context.state(gfx::Size {});
    auto contentSize = context.state(gfx::Size {});
    auto actionsSize = context.state(gfx::Size {});
    auto fitInScreen = context.state(false);
    auto isShowing = context.state(false);
    ColorScheme scheme = context.environment<ColorSchemeKey>();

    double contentHeight = height(*viewSize, *contentSize, *actionsSize);

    std::vector<decl::AnyView> block;
    if (title)
        block.push_back(decl::Text(*title).font(headlineFont()).multilineTextAlignment(gfx::TextAlignment::center));
    block.push_back((content ? content() : decl::AnyView())
                        .font(footnoteFont())
                        .multilineTextAlignment(gfx::TextAlignment::center));
    // The scroll view below is disabled when the content fits. Setting the enabled key here,
    // inside it, keeps controls in the content usable all the same.
    decl::AnyView contentBlock = captureSize(decl::VStack(decl::HorizontalAlignment::center, 4, std::move(block))
                                                 .foregroundColor(primary(scheme))
                                                 .padding(decl::edgesHorizontal, 8)
                                                 .padding(decl::edgesVertical, 20)
                                                 .frame(decl::FrameBounds { .maxWidth = decl::infinity }),
        contentSize.binding())
                                     .environment<decl::IsEnabledKey>(true);

    bool fits = *fitInScreen;
    gfx::Size measured = *contentSize;
    // Compares the content's measured height with the height the area really got. Content of 300
    // in an area of 300 fits and scrolling goes off; content of 900 in 640 does not and scrolling
    // stays on.
    decl::AnyView contentArea = decl::GeometryReader([=](const decl::GeometryProxy& proxy) {
        double areaHeight = proxy.size.height;
        std::function<void(const gfx::Size&)> refit
            = [fitInScreen, areaHeight](const gfx::Size& size) { fitInScreen.set(size.height <= areaHeight); };
        return onUpdate(decl::ScrollView(contentBlock, decl::axisVertical, true).frame(std::nullopt, contentHeight),
            measured, refit)
            .disabled(fits);
    }).frame(std::nullopt, contentHeight);

    // Flattened first, so that a group of two buttons becomes two rows, each with its separator
    // and closing tap. The measured height includes the separators.
    decl::AnyView actionsBlock = captureSize(
        alertButtonStyle(alertContentLayout(decl::flattened({ actions ? actions() : decl::AnyView() }), isPresented)),
        actionsSize.binding());

    // The padding comes after background and corners, so it is a clear margin around the card: the
    // same 30 points per side that the width and height functions subtract.
    decl::AnyView card = decl::VStack(decl::HorizontalAlignment::center, 0, { contentArea, actionsBlock })
                             .frame(decl::FrameBounds {
                                 .minWidth = minWidth(*viewSize, measured), .maxWidth = maxWidth(*viewSize, measured) })
                             .background(BlurView { ui::BlurStyle::dark })
                             .cornerRadius(cardCornerRadius)
                             .padding(outerPadding)
                             .transition(decl::Transition::fade().combined(decl::Transition::scaled(1.1)))
                             .animation(decl::Animation::defaultAnimation(), isPresented.get());

    // Equal spacers above and below centre the card, and they stay in place while it is still
    // absent.
    std::vector<decl::AnyView> column { decl::Spacer(0) };
    if (*isShowing)
        column.push_back(card);
    column.push_back(decl::Spacer(0));

    return captureSize(decl::ZStack(decl::Alignment::center,
                           { decl::ColorView(gfx::Color::black().withAlpha(0.2)).ignoresSafeArea(),
                               decl::VStack(decl::HorizontalAlignment::center, 0, std::move(column)) }),
        viewSize.binding())
        .onAppear([isShowing] { decl::withAnimation([isShowing] { isShowing.set(true); }); });
}

}
