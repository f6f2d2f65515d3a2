#pragma once
// ProgressView: a spinning indicator while work of unknown length runs, or a bar filled to a fraction.

#include "platform/decl/AnyView.h"

#include <optional>

namespace decl {

/// Without a value: a spinner of the ui layer, turning while the view is shown, in the foreground colour (grey
/// when none). With a value between 0 and `total`: a 4-point bar as wide as proposed, filled to the fraction in the
/// foreground colour (the accent colour when none) over a light track; values outside are clamped. Main thread only.
class ProgressView : public AnyView {
public:
    ProgressView();
    explicit ProgressView(double value, double total = 1);
};

}
