#pragma once
// How a painted source combines with what is already in the destination.

namespace gfx {

enum class BlendMode {
    normal,
    sourceOut,
    sourceIn,
    sourceAtop,
    destinationOut,
    destinationOver,
    copy,
    clear,
    multiply,
    screen
};

}
