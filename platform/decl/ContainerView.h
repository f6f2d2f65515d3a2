#pragma once
// ContainerView: the plain ui view of a declarative container, which lets touches through where it shows nothing.

#include "platform/ui/View.h"

#include <memory>

namespace decl {

/// A touch on a container lands on what it shows there, not on the container itself, unless the container has a
/// gesture of its own: so the padding of a view on top does not hide the button below it. Main thread only.
class ContainerView : public ui::View {
public:
    static std::shared_ptr<ContainerView> create();
    std::shared_ptr<ui::View> hitTest(gfx::Point) override;

protected:
    ContainerView();
};

}
