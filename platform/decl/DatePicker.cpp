// The graphical date picker: a month grid of day buttons over the user's calendar.

#include "platform/decl/DatePicker.h"

#include "platform/decl/Button.h"
#include "platform/decl/Context.h"
#include "platform/decl/Environment.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "platform/core/Calendar.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Environment.h"

#include <utility>

namespace decl {

namespace {

// Day cells, arrows and weekday columns share this width, which keeps the columns aligned: seven
// of them make 308.
constexpr double cellSize = 44;

/// The month shown: its year and month (1 to 12) in the user's calendar.
struct ShownMonth {
    int year { 0 };
    int month { 0 };
    bool operator==(const ShownMonth&) const = default;
};

// Gives full month names for true and abbreviated weekday names for false. On failure the list is
// empty, so callers must check its size before indexing.
std::vector<std::string> symbols(bool months)
{
    auto formatter = pf::DateFormatter::create("d", pf::currentLocaleId(), pf::TimeZone::current());
    if (formatter.isError())
        return {};
    return months ? formatter.value()->monthSymbols(pf::SymbolWidth::wide)
                  : formatter.value()->weekdaySymbols(pf::SymbolWidth::abbreviated);
}

// Keeps only the label and the binding; the month being browsed lives in the element's state, so
// it survives the making of a new picker.
struct MonthCalendar {
    std::string label;
    Binding<pf::Date> selection;

    AnyView body(Context& context) const
    {
        auto calendar = pf::Calendar::current();
        auto chosen = calendar.components(selection.get());
        // The initial value counts only on first mount: the picker opens on the selection's month,
        // and a later change of the selection does not move the month shown.
        auto shown = context.state(ShownMonth { chosen.year, chosen.month });
        gfx::Color accent = context.environment().get<AccentColorKey>().value_or(accentColor());
        auto monthNames = symbols(true);
        auto weekdayNames = symbols(false);

        auto step = [shown, calendar](int months) {
            // Starts from day 1, which every month has, so adding months cannot run into a missing
            // day as 31 January plus one month would. Noon keeps clear of clock changes around
            // midnight.
            auto first = calendar.date(shown->year, shown->month, 1, 12, 0, 0);
            // The calendar carries the year: one step on from December 2024 gives January 2025.
            auto moved = calendar.components(calendar.adding(first, pf::CalendarUnit::month, months));
            shown.set({ moved.year, moved.month });
        };
        // Month 3 reads index 2. When the names could not be loaded the number stands in, as in "3
        // 2025".
        std::string title = (shown->month >= 1 && shown->month <= static_cast<int>(monthNames.size())
                                    ? monthNames[static_cast<size_t>(shown->month - 1)]
                                    : std::to_string(shown->month))
            + " " + std::to_string(shown->year);
        auto arrow = [accent](const char* glyph, std::function<void()> action) {
            return Button(
                Text(glyph).font(gfx::Font::boldSystemFont(22)).foregroundColor(accent).frame(cellSize, cellSize),
                std::move(action));
        };
        AnyView header = HStack({
            Text(title)
                .font(gfx::Font::boldSystemFont(17))
                .foregroundColor(gfx::Color::white())
                .lineLimit(1)
                .fixedSize(),
            Spacer(),
            arrow("‹", [step] { step(-1); }),
            arrow("›", [step] { step(1); }),
        });

        int firstWeekday = calendar.firstWeekday();
        std::vector<AnyView> weekdays;
        for (int i = 0; i < 7; ++i) {
            // Rotates the names to the calendar's first weekday, which counts from 1. With 2, i =
            // 0 reads index 1 and i = 6 wraps to index 0.
            size_t index = static_cast<size_t>((firstWeekday - 1 + i) % 7);
            // A missing name leaves a blank cell, so there are still seven columns.
            std::string name = index < weekdayNames.size() ? weekdayNames[index] : "";
            weekdays.push_back(
                Text(name).font(gfx::Font::systemFont(13)).foregroundColor(gfx::Color::gray()).frame(cellSize, 20));
        }

        auto firstOfMonth = calendar.date(shown->year, shown->month, 1, 12, 0, 0);
        // Number of blank cells before day 1. Adding 7 keeps the remainder from going negative:
        // weekday 1 with first weekday 2 gives (1 - 2 + 7) % 7 = 6.
        int lead = (calendar.components(firstOfMonth).weekday - firstWeekday + 7) % 7;
        int days = calendar.daysInMonth(firstOfMonth);
        auto today = calendar.components(pf::Date::now());
        auto binding = selection;
        std::vector<AnyView> weeks;
        std::vector<AnyView> week;
        for (int i = 0; i < lead; ++i)
            week.push_back(Spacer().frame(cellSize, cellSize));
        for (int day = 1; day <= days; ++day) {
            // Year and month are compared too, so browsing to another month does not mark the same
            // day number there.
            bool isChosen = chosen.year == shown->year && chosen.month == shown->month && chosen.day == day;
            bool isToday = today.year == shown->year && today.month == shown->month && today.day == day;
            // The chosen day is tested first: when it is also today, it is white on the accent
            // circle, not accent on accent.
            gfx::Color colour = isChosen ? gfx::Color::white() : isToday ? accent : gfx::Color::white();
            AnyView number = Text(std::to_string(day))
                                 .font(isChosen || isToday ? gfx::Font::boldSystemFont(18) : gfx::Font::systemFont(18))
                                 .foregroundColor(colour)
                                 .frame(cellSize, cellSize);
            if (isChosen)
                number = number.background(Circle().fill(accent).frame(38, 38));
            // Copied by value, so a button picks from the month it was drawn for.
            ShownMonth month = *shown;
            week.push_back(Button(number, [binding, calendar, month, day] {
                // Read at the tap, not when the body ran, so the latest time of day is carried
                // over: with 14:30:05 selected, tapping 20 gives the 20th at 14:30:05.
                auto current = binding.get();
                auto time = calendar.components(current);
                auto picked = calendar.date(month.year, month.month, day, time.hour, time.minute, time.second);
                if (picked != current)
                    binding.set(picked);
            }).id(ViewId(static_cast<std::uint64_t>(day))));
            if (week.size() == 7) {
                weeks.push_back(HStack(VerticalAlignment::center, 0, std::move(week)));
                // The vector was moved from, so it must be cleared before the next week is
                // collected.
                week.clear();
            }
        }
        // Fills the last row to seven cells; a shorter row would be centred by the stack below and
        // slip out of its columns. With 6 leading blanks and 30 days, the sixth row holds one day
        // and gets 6 blanks.
        if (!week.empty()) {
            while (week.size() < 7)
                week.push_back(Spacer().frame(cellSize, cellSize));
            weeks.push_back(HStack(VerticalAlignment::center, 0, std::move(week)));
        }

        std::vector<AnyView> rows;
        if (!label.empty())
            rows.push_back(Text(label).foregroundColor(gfx::Color::white()));
        rows.push_back(header);
        rows.push_back(HStack(VerticalAlignment::center, 0, std::move(weekdays)));
        rows.push_back(VStack(HorizontalAlignment::center, 0, std::move(weeks)));
        // Only the width is fixed; the height follows the number of weeks.
        return VStack(HorizontalAlignment::leading, 6, std::move(rows)).frame(cellSize * 7, std::nullopt);
    }
};

}

DatePicker::DatePicker(std::string label, Binding<pf::Date> selection)
    : AnyView(MonthCalendar { std::move(label), std::move(selection) })
{
}

}
