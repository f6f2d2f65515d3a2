/*
 * Checks the order of events when an announced value changes: the owner's announcement, then the
 * value's sinks, then its change action. All callbacks write to one list, so comparing that list
 * checks both order and number.
 */
#include "platform/decl/Announced.h"

#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Counter : public decl::ObservableObject {
public:
    // The constructor is protected, so std::make_shared could not call it.
    static std::shared_ptr<Counter> create() { return std::shared_ptr<Counter>(new Counter()); }
    decl::Announced<int> value { *this, 0 };
    decl::Announced<std::vector<std::string>> names { *this, {} };
    std::vector<std::string> events;

protected:
    Counter()
    {
        // Capturing the bare pointer is enough here, because the action is held by a member of the
        // same object.
        value.didSet([this] { events.push_back("didSet " + std::to_string(*value)); });
    }
};

TEST(AnnouncedTest, EveryAssignmentAnnouncesThenRunsTheChangeAction)
{
    test::ManualRunLoop loop;
    auto counter = Counter::create();
    auto willChange = counter->objectWillChange().connect([&] { counter->events.push_back("will"); });
    auto sink = counter->value.sink([&](const int& v) { counter->events.push_back("sink " + std::to_string(v)); });
    // The expected list starts with "will", so connecting a sink must not call it with the current
    // value.
    counter->value = 3;
    counter->value = 3;
    EXPECT_EQ(
        counter->events, (std::vector<std::string> { "will", "sink 3", "didSet 3", "will", "sink 3", "didSet 3" }))
        << "an equal value is announced and acted on as well";

    counter->events.clear();
    counter->names.modify([](auto& list) {
        list.push_back("a");
        list.push_back("b");
    });
    EXPECT_EQ(counter->events, (std::vector<std::string> { "will" })) << "one change in place is one announcement";
    EXPECT_EQ(counter->names->size(), 2u);

    auto binding = decl::bind(counter, &Counter::value);
    binding.set(7);
    EXPECT_EQ(counter->events.back(), "didSet 7") << "writing through a binding runs the change action";
    EXPECT_EQ(binding.get(), 7);
}

}
