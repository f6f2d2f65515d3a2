#pragma once
// CameraFormatButton: a button showing two stacked lines in the accent colour, a title over a smaller sub-title.

#include "app/controls/StandardButton.h"

namespace orv {

class StandardLabel;

/// Owners change the lines by writing the labels' texts; the button's own title stays unset. Main thread only.
class CameraFormatButton : public StandardButton {
public:
    static std::shared_ptr<CameraFormatButton> create(gfx::Rect frame);
    /// A 14-point title over a 10-point, slightly paler sub-title, both left-aligned or both right-aligned.
    static std::shared_ptr<CameraFormatButton> create(
        gfx::Rect frame, const std::string& title, const std::string& subTitle, bool alignRight = false);

    const std::shared_ptr<StandardLabel>& topLabel() const { return m_topLabel; }
    const std::shared_ptr<StandardLabel>& bottomLabel() const { return m_bottomLabel; }

protected:
    explicit CameraFormatButton(gfx::Rect frame);

private:
    std::shared_ptr<StandardLabel> m_topLabel;
    std::shared_ptr<StandardLabel> m_bottomLabel;
};

}
