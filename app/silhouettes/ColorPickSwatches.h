#pragma once
// ColorPickSwatches: the overlay from which the user picks the colour of one part of a figure.

#include "app/silhouettes/SwatchType.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace orv {

class AnimatingCloseButtonFromNothing;
class StandardButton;

/// A clear view over the whole screen: a dark bar at the bottom with the four palette buttons and a close button,
/// and above it the swatches of the palette shown, in rows that do not scroll. A tapped swatch goes to
/// `colorChosen` and the shelf fades out; the custom palette starts with an add button that asks for a colour
/// through `pickCustomColor` (nothing happens while it is empty) and keeps the colour among the user's own.
/// Main thread only.
class ColorPickSwatches : public ui::View {
public:
    static std::shared_ptr<ColorPickSwatches> create(gfx::Rect frame, SwatchType);

    std::function<void(gfx::Color)> colorChosen;
    /// Asks the user for a colour and hands it back through the continuation (or never, when cancelled).
    std::function<void(std::function<void(gfx::Color)>)> pickCustomColor;

    static constexpr double spacing = 10;
    const std::shared_ptr<AnimatingCloseButtonFromNothing>& close() const { return m_close; }
    const std::shared_ptr<ui::View>& bottomShelf() const { return m_bottomShelf; }
    const std::shared_ptr<ui::View>& colorShelfHolder() const { return m_colorShelfHolder; }
    const std::shared_ptr<ui::View>& colorShelf() const { return m_colorShelf; }
    SwatchType shown() const { return m_shown; }

    void chooseColor();
    void switchPallette(SwatchType);
    std::shared_ptr<StandardButton> addButton(SwatchType);
    /// The picked custom colour: kept with the user's colours, then the custom palette again.
    void colorPickerDidFinish(gfx::Color);

protected:
    explicit ColorPickSwatches(gfx::Rect frame);

private:
    void build(SwatchType);

    std::shared_ptr<AnimatingCloseButtonFromNothing> m_close;
    std::shared_ptr<ui::View> m_bottomShelf;
    std::shared_ptr<ui::View> m_colorShelfHolder;
    std::shared_ptr<ui::View> m_colorShelf;
    std::vector<std::shared_ptr<StandardButton>> m_paletteButtons;
    double m_nextButtonX { 0 };
    SwatchType m_shown { SwatchType::normal };
};

}
