/*
 * Gives the two modes the raw values 0 and 1, so fromRawValue yields none for any other integer.
 */
#pragma once
// The viewfinder's screen modes.

#include "app/shell/RawValue.h"

namespace shell {

enum class ScreenMode { regular = 0, full = 1 };
template <> struct RawValueRange<ScreenMode> {
    static constexpr int count = 2;
};

}
