#pragma once
// StorageBar: a thin bar-style progress view, the filled share in one colour and the rest of the track in another.

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <memory>

namespace orv {

/// 200 by 4 points unless given a frame; the fill grows from the left by `progress`, clamped to 0 to 1 (a progress
/// that is no number shows an empty track). Main thread only.
class StorageBar : public ui::View {
public:
    static constexpr gfx::Size defaultSize { 200, 4 };
    static std::shared_ptr<StorageBar> create(gfx::Rect frame = { 0, 0, defaultSize.width, defaultSize.height });

    double progress() const { return m_progress; }
    void setProgress(double);
    /// The colour of the unfilled track.
    const gfx::Color& trackTintColor() const { return m_trackTintColor; }
    void setTrackTintColor(gfx::Color);
    /// The colour of the filled share.
    const gfx::Color& progressTintColor() const { return m_progressTintColor; }
    void setProgressTintColor(gfx::Color);

protected:
    explicit StorageBar(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    double m_progress { 0 };
    gfx::Color m_trackTintColor { gfx::Color::white() };
    gfx::Color m_progressTintColor { gfx::Color::black() };
};

}
