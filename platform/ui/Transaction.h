#pragma once
// Transaction: a scope in which property changes take effect at once, even inside an animation block.

namespace ui {

/// While one with actions disabled is alive, setters of animatable properties make no animations. Nests.
/// Main thread only.
class Transaction {
public:
    explicit Transaction(bool disableActions = true);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
};

}
