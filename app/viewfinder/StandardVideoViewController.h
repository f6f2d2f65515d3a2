#pragma once
// StandardVideoViewController: the base of the set-up screens that show a small live picture of the back camera.

#include "app/capture/CaptureEnvironment.h"
#include "app/ui/DefaultViewController.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace orv {

class BasicMetalVideo;

/// Holds the preview, runs its camera only while the screen is on display (from half a second after it comes on
/// display until it leaves it) and works out the preview rectangle that fits a height at the current format's
/// shape. The subclass makes the preview, places it and adds it before the screen is shown. Main thread only.
class StandardVideoViewController : public DefaultViewController {
public:
    /// Kept for the calibration screens; nothing uses it yet.
    enum class CalibrationType : std::int64_t { focus = 0, fov = 1 };
    /// No value outside 0 and 1.
    static std::optional<CalibrationType> calibrationType(std::int64_t rawValue);

    /// How long after coming on display the camera starts.
    static constexpr double captureStartDelay = 0.5;

    const std::shared_ptr<BasicMetalVideo>& previewView() const { return m_previewView; }
    void setPreviewView(std::shared_ptr<BasicMetalVideo> view) { m_previewView = std::move(view); }
    /// What the preview and the frame shape are read from.
    const CaptureEnvironment& captureEnvironment() const { return m_captureEnvironment; }

    /// The largest rectangle of the format's shape, at most `height` high and as wide as the usable screen,
    /// centred across it with its top at 0. Without a usable format it is the whole band.
    virtual gfx::Rect frameGivenHeight(double height) const;
    /// The format's width over height; without a usable format none.
    std::optional<double> sensorAspectRatio() const;

    bool isOnDisplay() const { return m_onDisplay; }

protected:
    explicit StandardVideoViewController(CaptureEnvironment = CaptureEnvironment::standard());
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    static bool runsCamera();

    CaptureEnvironment m_captureEnvironment;
    std::shared_ptr<BasicMetalVideo> m_previewView;
    bool m_onDisplay { false };
    // Counts the appearances, so a start scheduled for an earlier one is dropped.
    std::uint64_t m_appearance { 0 };
};

}
