/*
 * Drives a date picker through the labels it draws: the tests look labels up by text, tap them at
 * their centres and read the month title or the list of written dates. The chooser keeps the date
 * in view state and logs each write in a shared vector, so turning pages can be told apart from
 * choosing a day. The clock, locale and time zone are fixed by the fixture, which makes the titles
 * and column order predictable.
 */
#include "platform/decl/DatePicker.h"
#include "platform/decl/Context.h"

#include "tests/platform/decl/DeclFixture.h"

#include "platform/core/Calendar.h"
#include "platform/core/Environment.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

struct Chooser {
    std::shared_ptr<std::vector<pf::Date>> writes;
    pf::Date initial;
    decl::AnyView body(decl::Context& context) const
    {
        auto date = context.state(initial);
        // The setter outlives this call to body, so it holds its own copy of the shared log
        // instead of reaching through the Chooser.
        auto writes = this->writes;
        decl::Binding<pf::Date> binding([date] { return *date; },
            [date, writes](pf::Date value) {
                writes->push_back(value);
                date.set(value);
            });
        return decl::DatePicker("", binding);
    }
};

struct DatePickerTest : test::DeclFixture {
    // 14 March 2024, 09:30 UTC, a Thursday; the week starts on Monday in British English.
    pf::ScopedEnvironment environment { "en_GB", "UTC", 1710408600.0 };
    std::shared_ptr<std::vector<pf::Date>> writes = std::make_shared<std::vector<pf::Date>>();

    // Collects matching labels depth first from the hosting view down. The walk is a std::function
    // because a lambda held by auto cannot name itself in its own body.
    std::vector<ui::Label*> labels(const std::string& text)
    {
        std::vector<ui::Label*> found;
        std::function<void(ui::View&)> walk = [&](ui::View& view) {
            if (auto* label = dynamic_cast<ui::Label*>(&view); label && label->text() == text)
                found.push_back(label);
            for (const auto& child : view.subviews())
                walk(*child);
        };
        walk(*hosting);
        return found;
    }
    // The text has to match exactly one label, or the tap could land on the wrong one. A failed
    // ASSERT leaves this helper but not the test that called it. The turn at the end applies the
    // tap, so callers can look at the new labels directly.
    void tapLabel(const std::string& text)
    {
        auto found = labels(text);
        ASSERT_EQ(found.size(), 1u) << text;
        auto box = found.front()->convertRectTo(found.front()->bounds(), hosting.get());
        host->tap({ box.midX(), box.midY() });
        turn();
    }
};

TEST_F(DatePickerTest, ShowsTheBoundMonthFromTheLocalesFirstWeekday)
{
    show(Chooser { writes, pf::Date::now() }, { 400, 420 });
    EXPECT_EQ(labels("March 2024").size(), 1u);
    auto monday = labels("Mon");
    auto sunday = labels("Sun");
    ASSERT_EQ(monday.size(), 1u);
    ASSERT_EQ(sunday.size(), 1u);
    EXPECT_LT(monday.front()->convertRectTo(monday.front()->bounds(), hosting.get()).minX(),
        sunday.front()->convertRectTo(sunday.front()->bounds(), hosting.get()).minX())
        << "the week starts on Monday";
    // 1 March 2024 is a Friday: the fifth column.
    auto first = labels("1").front()->convertRectTo(labels("1").front()->bounds(), hosting.get());
    // Equal centres show that day 1 stands in the Friday column, whatever the column width is.
    auto friday = labels("Fri").front()->convertRectTo(labels("Fri").front()->bounds(), hosting.get());
    EXPECT_DOUBLE_EQ(first.midX(), friday.midX());
    EXPECT_EQ(labels("31").size(), 1u);
    EXPECT_TRUE(writes->empty()) << "showing writes nothing";
}

TEST_F(DatePickerTest, MovingMonthsWritesNothingAndATapWritesThatDayOnce)
{
    show(Chooser { writes, pf::Date::now() }, { 400, 420 });
    tapLabel("›");
    tapLabel("›");
    EXPECT_EQ(labels("May 2024").size(), 1u);
    tapLabel("‹");
    EXPECT_EQ(labels("April 2024").size(), 1u);
    EXPECT_TRUE(writes->empty()) << "the arrows only turn the pages";
    // April is the page showing, so "30" means 30 April although the bound date is still 14 March.
    // The hour and minute checked below come from that bound date, 09:30.
    tapLabel("30");
    ASSERT_EQ(writes->size(), 1u);
    auto picked = pf::Calendar::current().components(writes->front());
    EXPECT_EQ(picked.year, 2024);
    EXPECT_EQ(picked.month, 4);
    EXPECT_EQ(picked.day, 30);
    EXPECT_EQ(picked.hour, 9) << "the time of day is kept";
    EXPECT_EQ(picked.minute, 30);
    tapLabel("30");
    EXPECT_EQ(writes->size(), 1u) << "the chosen day again writes nothing";
}

TEST_F(DatePickerTest, YearsTurnAtTheEnds)
{
    // The fixture's clock says March 2024, so a page near December 2023 can only come from the
    // bound date. One step on crosses into January 2024, and two steps back cross the year end
    // again to November 2023.
    auto december = pf::Date::fromSecondsSince1970(1703505600); // 25 December 2023
    show(Chooser { writes, december }, { 400, 420 });
    tapLabel("›");
    EXPECT_EQ(labels("January 2024").size(), 1u);
    tapLabel("‹");
    tapLabel("‹");
    EXPECT_EQ(labels("November 2023").size(), 1u);
}

}
