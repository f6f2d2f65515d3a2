#pragma once
// DevicePick: one row of the device list, the device's name and its switch.

#include "app/ui/OptionsTableCell.h"

#include <functional>
#include <memory>

namespace ui {
class Switch;
}

namespace orv {

/// The switch reports to whatever `switched` the row was last filled with, so a reused row never reports for the
/// device it showed before. Main thread only.
class DevicePick : public OptionsTableCell {
public:
    static std::shared_ptr<DevicePick> create(gfx::Rect frame);
    const std::shared_ptr<ui::Switch>& authorised() const { return m_authorised; }
    std::function<void(bool on)> switched;

protected:
    explicit DevicePick(gfx::Rect frame);
    void setUp() override;

private:
    friend class OptionsTableCell;
    std::shared_ptr<ui::Switch> m_authorised;
};

}
