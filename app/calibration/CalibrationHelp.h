#pragma once
// CalibrationHelp: the step-by-step help for checking the device camera's focus and calibrating its field of view.

#include "app/calibration/MainHelpOverlay.h"

#include <memory>
#include <optional>

namespace orv {

class CalibrationHelpProtocol;

/// Ten positions: a first choice between focus and field of view, three focus pages, a second choice between
/// comparison and measurement, the comparison instructions, three measurement pages and the measurement
/// instructions. The two instruction boxes lie in the wizard's superview, below its top bar. The wizard never
/// removes itself; its owner does, normally when told the user finished. Main thread only.
class CalibrationHelp : public MainHelpOverlay {
public:
    enum class CalibrationOptions {
        initialChoice = 0,
        focus1 = 1,
        focus2 = 2,
        tweakFocus = 3,
        calibrationChoice = 4,
        helpTextBoxWithClose = 5,
        measurement = 6,
        measurement1 = 7,
        measurement2 = 8,
        helpTextBoxMeasurement = 9,
    };
    static std::optional<CalibrationOptions> optionFromRawValue(int);

    /// The first position is on show when this returns.
    static std::shared_ptr<CalibrationHelp> create(gfx::Rect frame, gfx::Color initialColor, const std::string& title);

    std::shared_ptr<CalibrationHelpProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<CalibrationHelpProtocol>& delegate) { m_delegate = delegate; }

    /// The rectangles the pages are placed in, all at the decoration's y and 500 high.
    gfx::Rect mainBulletFrame() const;
    gfx::Rect mainBulletFrameRight() const;
    gfx::Rect splitWidthFrame() const;
    /// The comparison instructions, below the top bar in the wizard's superview.
    void fieldOfView();
    /// The measurement instructions, likewise.
    void measurement();

    void postSetup() override;
    void backTouched() override;
    void loadNextHelp() override;

protected:
    explicit CalibrationHelp(gfx::Rect frame);

private:
    /// The rectangle below the top bar.
    gfx::Rect boxFrame() const;

    std::weak_ptr<CalibrationHelpProtocol> m_delegate;
};

}
