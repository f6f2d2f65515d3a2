#pragma once
// TelephotoButton: an icon button showing the telephoto adapter, or the wide-angle one when asked.

#include "app/controls/SimpleMenuButton.h"

#include <optional>

namespace orv {

/// A tap does not change `wideAngle`; the caller assigns it. Main thread only.
class TelephotoButton : public SimpleMenuButton {
public:
    static std::shared_ptr<TelephotoButton> create(gfx::Rect frame);
    static std::shared_ptr<TelephotoButton> create(gfx::Rect frame, std::function<void()> closure);

    const std::optional<bool>& wideAngle() const { return m_wideAngle; }
    /// True shows the wide-angle adapter, false or none the telephoto one; repaints.
    void setWideAngle(std::optional<bool>);

protected:
    explicit TelephotoButton(gfx::Rect frame);
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<bool> m_wideAngle;
};

}
