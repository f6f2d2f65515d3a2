#pragma once
// SyntheticCamera: a built-in camera that renders a moving test scene, so capture works on any machine.

#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CaptureDevice.h"

namespace media {

/// The scene (sky, ground checkers, colour bars, a grey ramp and a disc that moves with time) is drawn for the
/// camera's angle of view and zoom, exposed by its exposure controls, tinted by white-balance gains that differ from
/// the scene's light and blurred by a lens position away from the scene's focus. Thread-safe.
class SyntheticCamera final : public CaptureDevice {
public:
    /// `fieldOfView` is the horizontal angle of view in degrees at zoom 1.
    static std::shared_ptr<SyntheticCamera> create(DeviceType, DevicePosition, double fieldOfView);
    /// The formats every synthetic camera offers: 4:3 video of 1280 by 960 and 1920 by 1440 (the active one) with
    /// stills up to 4032 by 3024.
    static std::vector<DeviceFormat> standardFormats(double fieldOfView);

protected:
    std::shared_ptr<const gfx::PixelBuffer> renderFrame(
        double seconds, int width, int height, const PictureState&) override;
    /// The scene's depth: the sky far (1), the bars at the middle distance (0.5), the ground coming nearer towards
    /// the bottom (0.2 at the lowest row).
    double sceneFocusPosition(double x, double y) const override;

private:
    SyntheticCamera(std::string uniqueID, std::string name, DeviceType, DevicePosition, double fieldOfView);
    double m_fieldOfView;
    gfx::PixelBufferPool m_frames { 4 };
};

}
