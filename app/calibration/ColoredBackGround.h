#pragma once
// ColoredBackGround: one of the two coloured panels of the paged help overlay.

#include "platform/ui/View.h"

#include <optional>

namespace orv {

/// A plain panel. Main thread only.
class ColoredBackGround : public ui::View {
public:
    static std::shared_ptr<ColoredBackGround> create(gfx::Rect frame);

    /// Moves the panel and changes its colour together over 0.6 s on the ease-out cubic curve; an absent value keeps
    /// the current one.
    virtual void animateTo(std::optional<gfx::Rect> frame, std::optional<gfx::Color> color);

protected:
    explicit ColoredBackGround(gfx::Rect frame);
};

}
