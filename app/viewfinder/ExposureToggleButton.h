#pragma once
// ExposureToggleButton: one toggle of the exposure wheel's column, the kind's name over its value or "AUTO".

#include "app/viewfinder/ExposureButtonType.h"

#include "platform/ui/View.h"

#include <optional>
#include <string>

namespace orv {

class StandardLabel;

/// Passive: the wheel writes its texts and lights it, and catches its taps with a recognizer of its own. Each
/// setter changes the look only after construction; the last of `title` and `auto` decides the value line.
/// Main thread only.
class ExposureToggleButton : public ui::View {
public:
    static std::shared_ptr<ExposureToggleButton> create(gfx::Rect frame, ExposureButtonType type);

    const std::optional<ExposureButtonType>& type() const { return m_type; }
    const std::shared_ptr<StandardLabel>& label() const { return m_label; }
    const std::shared_ptr<StandardLabel>& subLabel() const { return m_subLabel; }

    const std::string& title() const { return m_title; }
    /// Shows the text on the value line, in the colour the line already has.
    void setTitle(std::string);
    bool isAuto() const { return m_auto; }
    /// "AUTO" on the value line, light grey when true and highlight blue when false.
    void setAuto(bool);
    bool isHilighted() const { return m_hilighted; }
    /// The border and the name in highlight blue when true, in the accent colour when false.
    void setHilighted(bool);

protected:
    explicit ExposureToggleButton(gfx::Rect frame);

private:
    void build(ExposureButtonType);

    std::optional<ExposureButtonType> m_type;
    std::shared_ptr<StandardLabel> m_label;
    std::shared_ptr<StandardLabel> m_subLabel;
    std::string m_title;
    bool m_auto { true };
    bool m_hilighted { false };
};

}
