/*
 * Runs a sideways shake as a chain of timed linear animations. When the flag turns true, body
 * builds a list of moves, and runMoves plays them one at a time through animate, whose delayed
 * callback starts the next. After the last move the flag is cleared and the completion is called.
 */
#include "app/animation/Shake.h"

#include "platform/decl/Animation.h"

#include "platform/core/DispatchQueue.h"

#include <memory>
#include <vector>

namespace orv {

void animate(double seconds, const std::function<void()>& changes, std::function<void()> resume)
{
    decl::withAnimation(decl::Animation::linear(seconds), changes);
    pf::DispatchQueue::main().asyncAfter(seconds, [resume = std::move(resume)] {
        if (resume)
            resume();
    });
}

namespace {

struct Move {
    double offset;
    double seconds;
};

// Plays the move at index, then calls itself for the next one from the main queue, so the stack
// does not grow with the number of moves. The callbacks share ownership of the list, which keeps
// it alive until the run ends.
void runMoves(std::shared_ptr<const std::vector<Move>> moves, size_t index, decl::State<double> xOffset,
    std::function<void()> done)
{
    if (index == moves->size()) {
        done();
        return;
    }
    const Move move = (*moves)[index];
    animate(
        move.seconds, [xOffset, move] { xOffset.set(move.offset); },
        [moves, index, xOffset, done] { runMoves(moves, index + 1, xOffset, done); });
}

}

decl::AnyView Shake::body(decl::Context& context) const
{
    auto xOffset = context.state(0.0);
    // The members are copied to locals so that the closure below captures values and not this,
    // since a run can outlast the Shake value.
    auto flag = shake;
    int repeatCount = this->repeatCount;
    double duration = this->duration;
    double offsetRange = this->offsetRange;
    auto onCompletion = this->onCompletion;
    std::function<void(const bool&)> changed = [=](const bool& now) {
        // Clearing the flag at the end of a run is itself a change, and must not start another
        // run.
        if (!now)
            return;
        auto moves = std::make_shared<std::vector<Move>>();
        // With 3 repeats in 0.3 s a step is 0.09 s, so six moves of 0.045 s and a return of 0.03 s
        // fill the duration. With a count of 0 the loop is skipped and only the return is played.
        double step = duration * 0.9 / repeatCount;
        for (int i = 0; i < repeatCount; ++i) {
            moves->push_back({ offsetRange, step / 2 });
            moves->push_back({ -offsetRange, step / 2 });
        }
        moves->push_back({ 0, duration * 0.1 });
        runMoves(moves, 0, xOffset, [flag, onCompletion] {
            flag.set(false);
            if (onCompletion)
                onCompletion();
        });
    };
    return content.offset(*xOffset, 0).onChange(flag.get(), changed);
}

decl::AnyView shake(const decl::AnyView& view, decl::Binding<bool> flag, int repeatCount, double duration,
    double offsetRange, std::function<void()> onCompletion)
{
    return Shake { std::move(flag), repeatCount, duration, offsetRange, view, [onCompletion] {
                      if (onCompletion)
                          onCompletion();
                  } };
}

}
