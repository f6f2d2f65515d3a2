#pragma once
// CenterPointSubButton: an option-panel choice that shows one kind of centre marker as its icon.

#include "app/cameradata/FramelineMarkings.h"
#include "app/controls/SimpleMenuButton.h"

#include <string_view>

namespace orv {

/// Having no marker is a choice like the others, shown by its own icon. A press shows as half alpha.
/// Main thread only.
class CenterPointSubButton : public SimpleMenuButton {
public:
    using Marker = FramelineMarkings::CenterMarker;

    /// Shows the large cross.
    static std::shared_ptr<CenterPointSubButton> create(gfx::Rect frame);
    static std::shared_ptr<CenterPointSubButton> create(gfx::Rect frame, Marker, std::function<void()> closure);

    /// The name of the marker's icon drawing ("drawNoCross" …).
    static std::string_view drawingName(Marker);

    Marker type() const { return m_type; }

    void touchDownEffects() override;
    void touchUpEffects() override;

protected:
    explicit CenterPointSubButton(gfx::Rect frame);
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    Marker m_type { Marker::cross };
};

}
