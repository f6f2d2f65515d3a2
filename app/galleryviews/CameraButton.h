#pragma once
// CameraButton: the drawn shutter that paints a still or a film camera and turns red while a movie records.

#include "app/controls/SimpleMenuButton.h"

#include <functional>
#include <optional>

namespace orv {

/// Rests in `buttonGrey`, white while pressed; recording paints it `warningRed`. The camera is a square as wide as
/// the button, centred vertically, or on a tablet a 60-point square in its middle. Main thread only.
class CameraButton : public SimpleMenuButton {
public:
    /// Takes the movie mode from the synced settings; the closure runs on each completed tap.
    static std::shared_ptr<CameraButton> create(gfx::Rect frame, std::function<void()> closure);

    const std::optional<bool>& recordMovies() const { return m_recordMovies; }
    /// True paints the film camera, false or none the still camera; redraws.
    void setRecordMovies(std::optional<bool>);

    /// The recording colour.
    void startRecording();
    /// The edition's resting colour again, fully opaque.
    void stopRecording();

protected:
    explicit CameraButton(gfx::Rect frame);
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<bool> m_recordMovies;
};

}
