// Laying out and drawing a title card.

#include "app/videoedit/TitleCard.h"

#include "app/gallery/PhotoMetadata.h"
#include "app/shell/TextFaces.h"
#include "app/ui/AppFonts.h"
#include "app/ui/Palette.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace orv {

TitleCardText TitleCardText::of(const PhotoMetadata& shot)
{
    TitleCardText text;
    text.title = shot.isDefaultTitle() || shot.savedImageTitle().empty() ? "Untitled" : shot.savedImageTitle();
    auto add = [&](std::string line) {
        if (!line.empty())
            text.details.push_back(std::move(line));
    };
    add("Recorded: " + shot.dateTakenString());
    add(shot.cameraTitle());
    add(shot.fullLensDescription());
    add(shot.locationString());
    return text;
}

gfx::Image renderTitleCard(const TitleCardText& text, gfx::Size pixels)
{
    if (pixels.width < 1 || pixels.height < 1)
        return {};
    auto card = ui::View::create({ 0, 0, pixels.width, pixels.height });
    card->setBackgroundColor(backgroundGrey());
    // Sizes follow the card's height, so a card of any resolution looks the same.
    double unit = pixels.height / 720.0;
    double margin = std::max(8.0, 60 * unit);
    double width = pixels.width - 2 * margin;

    auto title = ui::Label::create({ margin, 0, width, 10 });
    title->setFont(uiFont(shell::defaultFontBold(std::max(10.0, 64 * unit))));
    title->setTextColor(gfx::Color::white());
    title->setNumberOfLines(2);
    title->setText(text.title);
    gfx::Size titleSize = title->sizeThatFits({ width, pixels.height });
    double lineHeight = std::max(8.0, 36 * unit);
    double detailsHeight = double(text.details.size()) * lineHeight * 1.25;
    double rule = std::max(1.0, 4 * unit);
    double gap = std::max(2.0, 14 * unit);
    double total = titleSize.height + 2 * gap + rule + detailsHeight;
    double y = std::max(margin * 0.5, (pixels.height - total) / 2);
    title->setFrame({ margin, y, width, titleSize.height });
    card->addSubview(title);
    y += titleSize.height + gap;

    auto accent = ui::View::create({ margin, y, std::min(width, 160 * std::max(unit, 0.1)), rule });
    accent->setBackgroundColor(appColor());
    card->addSubview(accent);
    y += rule + gap;

    for (const auto& line : text.details) {
        auto label = ui::Label::create({ margin, y, width, lineHeight * 1.25 });
        label->setFont(uiFont(shell::defaultFont(lineHeight * 0.8)));
        label->setTextColor(gfx::Color::white().withAlpha(0.85));
        label->setText(line);
        card->addSubview(label);
        y += lineHeight * 1.25;
    }
    card->layoutIfNeeded();
    return card->renderImage(1);
}

gfx::Image titleCardImage(PhotoMetadata& shot)
{
    return renderTitleCard(TitleCardText::of(shot), shot.videoSize());
}

}
