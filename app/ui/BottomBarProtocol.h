#pragma once
// BottomBarProtocol: what a bottom bar tells the screen that carries it.

namespace orv {

/// The bottom bar's delegate, which the bar keeps alive. Main thread only.
class BottomBarProtocol {
public:
    virtual ~BottomBarProtocol() = default;
    /// The centred confirming button was touched.
    virtual void doneWasTouched() = 0;
};

}
