#pragma once
// Hexagons: the help screens' decoration of five concentric hexagons that spring open, a picture in the innermost.

#include "app/calibration/HexagonView.h"

#include <memory>
#include <vector>

namespace ui {
class ImageView;
}

namespace orv {

/// The rings are 100 %, 90 %, 80 %, 70 % and 60 % of the side, outermost first, ever more opaque towards the middle
/// (the outermost invisible); they spring open from a fifth of their size 0.1 s apart as soon as the view is made.
/// The picture in the innermost ring is fitted and cut to its hexagon. Main thread only.
class Hexagons : public ui::View {
public:
    static std::shared_ptr<Hexagons> create(double width);

    const std::vector<std::shared_ptr<HexagonView>>& hexagons() const { return m_hexagons; }
    /// Set while `rotateAway()` turns the rings; true from the call until 1.2 s after the latest one.
    bool isAnimating() const { return m_isAnimating; }
    /// The picture inside the innermost ring; callers set its image.
    const std::shared_ptr<ui::ImageView>& centerImage() const { return m_centerImage; }

    /// Turns every ring but the innermost to an absolute third of a turn, from the inside out, 1/8 s apart.
    void rotateAway();

protected:
    explicit Hexagons(double width);

private:
    void build(double width);

    std::vector<std::shared_ptr<HexagonView>> m_hexagons;
    bool m_isAnimating { false };
    std::shared_ptr<ui::ImageView> m_centerImage;
};

}
