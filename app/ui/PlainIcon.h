#pragma once
// PlainIcon: a passive view that shows one icon kind in one colour.

#include "app/ui/SimpleButtonType.h"

#include "platform/ui/View.h"

#include <optional>

namespace orv {

/// Paints the kind into `iconRect` (the bounds it had when made; later frame changes neither move nor resize it) in
/// `colorToUse`, on a clear background. Takes touches unless a caller turns them off. Main thread only.
class PlainIcon : public ui::View {
public:
    static std::shared_ptr<PlainIcon> create(gfx::Rect frame, SimpleButtonType type, gfx::Color color);

    const std::optional<gfx::Rect>& iconRect() const { return m_iconRect; }
    void setIconRect(std::optional<gfx::Rect> rect) { m_iconRect = rect; }
    const std::optional<gfx::Color>& colorToUse() const { return m_colorToUse; }
    /// Repaints at once.
    void setColorToUse(std::optional<gfx::Color>);
    const std::optional<SimpleButtonType>& simpleButtonType() const { return m_simpleButtonType; }
    /// Shows at the next redisplay; asks for none.
    void setSimpleButtonType(std::optional<SimpleButtonType> type) { m_simpleButtonType = type; }

protected:
    explicit PlainIcon(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<gfx::Rect> m_iconRect;
    std::optional<gfx::Color> m_colorToUse;
    std::optional<SimpleButtonType> m_simpleButtonType;
};

}
