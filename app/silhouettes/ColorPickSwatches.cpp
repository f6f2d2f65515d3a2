/*
 * Builds a bottom bar of palette buttons and a strip of swatches that is refilled whenever a
 * palette is chosen. A tapped swatch hands its colour to the owner's callback and dismisses the
 * overlay. The custom palette takes a detour: its add button asks the owner for a colour, the
 * answer is stored in the user's settings, and the palette is then rebuilt from those settings.
 * The callbacks hold the overlay weakly, so an answer that comes after it has gone is dropped.
 */
#include "app/silhouettes/ColorPickSwatches.h"

#include "app/animation/TimingCurves.h"
#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/SimpleButtonType.h"
#include "platform/ui/ControlEvents.h"

#include <cmath>

namespace orv {

using shell::GlobalSettingsiCloud;

std::string swatchTitle(SwatchType type)
{
    switch (type) {
    case SwatchType::normal:
        return "PALETTE";
    case SwatchType::skin:
        return "SKIN";
    case SwatchType::hair:
        return "HAIR";
    case SwatchType::custom:
        return "CUSTOM";
    }
    return "";
}

std::vector<gfx::Color> swatchColors(SwatchType type)
{
    switch (type) {
    case SwatchType::normal:
        return paleteColors();
    case SwatchType::skin:
        return skinColors();
    case SwatchType::hair:
        return hairColors();
    case SwatchType::custom: {
        std::vector<gfx::Color> colors;
        auto codes = GlobalSettingsiCloud::customColorCodes();
        // Reads the stored codes from the end and stops at ten colours; empty codes are skipped
        // without being counted. Of twelve filled codes, the twelfth down to the third are shown.
        for (auto code = codes.rbegin(); code != codes.rend() && colors.size() < 10; ++code)
            if (!code->empty())
                colors.push_back(colorFromHexString(*code));
        return colors;
    }
    }
    return {};
}

std::shared_ptr<ColorPickSwatches> ColorPickSwatches::create(gfx::Rect frame, SwatchType type)
{
    std::shared_ptr<ColorPickSwatches> shelf(new ColorPickSwatches(frame));
    // Separate from the constructor because build needs shared_from_this, which works only once a
    // shared_ptr owns the view.
    shelf->build(type);
    return shelf;
}

ColorPickSwatches::ColorPickSwatches(gfx::Rect frame)
    : ui::View(frame)
{
}

void ColorPickSwatches::build(SwatchType type)
{
    double w = bounds().size.width, h = bounds().size.height;
    setBackgroundColor(gfx::Color::clear());
    gfx::Color barColor = darkerColor(darkGrayBack(), 0.1);
    // The bar reaches 10 points into the bottom inset: with a height of 844 and an inset of 34 it
    // runs from 770 to 820.
    double barY = h - bottomInset() + 10 - 50;
    m_bottomShelf = ui::View::create({ 0, barY, w, 50 });
    m_bottomShelf->setBackgroundColor(barColor);
    addSubview(m_bottomShelf);
    // The strip's holder starts exactly where the bar is and in the same colour, so it seems to
    // rise out of the bar when switchPallette moves it.
    m_colorShelfHolder = ui::View::create({ 0, barY, w, 50 });
    m_colorShelfHolder->setBackgroundColor(barColor);
    addSubview(m_colorShelfHolder);
    double shelfWidth = w - 2 * leftInset();
    m_colorShelf = ui::View::create({ (w - shelfWidth) / 2, 0, shelfWidth, 50 });
    m_colorShelfHolder->addSubview(m_colorShelf);

    m_close = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    m_close->setFrame({ w - leftInset() - 40, 5, 40, 40 });
    m_close->setBackgroundColor(gfx::Color::clear());
    std::weak_ptr<ui::View> weak = shared_from_this();
    m_close->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            fadeOutAndRemove(self);
    });
    m_bottomShelf->addSubview(m_close);

    // addButton places each button here and moves the position on by 110, so this must be set
    // before the loop.
    m_nextButtonX = leftInset();
    for (auto kind : allSwatchTypes)
        m_paletteButtons.push_back(addButton(kind));
    switchPallette(type);
}

std::shared_ptr<StandardButton> ColorPickSwatches::addButton(SwatchType type)
{
    auto button = StandardButton::create(
        { m_nextButtonX, 10, 100, 30 }, swatchTitle(type), appColor(), StandardButton::StandArdButtonType::outlined);
    m_nextButtonX += 100 + spacing;
    std::weak_ptr<ColorPickSwatches> weak = std::static_pointer_cast<ColorPickSwatches>(shared_from_this());
    button->setDidTouchUpInside([weak, type] {
        if (auto self = weak.lock())
            self->switchPallette(type);
    });
    m_bottomShelf->addSubview(button);
    return button;
}

void ColorPickSwatches::switchPallette(SwatchType type)
{
    m_shown = type;
    double w = bounds().size.width;
    // Counts 50 points per column, at least one, then spreads the remaining width evenly around
    // the 40 point swatches. A width of 390 gives 7 columns and a gap of (390 - 280) / 8 = 13.75.
    int columns = std::max(1, int(std::floor((w - 10) / 50)));
    double gap = (w - 40.0 * columns) / (columns + 1);
    // Iterates over a copy, because removing a view changes the list of subviews.
    for (auto& old : std::vector(m_colorShelf->subviews()))
        old->removeFromSuperview();
    int column = 0, row = 0;
    std::weak_ptr<ColorPickSwatches> weak = std::static_pointer_cast<ColorPickSwatches>(shared_from_this());
    if (type == SwatchType::custom) {
        auto add = SimpleMenuButton::create({ 0, gap, 40, 40 }, SimpleButtonType::addButton, [weak] {
            if (auto self = weak.lock())
                self->chooseColor();
        });
        add->setColorToUse(gfx::Color::white());
        m_colorShelf->addSubview(add);
        // The add button occupies the first place, so the swatches start in the second.
        column = 1;
    }
    for (auto& color : swatchColors(type)) {
        gfx::Rect frame { column * (gap + 40) + gap, gap + row * (gap + 40), 40, 40 };
        // The colour is captured by value, since the list it comes from is gone after the loop
        // while the button lives on.
        auto swatch = SimpleMenuButton::create(frame, SimpleButtonType::colorSwatch, [weak, color] {
            auto self = weak.lock();
            if (!self)
                return;
            if (self->colorChosen)
                self->colorChosen(color);
            fadeOutAndRemove(self);
        });
        swatch->setColorToUse(color);
        m_colorShelf->addSubview(swatch);
        auto f = m_colorShelf->frame();
        // The shelf grows with its rows to end one gap below the lowest swatch: with a gap of
        // 13.75, one row gives 67.5 and two give 121.25.
        m_colorShelf->setFrame({ f.origin.x, f.origin.y, f.size.width, frame.origin.y + 40 + gap });
        if (++column == columns) {
            column = 0;
            ++row;
        }
    }
    // The strip slides up onto the bar's top edge; once there it stays.
    auto holder = m_colorShelfHolder;
    double top = m_bottomShelf->frame().origin.y - holder->frame().size.height;
    ui::View::animate(0.4, 0, UIPropertyEasing::easeOutCubic().timingFunction(), [holder, top] {
        auto f = holder->frame();
        holder->setFrame({ f.origin.x, top, f.size.width, f.size.height });
    });
}

void ColorPickSwatches::chooseColor()
{
    if (!pickCustomColor)
        return;
    std::weak_ptr<ColorPickSwatches> weak = std::static_pointer_cast<ColorPickSwatches>(shared_from_this());
    // The answer may come much later or not at all, so nothing here waits for it.
    pickCustomColor([weak](gfx::Color color) {
        if (auto self = weak.lock())
            self->colorPickerDidFinish(color);
    });
}

void ColorPickSwatches::colorPickerDidFinish(gfx::Color color)
{
    // Storing comes first because switchPallette reads the codes again; the other way round the
    // new colour would be missing. The colour is not sent to colorChosen: the user still has to
    // tap its swatch.
    GlobalSettingsiCloud::addCustomColorCode(hexString(color));
    switchPallette(SwatchType::custom);
}

}
