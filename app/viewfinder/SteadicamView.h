#pragma once
// SteadicamView: a level line with a gap whose middle segment turns with the camera's roll, badged with the angle.

#include "app/location/LocationAndDirection.h"

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class StandardLabel;

/// A level camera shows one unbroken white line. Follows each report at once, without animation; takes no touches.
/// The location service holds it weakly as its steadicam delegate. Main thread only.
class SteadicamView : public ui::View, public SteadicamDelegate {
public:
    static std::shared_ptr<SteadicamView> create(gfx::Rect frame);

    const std::shared_ptr<StandardLabel>& headingLabel() const { return m_headingLabel; }
    const std::shared_ptr<ui::View>& animatingLine() const { return m_animatingLine; }

    /// The roll in degrees, 0 when level; in this edition the segment turns by it and the badge shows it negated.
    void updateSteadicam(double roll) override;

protected:
    explicit SteadicamView(gfx::Rect frame);

private:
    void build();

    std::shared_ptr<StandardLabel> m_headingLabel;
    std::shared_ptr<ui::View> m_animatingLine;
};

}
