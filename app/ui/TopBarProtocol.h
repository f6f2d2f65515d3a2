#pragma once
// TopBarProtocol: what a title bar tells the screen that carries it.

namespace orv {

/// The title bar's delegate. Both operations do nothing unless the delegate overrides them, so a delegate may take
/// either, both or neither. Main thread only.
class TopBarProtocol {
public:
    virtual ~TopBarProtocol() = default;
    /// The back arrow or the close button was touched.
    virtual void backWasTouched() { }
    /// The help button was touched.
    virtual void showHelp() { }
};

}
