#pragma once
// PickerPlus: a row of the owner's item views on a rounded background, with an indicator behind the selected one.

#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/Context.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Stack.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace orv {

/// A rounded rectangle filled, with its border drawn wholly inside its edge (`lineWidth` wide, so it adds nothing to
/// the size). Main thread only.
decl::AnyView fillWithStrokeBorder(double cornerRadius, gfx::Color fill, gfx::Color stroke, double lineWidth);
/// The border of a rounded rectangle, `lineWidth` wide, lying wholly inside its edge. Main thread only.
decl::AnyView roundedStrokeBorder(double cornerRadius, gfx::Color stroke, double lineWidth);
/// A shape filled, with its outline stroked centred on its edge (half of the line outside). Main thread only.
decl::AnyView fillWithStroke(decl::Shape::PathMaker shape, gfx::Color fill, gfx::Color stroke, double lineWidth);

/// The built-in indicator: a pill in the accent colour over the selected one of `count` equal slots across the width
/// offered, 32 points high, inset by `inset` on every side. Main thread only.
decl::AnyView pickerPill(size_t count, size_t selectedIndex, double cornerRadius, double inset);

/// Item views side by side without gaps (each keeps its own width; a value identifies its view) on a background of
/// radius 6 unless set, with an inner border (none unless set). Behind the item of the first value equal to
/// `selection` stands the owner's indicator, unmoved, or else the built-in pill. The picker never changes the
/// selection: items that take taps tell their owner, who builds the picker again. Look values are the view's own
/// state, kept from its first showing. Main thread only.
template <class SelectionValue> struct PickerPlus {
    std::vector<SelectionValue> sources;
    std::optional<SelectionValue> selection;
    std::function<decl::AnyView(const SelectionValue&)> itemBuilder;
    gfx::Color backgroundColor { gfx::Color::gray().withAlpha(0.09) };
    std::optional<double> cornerRadiusValue;
    std::optional<gfx::Color> borderColorValue;
    std::optional<double> borderWidthValue;
    std::optional<decl::AnyView> customIndicator;

    PickerPlus(std::vector<SelectionValue> sources, std::optional<SelectionValue> selection,
        std::function<decl::AnyView(const SelectionValue&)> itemBuilder)
        : sources(std::move(sources))
        , selection(std::move(selection))
        , itemBuilder(std::move(itemBuilder))
    {
    }
    /// The indicator builder runs once, here.
    PickerPlus(std::vector<SelectionValue> sources, std::optional<SelectionValue> selection,
        const std::function<decl::AnyView()>& indicatorBuilder,
        std::function<decl::AnyView(const SelectionValue&)> itemBuilder)
        : PickerPlus(std::move(sources), std::move(selection), std::move(itemBuilder))
    {
        customIndicator = indicatorBuilder();
    }

    PickerPlus pickerBackgroundColor(gfx::Color color) const
    {
        auto copy = *this;
        copy.backgroundColor = color;
        return copy;
    }
    PickerPlus cornerRadius(double radius) const
    {
        auto copy = *this;
        copy.cornerRadiusValue = radius;
        return copy;
    }
    PickerPlus borderColor(gfx::Color color) const
    {
        auto copy = *this;
        copy.borderColorValue = color;
        return copy;
    }
    PickerPlus borderWidth(double width) const
    {
        auto copy = *this;
        copy.borderWidthValue = width;
        return copy;
    }

    static decl::ViewId identity(const SelectionValue& value)
    {
        if constexpr (std::is_enum_v<SelectionValue>)
            return decl::ViewId(static_cast<long long>(value));
        else
            return decl::ViewId(value);
    }

    decl::AnyView body(decl::Context& context) const
    {
        auto background = context.state(backgroundColor);
        auto radius = context.state(cornerRadiusValue);
        auto border = context.state(borderColorValue);
        auto width = context.state(borderWidthValue);

        std::vector<decl::AnyView> layers;
        if (selection) {
            for (size_t i = 0; i < sources.size(); ++i) {
                if (!(sources[i] == *selection))
                    continue;
                layers.push_back(customIndicator
                        ? *customIndicator
                        : pickerPill(sources.size(), i, radius->value_or(6), width->value_or(2)));
                break;
            }
        }
        auto builder = itemBuilder;
        layers.push_back(decl::HStack(decl::VerticalAlignment::center, 0,
            { decl::ForEach(
                sources, [](const SelectionValue& value) { return identity(value); },
                [builder](const SelectionValue& value) { return builder(value); }) }));
        return decl::ZStack(decl::Alignment::center, std::move(layers))
            .background(fillWithStrokeBorder(
                radius->value_or(6), *background, border->value_or(gfx::Color::clear()), width->value_or(0)));
    }
};

}
