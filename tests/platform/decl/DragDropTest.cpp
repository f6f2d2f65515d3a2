/*
 * Plays touches on a row of three 100-point squares, a drag source followed by targets A and B,
 * and compares the order of the drop callbacks with an expected log. The host's clock is advanced
 * by hand, so the length of the press is exact.
 */
#include "platform/decl/DragDrop.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Stack.h"

#include "tests/platform/decl/DeclFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using decl::AnyView;

using DragDropTest = test::DeclFixture;

TEST_F(DragDropTest, ALongPressCarriesTextOverTargetsToTheOneItIsDroppedOn)
{
    std::vector<std::string> log;
    auto target = [&](std::string name) {
        decl::DropDelegate delegate;
        delegate.dropEntered = [&log, name](const decl::DropInfo&) { log.push_back("enter " + name); };
        delegate.dropExited = [&log, name](const decl::DropInfo&) { log.push_back("exit " + name); };
        delegate.performDrop = [&log, name](const decl::DropInfo& info) {
            // The location is in the target's own space: B starts at x = 200, so letting go at 260
            // logs 60.
            log.push_back("drop " + info.text + " on " + name + " at " + std::to_string(int(info.location.x)));
            return true;
        };
        return decl::ColorView(gfx::Color::gray()).frame(100, 100).onDrop(delegate);
    };
    show(decl::HStack(decl::VerticalAlignment::top, 0,
             { decl::ColorView(gfx::Color::black()).frame(100, 100).onDrag([] { return std::string("shot-7"); }),
                 target("A"), target("B") }),
        { 300, 100 });

    host->touchDown({ 50, 50 });
    // The finger has to rest long enough for a long press before it moves; the last case leaves
    // this wait out.
    host->advance(0.6);
    host->touchMove({ 150, 50 });
    host->advance(1.0 / 60);
    host->touchMove({ 260, 50 });
    host->advance(1.0 / 60);
    host->touchUp({ 260, 50 });
    EXPECT_EQ(log, (std::vector<std::string> { "enter A", "exit A", "enter B", "drop shot-7 on B at 60" }));

    log.clear();
    host->touchDown({ 50, 50 });
    host->advance(0.6);
    host->touchMove({ 150, 50 });
    host->advance(1.0 / 60);
    // This point is back over the source, which takes no drops, so A is left and no drop follows.
    host->touchMove({ 60, 40 });
    host->touchUp({ 60, 40 });
    EXPECT_EQ(log, (std::vector<std::string> { "enter A", "exit A" })) << "a lift over no target drops nothing";

    log.clear();
    host->touchDown({ 50, 50 });
    host->touchMove({ 150, 50 });
    host->touchUp({ 150, 50 });
    EXPECT_TRUE(log.empty()) << "without the long press there is no drag";
}

}
