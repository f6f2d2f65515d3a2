// The labelled text and segmented rows of the editors.

#include "app/galleryscreens/SegmentView.h"
#include "app/galleryscreens/TextInputSegment.h"

#include "app/controls/SegmentedPicker.h"
#include "app/controls/TextFieldClearButton.h"
#include "app/viewkit/MyFont.h"

#include "platform/decl/Controls.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

namespace {

using decl::AnyView;

constexpr double rowHeight = 60;
constexpr double labelGap = 50;

// Label column and gap have fixed widths and the last spacer takes up the slack, so rows given the
// same `leftWidth` line up their controls whatever the length of their labels.
AnyView labelledRow(AnyView label, double leftWidth, AnyView control)
{
    // A label longer than its column shrinks to fit rather than leaving it.
    label = label.lineLimit(1).minimumScaleFactor(0.5);
    return decl::HStack({ label.frame(leftWidth, 30, decl::Alignment::trailing),
                            decl::Spacer().frame(labelGap, std::nullopt), control, decl::Spacer() })
        .frame(std::nullopt, rowHeight);
}

}

AnyView TextInputSegment::body(decl::Context& context) const
{
    // The title only seeds the state, so the label keeps its first text while the row lives.
    auto label = context.state(title);
    AnyView text = titleStyle(decl::Text(*label), MyFont::FontSize::title, gfx::Color::white(), true, courier);
    // The text field and its clear button share the caller's binding, so typing and clearing both
    // change the caller's string directly.
    AnyView field = TextFieldClearButton { textToEdit }
                        .body(decl::TextField(*label, textToEdit))
                        .padding(10)
                        .frame(decl::FrameBounds { .minWidth = 300, .maxWidth = 600 })
                        .background(gfx::Color::black().withAlpha(0.2))
                        .cornerRadius(5);
    return labelledRow(
        text, leftWidth, titleStyle(field, MyFont::FontSize::regular, gfx::Color::gray(), false, courier));
}

AnyView SegmentView::body(decl::Context& context) const
{
    // `todIndex` is just the starting choice: the picker then moves this local index, and the
    // caller learns of a change through `completion` alone.
    auto index = context.state(todIndex);
    auto label = context.state(title);
    auto report = context.state(completion);
    AnyView text = titleStyle(decl::Text(*label), MyFont::FontSize::title, gfx::Color::gray(), true, true);
    AnyView picker = AnyView(
        SegmentedPicker {
            .items = titles, .selection = index.binding(), .courier = true, .customChange = [index, report] {
                // A row may be made without a completion, hence the test. The index is read from
                // the state at the time of the call, not captured when the row was built.
                if (*report)
                    (*report)(*index);
            } }).frame(decl::FrameBounds { .maxWidth = maxWidth });
    return labelledRow(text, leftWidth, picker);
}

}
