#pragma once
// FilmstripIcon: a plain view showing the film strip in the accent colour over a dark veil.

#include "platform/ui/View.h"

namespace orv {

/// The strip fills the bounds in the running edition's accent colour at 90 % over 40 % black. Takes no part in
/// touch handling. Main thread only.
class FilmstripIcon : public ui::View {
public:
    static std::shared_ptr<FilmstripIcon> create(gfx::Rect frame);

protected:
    explicit FilmstripIcon(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
};

}
