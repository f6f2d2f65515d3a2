/*
 * Builds the two ready-made action rows by turning labels and closures into views and passing the
 * finished list to one shared styling step. Both bodies end in that step, so height and style are
 * decided in one place and only the make-up of the list differs.
 */
#include "app/alerts/MultiButton.h"

#include "app/alerts/AlertButtonStyle.h"

#include "platform/decl/ForEach.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"

namespace orv {

namespace {

decl::AnyView styledRow(std::vector<decl::AnyView> items)
{
    // The height is set outside the style, which reads it where it is applied.
    return alertButtonStyle(
        decl::HStack(decl::VerticalAlignment::center, 0, std::move(items)).fixedSize(decl::axisVertical))
        .environment<AlertButtonHeightKey>(decl::infinity);
}

}

decl::AnyView MultiButton::body() const
{
    // A null `content` is replaced by an empty view, so the row can be built without any action.
    auto children = decl::flattened({ content ? content() : decl::AnyView() });
    std::vector<decl::AnyView> items;
    for (size_t i = 0; i < children.size(); ++i) {
        // The divider goes in before every view but the first: three actions give five items, with
        // none at the ends.
        if (i > 0)
            items.push_back(decl::Divider());
        items.push_back(children[i]);
    }
    return styledRow(std::move(items));
}

SideBySideButton::SideBySideButton(std::optional<decl::ButtonRole> roleLeft, std::optional<decl::ButtonRole> roleRight,
    std::function<void()> actionLeft, std::function<void()> actionRight,
    const std::function<decl::AnyView()>& labelLeft, const std::function<decl::AnyView()>& labelRight)
    : buttonLeft(decl::Button(labelLeft ? labelLeft() : decl::AnyView(), roleLeft, std::move(actionLeft)))
    , buttonRight(decl::Button(labelRight ? labelRight() : decl::AnyView(), roleRight, std::move(actionRight)))
{
}

SideBySideButton::SideBySideButton(std::function<void()> actionLeft, std::function<void()> actionRight,
    const std::function<decl::AnyView()>& labelLeft, const std::function<decl::AnyView()>& labelRight)
    : SideBySideButton(std::nullopt, std::nullopt, std::move(actionLeft), std::move(actionRight), labelLeft, labelRight)
{
}

decl::AnyView SideBySideButton::body() const
{
    // With no upper limit on either width, the stack shares what the divider leaves equally,
    // whatever the labels' lengths.
    decl::FrameBounds wide { .maxWidth = decl::infinity };
    return styledRow({ buttonLeft.frame(wide), decl::Divider(), buttonRight.frame(wide) });
}

}
