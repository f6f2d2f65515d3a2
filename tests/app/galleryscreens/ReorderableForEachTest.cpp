/*
 * Exercises drag reordering on a row of four cells, with simulated touches and a clock moved by
 * hand. Grid hands its callbacks to ReorderableForEach, and these change the shared Log, so a test
 * can read both the resulting order and the sequence of calls. Settings carries the "has changed"
 * flag and the travelling count between the cells and the test. A drag has to begin with a hold
 * before any step(), and two tests without a screen cover the index rule and a drop outside the
 * cells.
 */
#include "app/galleryscreens/ReorderableForEach.h"

#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"

#include "tests/platform/decl/DeclFixture.h"

#include <gtest/gtest.h>

namespace {

using decl::AnyView;
using decl::Context;

class Settings : public orv::ReorderSettings {
public:
    // The constructor is private, so instances come from here and are owned by a shared_ptr.
    // std::make_shared could not reach that constructor, hence the plain new.
    static std::shared_ptr<Settings> create() { return std::shared_ptr<Settings>(new Settings()); }
    bool hasChangedLocation() const override { return m_changed.get(); }
    void setHasChangedLocation(bool value) override { m_changed.set(value); }
    size_t itemsInLimboCount() const override { return m_limbo.get(); }
    void setLimbo(size_t count) { m_limbo.set(count); }

private:
    Settings() = default;
    decl::Published<bool> m_changed { *this, false };
    decl::Published<size_t> m_limbo { *this, 0 };
};

// Shared by the view's callbacks and the test through one pointer, so it outlives any single
// rebuild of the body. The calls are kept in the order they happen.
struct Log {
    std::vector<std::string> order { "A", "B", "C", "D" };
    std::vector<std::string> calls;
};

struct Grid {
    std::shared_ptr<Log> log;
    AnyView body(Context& context) const
    {
        // The order lives in a plain vector that the view system does not watch. Raising this
        // number after a move is what makes the body run again and show the new order.
        auto version = context.state(0);
        auto log = this->log;
        orv::ReorderableForEach<std::string> cells {
            .items = log->order,
            .content = [](const std::string&) { return decl::ColorView(gfx::Color::gray()).frame(100, 100); },
            .moveAction =
                [log, version](const std::vector<int>& source, int destination) {
                    log->calls.push_back(fmt::format("move {} to {}", source.front(), destination));
                    std::string moved = log->order[size_t(source.front())];
                    log->order.erase(log->order.begin() + source.front());
                    // The destination counts positions before the item was taken out. Moving
                    // forwards, the erase shifts later items down by one, so one is subtracted: A
                    // from 0 to 3 in A B C D leaves B C D and goes in at 2, giving B C A D. Moving
                    // backwards nothing before the destination shifts.
                    log->order.insert(
                        log->order.begin() + (destination > source.front() ? destination - 1 : destination), moved);
                    version.set(*version + 1);
                },
            .finishAction = [log](bool changed) { log->calls.push_back(changed ? "finish changed" : "finish same"); },
            .startAction =
                [log](const std::string& item) {
                    log->calls.push_back("start " + item);
                    return 0;
                },
            .focussed = [](bool) {},
            .identity = [](const std::string& item) { return item; },
        };
        return cells;
    }
};

struct ReorderTest : test::DeclFixture {
    std::shared_ptr<Settings> settings = Settings::create();
    std::shared_ptr<Log> log = std::make_shared<Log>();
    void TearDown() override
    {
        // Lets work still queued on the loop finish before the base fixture is taken down.
        loop.runUntilIdle();
        test::DeclFixture::TearDown();
    }
    // The 400 points fit the four 100-point cells side by side, so x = 50, 150 and 250 are the
    // middles of the first three.
    void showGrid() { show(AnyView(Grid { log }).environmentObject<orv::ReorderSettings>(settings), { 400, 100 }); }
    // Moves the finger, then lets one frame at 60 per second pass and the loop run, so a reorder
    // takes effect before the next step.
    void step(gfx::Point to)
    {
        host->touchMove(to);
        host->advance(1.0 / 60);
        turn();
    }
};

}

TEST(ReorderDestination, ForwardsGoesPastTheTargetBackwardsOntoIt)
{
    // Both results are positions in the order before the move. Going forwards the item lands after
    // its target, 2 + 1 = 3; going backwards it takes the target's own place, 1.
    EXPECT_EQ(orv::reorderDestination(0, 2), 3) << "A over C in A B C D gives B C A D";
    EXPECT_EQ(orv::reorderDestination(3, 1), 1) << "D over B gives A D B C";
}

TEST_F(ReorderTest, ADragReordersLiveAndTheDropReportsTheChange)
{
    showGrid();
    host->touchDown({ 50, 50 });
    host->advance(0.6);
    turn();
    // The hold of 0.6 seconds has lifted A. This step passes B and gives B A C D; the next passes
    // C and gives B C A D.
    step({ 150, 50 });
    step({ 250, 50 });
    EXPECT_EQ(log->order, (std::vector<std::string> { "B", "C", "A", "D" }));
    EXPECT_TRUE(settings->hasChangedLocation());
    settings->setLimbo(2);
    turn();
    bool badge = false;
    std::function<void(decl::Element&)> find = [&](decl::Element& e) {
        // The badge has no text to look for here, so it is recognised by its size of 30 by 30,
        // which differs from the 100-point cells.
        if (frameOf(e).size == gfx::Size(30, 30))
            badge = true;
        for (auto& c : e.children())
            find(*c);
    };
    find(root());
    EXPECT_TRUE(badge) << "the moved cell shows how many travel with it";
    host->touchUp({ 250, 50 });
    turn();
    EXPECT_EQ(log->calls.front(), "start A");
    EXPECT_EQ(log->calls.back(), "finish changed");
    EXPECT_FALSE(settings->hasChangedLocation()) << "cleared by the drop";
}

TEST_F(ReorderTest, DraggingOverItsOwnCellMovesNothing)
{
    showGrid();
    host->touchDown({ 50, 50 });
    host->advance(0.6);
    turn();
    step({ 60, 50 });
    host->touchUp({ 60, 50 });
    turn();
    EXPECT_EQ(log->order, (std::vector<std::string> { "A", "B", "C", "D" }));
    // No move is recorded between start and finish, and the finish reports that nothing changed.
    EXPECT_EQ(log->calls, (std::vector<std::string> { "start A", "finish same" }));
}

TEST(DropOutside, ADropOutsideEveryCellIsTakenAndForgetsTheDraggedItem)
{
    std::optional<std::string> dragging = "A";
    // The binding reads and writes the local variable, so the effect of the drop can be seen
    // without a view.
    orv::DropOutsideDelegate<std::string> outside { decl::Binding<std::optional<std::string>>(
        [&] { return dragging; }, [&](std::optional<std::string> v) { dragging = v; }) };
    EXPECT_TRUE(outside.dropDelegate().performDrop(decl::DropInfo {}));
    EXPECT_EQ(dragging, std::nullopt);
}
