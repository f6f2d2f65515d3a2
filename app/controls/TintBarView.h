#pragma once
// TintBarView: the green-to-magenta track picture, and the base of the slider track drawings.

#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace orv {

/// A bar with round ends (corner radius half its height) that paints one horizontal gradient. Track drawings are
/// rendered once into a picture at scale 1 and handed to a slider; they are not shown as views. Positions run from
/// 0 at the right edge to 1 at the left edge, with the end colours solid beyond the outermost positions. Main thread
/// only.
class TintBarView : public ui::View {
public:
    static std::shared_ptr<TintBarView> create(gfx::Rect frame);

    /// Paints the gradient of the hex colours ("rrggbb") at the positions, one position per colour; extra colours
    /// or positions are ignored.
    void draw(gfx::GraphicsContext&, const std::vector<std::string>& colors, const std::vector<double>& positions);

protected:
    explicit TintBarView(gfx::Rect frame);
    template <class T> static std::shared_ptr<T> make(gfx::Rect frame)
    {
        std::shared_ptr<T> view(new T(frame));
        view->roundEnds();
        return view;
    }
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    void roundEnds();
};

}
