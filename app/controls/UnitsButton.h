#pragma once
// UnitsButton: an outlined box showing a value with its unit next to a small grey two-line name.

#include "app/controls/StandardButton.h"

#include <string>

namespace orv {

class StandardLabel;

/// The value and the name are centred together as a pair, with dark touch feedback; it can appear with a bounce and
/// disappear with a fade. A tap runs only the owner's closure. Main thread only.
class UnitsButton : public StandardButton {
public:
    static std::shared_ptr<UnitsButton> create(gfx::Rect frame);
    static std::shared_ptr<UnitsButton> create(
        gfx::Rect frame, const std::string& title, const std::string& unit, double fontsize);

    const std::shared_ptr<StandardLabel>& unitsLabel() const { return m_unitsLabel; }
    const std::shared_ptr<StandardLabel>& nameLabel() const { return m_nameLabel; }
    const std::string& units() const { return m_units; }
    /// Shows at the next `unitsTitle` assignment.
    void setUnits(std::string units) { m_units = std::move(units); }
    gfx::Color unitsColor() const;
    void setUnitsColor(gfx::Color);
    /// The shown value, unit suffix included.
    std::string unitsTitle() const;
    /// Shows the value followed directly by the unit and lays the pair out.
    void setUnitsTitle(const std::string&);

    void resizeAndPosition();
    /// True: from transparent with a bounce; false: fades out without hiding.
    void show(bool visible);

    void touchDownEffects() override;
    void touchUpEffects() override;

protected:
    explicit UnitsButton(gfx::Rect frame);

private:
    std::shared_ptr<StandardLabel> m_unitsLabel;
    std::string m_units;
    std::shared_ptr<StandardLabel> m_nameLabel;
};

}
