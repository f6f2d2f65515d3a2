// The help overlay's items: their labels and leader lines.

#include "app/help/HelpItem.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/PaddingLabel.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include <algorithm>

namespace orv {

namespace {

std::shared_ptr<ui::View> leaderLine()
{
    auto line = ui::View::create({ 0, 0, 1, 0 });
    line->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::white(), 0.5));
    return line;
}

}

HelpItem::HelpItem(const std::string& title, std::shared_ptr<ui::View> target, double width,
    std::optional<double> fontSize, bool showLine)
    : originalButton(std::move(target))
    , line(leaderLine())
    , showLine(showLine)
{
    // Reads originalButton because target has already been moved from; it must not be null. With
    // the default width of 80 and a target 60 wide, targetRoom is 40: a label joined by a line
    // starts 80 wide, one lying over its target 40.
    double targetRoom = orv::width(*originalButton) - 20;
    double labelWidth = showLine ? std::max(width, targetRoom) : std::min(width, targetRoom);
    label = PaddingLabel::create({ 0, 0, labelWidth, 500 }, fontSize.value_or(isIpad() ? 15 : 12), title);
    label->setNumberOfLines(0);
    label->sizeToFit();
    label->setBackgroundColor(accentPink());
    label->setTextColor(gfx::Color::white());
    roundCorner(*label, 10);
    // Stays transparent until repositionToFit fades it in, after the section has been laid out.
    label->setAlpha(0);
}

HelpItem::HelpItem(const gfx::AttributedString& text, std::shared_ptr<ui::View> target, double width, double fontSize)
    : originalButton(std::move(target))
    , line(leaderLine())
    , showLine(false)
{
    double labelWidth = std::min(width, orv::width(*originalButton) - 20);
    label = PaddingLabel::create({ 0, 0, labelWidth, 500 }, fontSize, text.string());
    label->setAttributedText(text);
    label->setTextAlignment(gfx::TextAlignment::left);
    label->setNumberOfLines(0);
    label->sizeToFit();
    label->setBackgroundColor(accentPink());
    roundCorner(*label, 10);
    label->setAlpha(0);
    line->setHidden(true);
}

void HelpItem::makeHorizontal()
{
    if (!showLine)
        return;
    setWidth(*label, 300);
    label->setNumberOfLines(1);
    label->sizeToFit();
    setHeight(*line, 1);
    setWidth(*line, 200);
}

}
