#pragma once
// PaletteProtocol: how an interactive palette strip reports the box the user touched.

#include <memory>

namespace ui {
class View;
}

namespace orv {

/// Called on the main thread, before the strip changes its selection.
class PaletteProtocol {
public:
    virtual ~PaletteProtocol() = default;
    virtual void boxTouched(const std::shared_ptr<ui::View>& box) = 0;
};

}
