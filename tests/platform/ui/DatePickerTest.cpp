/*
 * Creates date pickers under a fixed locale, time zone and clock, and checks the order of the
 * wheels, the rows they show and the date they give back. Each ScopedEnvironment is set up before
 * its picker and outlives it, so results do not depend on the machine. Rows count from zero: day
 * 31 is row 30 and January row 0.
 */
#include "platform/ui/DatePicker.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Window.h"

#include "platform/core/Environment.h"

#include <gtest/gtest.h>

namespace {

// 2024-01-31 12:00 UTC.
constexpr double lastOfJanuary = 1706702400;

}

TEST(DatePickerTest, WheelsFollowTheLocaleOrder)
{
    struct Case {
        const char* locale;
        std::string order;
    };
    const Case cases[] = { { "en_US", "Mdy" }, { "en_GB", "dMy" }, { "ja_JP", "yMd" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        pf::ScopedEnvironment environment(c.locale, "UTC", lastOfJanuary);
        auto picker = ui::DatePicker::create({ 0, 0, 320, 216 });
        // Each wheel names its kind by one letter, so the three together spell the order.
        std::string order { picker->wheelKind(0), picker->wheelKind(1), picker->wheelKind(2) };
        EXPECT_EQ(order, c.order);
    }
}

TEST(DatePickerTest, ShowsTheDateAndSettlesOnTheMonthsLastDay)
{
    pf::ScopedEnvironment environment("en_GB", "UTC", lastOfJanuary);
    ui::AnimationEngine::shared().reset();
    auto window = ui::Window::create({ 320, 216 }, 1);
    auto picker = ui::DatePicker::create({ 0, 0, 320, 216 });
    window->addSubview(picker);
    auto wheels = picker->pickerView();
    EXPECT_EQ(wheels->selectedRow(0), 30) << "day 31";
    EXPECT_EQ(wheels->selectedRow(1), 0) << "January";
    // The year wheel starts at 1900, which puts 2024 on row 124.
    EXPECT_EQ(wheels->selectedRow(2), 2024 - 1900);

    int changes = 0;
    picker->addAction(ui::valueChanged, [&](ui::Control&, ui::ControlEvent) { ++changes; });
    // A tap on the row below the band of the month wheel chooses February.
    gfx::Rect month = wheels->rectForComponent(1);
    window->tick(1);
    // 108 is the middle of the 216 of height, where the band lies; 32 further down falls on the
    // next row.
    window->tap({ month.midX(), 108 + 32 });
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(wheels->selectedRow(0), 28) << "29 February 2024, the month's last day";
    // From 31 January to 29 February is 29 days of 86400 seconds.
    EXPECT_DOUBLE_EQ(picker->date().secondsSince1970, lastOfJanuary + 29 * 86400) << "the time of day stays";

    // The new limit lies before the date shown, so the picker has to move back to it.
    picker->setMaximumDate(pf::Date::fromSecondsSince1970(lastOfJanuary));
    EXPECT_DOUBLE_EQ(picker->date().secondsSince1970, lastOfJanuary);
    EXPECT_EQ(changes, 1) << "code sends nothing";
}

// The wheels show the day in the user's zone by the rules the rest of the program keeps: 15 July 2024 5:30 UTC is
// still the 14th in Mexico City, on standard time (-6) all year since 2022.
TEST(DatePickerTest, ShowsTheDayOfTheUsersZone)
{
    constexpr double july15Early = 1721021400;
    struct Case {
        const char* zone;
        int dayRow;
    };
    // Six hours back from 5:30 is 23:30 on the 14th, which is row 13; in UTC it is the 15th, row
    // 14.
    const Case cases[] = { { "America/Mexico_City", 13 }, { "UTC", 14 }, { "America/Ciudad_Juarez", 13 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        pf::ScopedEnvironment environment("en_GB", c.zone, july15Early);
        auto picker = ui::DatePicker::create({ 0, 0, 320, 216 });
        auto wheels = picker->pickerView();
        EXPECT_EQ(wheels->selectedRow(0), c.dayRow);
        EXPECT_EQ(wheels->selectedRow(1), 6) << "July";
    }
}
