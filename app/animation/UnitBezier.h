#pragma once
// UnitBezier: the ui layer's cubic-bezier solver, named in the toolkit's namespace so there is one solver.

#include "platform/ui/TimingFunction.h"

namespace orv {

using UnitBezier = ui::UnitBezier;

}
