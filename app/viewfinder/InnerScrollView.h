#pragma once
// InnerScrollView: the thin colour strip inside the exposure wheel, painting the scale of the kind being edited.

#include "app/viewfinder/ExposureButtonType.h"

#include "platform/ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace orv {

/// Dark grey to white for exposure, green to magenta for tint, blue through near-white to amber for white balance,
/// nothing for focus. Every change of `type` repaints the strip and fades it in (or out, for focus) over 0.4 s.
/// It scrolls with the wheel's content and is never redrawn for a scroll. Main thread only.
class InnerScrollView : public ui::View {
public:
    static std::shared_ptr<InnerScrollView> create(gfx::Rect frame, ExposureButtonType type);

    const std::optional<ExposureButtonType>& type() const { return m_type; }
    void setType(std::optional<ExposureButtonType>);

    /// The place of a colour temperature on a 1000 K (0) to 10000 K (1) scale.
    static double pixelPositionForKelvin(double kelvin);

    /// The stops a kind paints, as hex colours and locations measured from the strip's bottom edge; empty for
    /// focus and none.
    struct Stops {
        std::vector<std::string> colors;
        std::vector<double> positions;
    };
    static Stops stops(std::optional<ExposureButtonType>);

protected:
    explicit InnerScrollView(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<ExposureButtonType> m_type;
};

}
