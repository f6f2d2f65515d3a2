#pragma once
// DisplayLens: one row of the lens picker, a focal length of the lens bag with its angle of view and ticks.

#include <string>

namespace orv {

/// A value. Any thread.
struct DisplayLens {
    std::string lens;
    float fov { 0 };
    bool isViewable { false };
    bool isincluded { false };
    bool iscustomLens { false };
    std::string showLensMM;
    float rawLens { 0 };
    bool needsCustomTitle { false };
    float sortLens { 0 };
};

}
