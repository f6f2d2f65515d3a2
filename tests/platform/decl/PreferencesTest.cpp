/*
 * Checks that values reported by geometry readers travel up the tree through a preference key and
 * that frames are measured in the right coordinate space. Each reader sits behind a box, reports
 * its centre under CentresKey, and the key joins the reports into one list for the observer at the
 * top.
 */
#include "platform/decl/Preferences.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Stack.h"

#include "tests/platform/decl/DeclFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using decl::AnyView;

struct Centre {
    int id;
    gfx::Point centre;
    // Lets whole lists of centres be compared, both in the expectations and to tell whether a new
    // value differs from the last.
    bool operator==(const Centre&) const = default;
};

struct CentresKey {
    using Value = std::vector<Centre>;
    static Value defaultValue() { return {}; }
    // Appends the later value, so reports keep the order in which they are merged: { 1 } and then
    // { 2 } give { 1, 2 }.
    static void reduce(Value& value, Value next) { value.insert(value.end(), next.begin(), next.end()); }
};

// An invisible reader reporting the centre of its frame in the "Board" space.
AnyView reader(int id)
{
    return decl::GeometryReader([id](const decl::GeometryProxy& proxy) {
        gfx::Rect frame = proxy.frame(decl::CoordinateSpace::named("Board"));
        return decl::ColorView(gfx::Color::clear()).preference<CentresKey>({ { id, frame.center() } });
    });
}

using PreferencesTest = test::DeclFixture;

TEST_F(PreferencesTest, ReadersReportTheirCentresInANamedSpace)
{
    std::vector<std::vector<Centre>> reports;
    show(decl::VStack(decl::HorizontalAlignment::leading, 0,
             {
                 decl::ColorView(gfx::Color::black()).frame(100, 30),
                 decl::HStack(decl::VerticalAlignment::top, 0,
                     { decl::ColorView(gfx::Color::gray()).frame(40, 20).background(reader(1)),
                         decl::ColorView(gfx::Color::gray()).frame(60, 20).background(reader(2)) })
                     .coordinateSpace("Board"),
             })
             .onPreferenceChange<CentresKey>([&](const std::vector<Centre>& centres) { reports.push_back(centres); }),
        { 100, 50 });
    turn();
    ASSERT_FALSE(reports.empty());
    // The boxes span x from 0 to 40 and from 40 to 100, so their centres are at 20 and 70. The row
    // starts 30 points down, so window coordinates would give y = 40 instead of 10.
    EXPECT_EQ(reports.back(), (std::vector<Centre> { { 1, { 20, 10 } }, { 2, { 70, 10 } } }))
        << "centres in the row's own space, in tree order";
    size_t count = reports.size();
    // Forces another layout with the same geometry, so the readers may report again but the joined
    // value stays equal.
    hosting->setNeedsLayout();
    turn();
    EXPECT_EQ(reports.size(), count) << "an unchanged value is not reported again";
}

TEST_F(PreferencesTest, AnUnknownSpaceMeansTheWindow)
{
    gfx::Rect seen;
    show(decl::VStack(decl::HorizontalAlignment::leading, 0,
             { decl::ColorView(gfx::Color::black()).frame(10, 30),
                 decl::GeometryReader([&](const decl::GeometryProxy& proxy) {
                     seen = proxy.frame(decl::CoordinateSpace::named("Nowhere"));
                     return decl::EmptyView();
                 }).frame(50, 20) }),
        { 100, 100 });
    // The stack is 50 wide and 50 high, so centring it in 100 by 100 puts it at (25, 25). The
    // reader comes after the 30-point box, at y = 55.
    EXPECT_EQ(seen, (gfx::Rect { 25, 30 + 25, 50, 20 })) << "the stack is centred in the host";
}

}
