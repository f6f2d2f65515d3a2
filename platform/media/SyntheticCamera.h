#pragma once
// SyntheticCamera: a built-in camera that renders a moving test scene, so capture works on any machine.

#include "platform/core/Mutex.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CaptureDevice.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace media {

/// The scene (sky, ground checkers, colour bars, a grey ramp and a disc that moves with time) is drawn for the
/// camera's angle of view and zoom, exposed by its exposure controls, tinted by white-balance gains that differ from
/// the scene's light and blurred by a lens position away from the scene's focus. Thread-safe.
class SyntheticCamera final : public CaptureDevice {
public:
    /// Where the scene's marks lie, on a plane square to the camera: x runs from -1 to 1 across `fieldOfView`, y
    /// downwards at the same scale, so the point (x, y) lies (x, y) × tan(fieldOfView / 2) from the axis. Every
    /// camera sees the same scene, as far as its own angle of view and zoom reach.
    struct Scene {
        using Rgb = std::array<std::uint8_t, 3>;
        static constexpr double fieldOfView = 69.4;
        /// The colour bars, side by side in equal widths from `barsLeft` to `barsRight`, from `barsTop` down to
        /// `rampTop`; the grey ramp (black to white across the same width) below them down to `rampBottom`; sky
        /// beside them and above `horizon`, ground checkers of `checkerSize` below it, their edges on multiples.
        static constexpr std::array<Rgb, 7> bars { Rgb { 235, 235, 235 }, Rgb { 235, 235, 16 }, Rgb { 16, 235, 235 },
            Rgb { 16, 235, 16 }, Rgb { 235, 16, 235 }, Rgb { 235, 16, 16 }, Rgb { 16, 16, 235 } };
        static constexpr double barsLeft = -0.6;
        static constexpr double barsRight = 0.6;
        static constexpr double barsTop = -0.35;
        static constexpr double rampTop = -0.08;
        static constexpr double rampBottom = 0.0;
        static constexpr double horizon = 0.1;
        static constexpr double checkerSize = 0.2;
    };

    /// `fieldOfView` is the horizontal angle of view in degrees at zoom 1 that the picture spans and the formats
    /// report.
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
    /// What a picture is drawn with apart from its moving marks: its size, reach and tones, and the tables made of
    /// them.
    struct Look;
    /// Where the moving disc and tick fall in a picture.
    struct Marks;
    /// What a frame of the pool was last drawn with, so that drawing it again need only redraw what moved.
    struct Drawn {
        std::weak_ptr<gfx::PixelBuffer> frame; // Kept to tell the buffer by, never to keep it.
        std::shared_ptr<const Look> look;
        Area disc, tick;
        int blurRadius { 0 };
    };
    static Marks marksAt(const Look&, double seconds);
    /// Draws `area` of the picture into pixels that hold `origin` of it, row by row `stride` pixels apart.
    static void draw(const Look&, const Marks&, std::uint32_t* pixels, std::ptrdiff_t stride, Area origin, Area area);
    /// The defocus blur of a run's first frame at about a third of the cost: the box blur of the means of the
    /// picture's 4 by 4 blocks (2 by 2 for a blur under 8 pixels) at a radius that spreads as far, enlarged back
    /// linearly. Within half a level on average of the full blur. The picture is opaque, as drawn.
    static void blurRoughly(gfx::PixelBuffer&, int radius);
    std::shared_ptr<const Look> lookFor(int width, int height, double reach, const PictureState&, bool keep);
    std::optional<Drawn> takeDrawn(const std::shared_ptr<gfx::PixelBuffer>&);
    void keepDrawn(Drawn);

    double m_fieldOfView;
    gfx::PixelBufferPool m_frames { 4 };
    pf::Mutex m_drawnMutex;
    std::shared_ptr<const Look> m_look ORV_GUARDED_BY(m_drawnMutex); // The latest look of video frames.
    std::vector<Drawn> m_drawn ORV_GUARDED_BY(m_drawnMutex);
};

}
