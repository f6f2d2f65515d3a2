#pragma once
// SwiftUIPlainIcon: the ui view the declarative icon views host, painting one icon kind over its whole bounds.

#include "app/viewkit/SimpleButtonType.h"

#include "platform/ui/View.h"

#include <optional>

namespace orv {

/// Paints `simpleButtonType` in `colorToUse` laid out in its bounds as they are at drawing time, on a clear
/// background; every assignment of the kind or colour, also of an equal one, asks for a redraw. Red `grid` until told
/// otherwise. Main thread only.
class SwiftUIPlainIcon : public ui::View {
public:
    static std::shared_ptr<SwiftUIPlainIcon> create(gfx::Rect frame = {});
    static std::shared_ptr<SwiftUIPlainIcon> create(gfx::Rect frame, SimpleButtonType, gfx::Color);
    /// A square of `width` at the origin.
    static std::shared_ptr<SwiftUIPlainIcon> create(double width, SimpleButtonType, gfx::Color);

    const std::optional<gfx::Rect>& iconRect() const { return m_iconRect; }
    void setIconRect(std::optional<gfx::Rect> rect) { m_iconRect = rect; }
    const gfx::Color& colorToUse() const { return m_colorToUse; }
    void setColorToUse(gfx::Color);
    SimpleButtonType simpleButtonType() const { return m_simpleButtonType; }
    void setSimpleButtonType(SimpleButtonType);

    /// How many drawing passes ran (for tests and counters).
    size_t drawCount() const { return m_drawCount; }

protected:
    explicit SwiftUIPlainIcon(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<gfx::Rect> m_iconRect;
    gfx::Color m_colorToUse { gfx::Color::pureRed() };
    SimpleButtonType m_simpleButtonType { SimpleButtonType::grid };
    size_t m_drawCount { 0 };
};

}
