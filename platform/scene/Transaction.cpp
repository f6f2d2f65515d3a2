/*
 * Keeps a stack of open transactions, one level per begin(), whose top holds the duration, the
 * completion and whether anything animated. The setters and getters touch the top level alone;
 * without one they do nothing, or answer 0 or null. The stack itself takes no lock, since lock()
 * is for callers to hold around a whole transaction.
 */
#include "platform/scene/Transaction.h"

#include "platform/core/DispatchQueue.h"

#include <memory>
#include <mutex>
#include <vector>

namespace scene {

namespace {

struct Level {
    double duration { 0 };
    std::shared_ptr<std::function<void()>> completion;
    bool animated { false };
};

std::vector<Level>& stack()
{
    static std::vector<Level> levels;
    return levels;
}

std::recursive_mutex& transactionMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

}

void Transaction::begin()
{
    // A nested level starts at duration 0 and inherits nothing from the one around it.
    stack().push_back({});
}

void Transaction::commit()
{
    if (stack().empty())
        return;
    Level level = std::move(stack().back());
    stack().pop_back();
    // Once something animated, the completion is left to whoever took the pointer from
    // currentCompletion().
    if (level.completion && *level.completion && !level.animated)
        pf::DispatchQueue::main().async([completion = level.completion] { (*completion)(); });
}

void Transaction::setAnimationDuration(double seconds)
{
    if (!stack().empty())
        stack().back().duration = seconds > 0 ? seconds : 0;
}

double Transaction::animationDuration()
{
    return stack().empty() ? 0 : stack().back().duration;
}

void Transaction::setCompletionBlock(std::function<void()> block)
{
    if (!stack().empty())
        stack().back().completion = block ? std::make_shared<std::function<void()>>(std::move(block)) : nullptr;
}

void Transaction::lock()
{
    transactionMutex().lock();
}

void Transaction::unlock()
{
    transactionMutex().unlock();
}

std::shared_ptr<std::function<void()>> Transaction::currentCompletion()
{
    return stack().empty() ? nullptr : stack().back().completion;
}

void Transaction::noteAnimationAdded()
{
    if (!stack().empty())
        stack().back().animated = true;
}

}
