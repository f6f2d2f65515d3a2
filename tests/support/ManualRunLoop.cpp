/*
 * Swaps the clock of the one main run loop and swaps it back, discarding queued work at both ends.
 */
#include "tests/support/ManualRunLoop.h"

#include "platform/core/Assert.h"
#include "platform/core/RunLoop.h"

namespace test {

ManualRunLoop::ManualRunLoop(double startSeconds)
    : m_clock(pf::ManualClock::create(startSeconds))
{
    pf::markMainThread();
    auto& loop = pf::RunLoop::main();
    loop.discardAll();
    m_previous = loop.setClock(m_clock);
}

ManualRunLoop::~ManualRunLoop()
{
    auto& loop = pf::RunLoop::main();
    // Dropped first, so that deadlines set on the manual clock are not measured against the
    // previous one.
    loop.discardAll();
    loop.setClock(m_previous);
}

std::size_t ManualRunLoop::runUntilIdle()
{
    return pf::RunLoop::main().runUntilIdle();
}

void ManualRunLoop::advance(double seconds)
{
    pf::RunLoop::main().advance(seconds);
}

}
