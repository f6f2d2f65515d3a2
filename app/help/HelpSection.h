#pragma once
// HelpSection: one page of the labelled help overlay, its items and the screen edge their targets sit along.

#include "app/help/HelpItem.h"

#include <vector>

namespace orv {

/// A value. The orientation names the edge along which the targets sit, and so the side of its target each label
/// goes on: `bottom` above, `top` below, `right` to the left, `left` to the right, `center` over it.
struct HelpSection {
    enum class HelpOrientation { bottom, right, top, left, center };

    HelpSection(HelpOrientation orientation, std::vector<HelpItem> items)
        : helpItems(std::move(items))
        , helpOrientation(orientation)
    {
    }

    std::vector<HelpItem> helpItems;
    HelpOrientation helpOrientation;
};

}
