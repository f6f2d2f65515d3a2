#pragma once
// CalibrateLensViewController: the screen on which the user measures a supplementary lens of their own from the
// share of the picture a rectangle takes with the lens on and with it off.

#include "app/calibration/MeasurementViewController.h"

#include <memory>
#include <optional>

namespace orv {

class LensRectangularDraw;
class StandardButton;

/// The first press of the stage button records the reading with the lens on, the second forms the magnification
/// from both and offers to keep it as the custom lens, which then becomes the lens in use. Main thread only.
class CalibrateLensViewController : public MeasurementViewController {
public:
    static std::shared_ptr<CalibrateLensViewController> create();
    ~CalibrateLensViewController() override;

    /// How many times the picture is magnified by the lens: the rectangle's share with the lens on over its share
    /// with it off (a wide adapter makes it smaller, below 1); empty when either reading found no rectangle.
    static std::optional<double> magnification(double withLensProp, double withoutLensProp);

    const std::shared_ptr<LensRectangularDraw>& rectangleDraw() const { return m_rectangleDraw; }
    const std::shared_ptr<StandardButton>& nextButton() const { return m_nextButton; }
    bool withLens() const { return m_withLens; }
    double initialProp() const { return m_initialProp; }

    /// The stage button's press.
    void nextStage();

protected:
    CalibrateLensViewController() = default;
    void viewDidLoad() override;

private:
    void addButtons();
    void firstStage();
    void saveMagnification(double);

    std::shared_ptr<LensRectangularDraw> m_rectangleDraw;
    bool m_withLens { true };
    double m_initialProp { 1.0 };
    std::shared_ptr<StandardButton> m_nextButton;
};

}
