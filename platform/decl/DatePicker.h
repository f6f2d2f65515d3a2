#pragma once
// DatePicker: a month's calendar choosing a day, bound to a date that lives elsewhere.

#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"

#include "platform/core/Date.h"
#include "platform/graphics/Color.h"

#include <optional>
#include <string>

namespace decl {

/// The colour of the chosen day and of the calendar's arrows; none means the buttons' accent colour.
struct AccentColorKey {
    using Value = std::optional<gfx::Color>;
    static Value defaultValue() { return std::nullopt; }
};

/// A calendar of one month in the user's calendar, locale and time zone: the month and year with arrows to the
/// months before and after, the weekdays from the locale's first one, and the month's days in weeks, the bound date's
/// day ringed in the accent colour and today's day written in it. Moving between months changes nothing; a tap on a
/// day writes that day, at the bound date's time of day, through the binding, once. The label, when not empty,
/// stands above the calendar. About 320 × 330 points. Main thread only.
class DatePicker : public AnyView {
public:
    DatePicker(std::string label, Binding<pf::Date> selection);
};

}
