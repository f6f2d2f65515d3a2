/*
 * Thin wrappers that put closures on the main queue, at once or after a delay. Background work
 * goes to the global queue and sends its completion back through delay().
 */
#include "app/foundation/Dispatch.h"

#include "platform/core/DispatchQueue.h"

namespace orv {

void delay(double seconds, std::function<void()> closure)
{
    pf::DispatchQueue::main().asyncAfter(seconds, std::move(closure));
}

void mainQueue(std::function<void()> closure)
{
    delay(0, std::move(closure));
}

void mainThread(std::function<void()> closure)
{
    pf::DispatchQueue::main().async(std::move(closure));
}

void backGroundThread(double delaySeconds, std::function<void()> background, std::function<void()> completion)
{
    // The lambda is mutable so that completion can be moved out of its capture.
    pf::DispatchQueue::global().async(
        [delaySeconds, background = std::move(background), completion = std::move(completion)]() mutable {
            // Calling an empty std::function throws, so both are tested.
            if (background)
                background();
            if (completion)
                delay(delaySeconds, std::move(completion));
        });
}

}
