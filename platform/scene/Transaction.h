#pragma once
// Transaction: groups changes of nodes so that they animate together over a duration.

#include <functional>
#include <memory>

namespace scene {

/// Between begin() and commit(), with a duration above 0, every change of a node's position, Euler angles, scale
/// or opacity animates from the value drawn at that moment to the new one; the new value is the node's at once.
/// Transactions nest; the innermost one's duration holds. Main thread only; lock() and unlock() bracket work that
/// must not interleave with another caller's transaction.
class Transaction {
public:
    static void begin();
    static void commit();
    static void setAnimationDuration(double seconds);
    /// 0 outside a transaction.
    static double animationDuration();
    /// Runs once every change of the innermost transaction has finished animating (on the main queue when
    /// nothing animated).
    static void setCompletionBlock(std::function<void()>);
    static void lock();
    static void unlock();

    /// The completion shared by the animations the current transaction adds; empty when there is none.
    static std::shared_ptr<std::function<void()>> currentCompletion();
    /// An animation was added under the current transaction.
    static void noteAnimationAdded();
};

}
