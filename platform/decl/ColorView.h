#pragma once
// ColorView: a view that fills the room it is given with a colour.

#include "platform/decl/AnyView.h"

#include "platform/graphics/Color.h"

namespace decl {

/// Takes the whole proposal (10 points on an axis proposed nothing) and paints it. Main thread only.
class ColorView : public AnyView {
public:
    explicit ColorView(gfx::Color);
};

}
