#pragma once
// FrameLineButton: the frame-line editor's icon button for one editing function, with an optional small title.

#include "app/controls/StandardButton.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace orv {

/// Paints the function's drawing over its whole bounds in `colorToUse`, the title on top. A press shows as half
/// alpha until the tap completes. Main thread only.
class FrameLineButton : public StandardButton {
public:
    /// The eight editing functions; each names the button's icon and the panel it opens.
    enum class FramelineButtonType : std::int64_t {
        aspectRatio = 0,
        frameLines,
        shading,
        cross,
        lineThickness,
        lineStyle,
        move,
        scale,
    };
    /// No value outside 0 to 7.
    static std::optional<FramelineButtonType> framelineButtonType(std::int64_t rawValue);
    /// The name of the function's drawing in the frame-line editor art ("drawAspect" …).
    static std::string_view drawingName(FramelineButtonType);

    /// No type and no colour: draws nothing until both are given.
    static std::shared_ptr<FrameLineButton> create(gfx::Rect frame);
    static std::shared_ptr<FrameLineButton> create(gfx::Rect frame, FramelineButtonType, std::function<void()> closure);

    const std::optional<FramelineButtonType>& simpleButtonType() const { return m_simpleButtonType; }
    void setSimpleButtonType(std::optional<FramelineButtonType>);
    const std::optional<gfx::Color>& colorToUse() const { return m_colorToUse; }
    /// Recolours the icon and the title.
    void setColorToUse(std::optional<gfx::Color>);
    const std::optional<gfx::Rect>& iconRect() const { return m_iconRect; }
    const std::optional<gfx::Color>& highlightColor() const { return m_highlightColor; }
    const std::optional<gfx::Color>& offColor() const { return m_offColor; }
    const std::optional<double>& shading() const { return m_shading; }
    /// A white background at the value as alpha; none leaves the background as it is.
    void setShading(std::optional<double>);

    /// A centred title in the 12-point face that keeps its size; `text` is left alone.
    void setUpLabel(const std::string& title) override;
    void touchDownEffects() override;
    void touchUpEffects() override;

protected:
    explicit FrameLineButton(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<FramelineButtonType> m_simpleButtonType;
    std::optional<gfx::Rect> m_iconRect;
    std::optional<gfx::Color> m_highlightColor;
    std::optional<gfx::Color> m_offColor;
    std::optional<double> m_shading;
    std::optional<gfx::Color> m_colorToUse;
};

}
