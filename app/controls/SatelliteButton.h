#pragma once
// SatelliteButton: a grey icon button showing the map icon, in its satellite variant when asked.

#include "app/controls/SimpleMenuButton.h"

namespace orv {

/// A tap changes only the colour; the caller's closure decides and assigns `isSatellite`. Main thread only.
class SatelliteButton : public SimpleMenuButton {
public:
    static std::shared_ptr<SatelliteButton> create(gfx::Rect frame);
    static std::shared_ptr<SatelliteButton> create(gfx::Rect frame, std::function<void()> closure);

    bool isSatellite() const { return m_isSatellite; }
    /// Repaints.
    void setSatellite(bool);

protected:
    explicit SatelliteButton(gfx::Rect frame);
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    bool m_isSatellite { false };
};

}
