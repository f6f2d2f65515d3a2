// Laying out and drawing a title card.

#include "app/videoedit/TitleCard.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/QXLogo.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <limits>

namespace orv {

namespace {

// Lays the card out top down with one running cursor: each text is measured, placed at the cursor
// and pushes it down, so the order of the calls is the order on the card. The logo is then fixed
// to the bottom right corner and the recording text is moved to end level with it. titleCardImage
// makes such a card at the movie's size and renders it to a picture.
constexpr double margin = 40;
constexpr double logoSide = 100;

}

LayoutTextForPreRoll::LayoutTextForPreRoll(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<LayoutTextForPreRoll> LayoutTextForPreRoll::create(gfx::Rect frame, PhotoMetadata& andDetails)
{
    auto card = std::shared_ptr<LayoutTextForPreRoll>(new LayoutTextForPreRoll(frame));
    card->layOut(andDetails);
    return card;
}

std::string LayoutTextForPreRoll::placeText(const PhotoMetadata& shot)
{
    if (!shot.address().empty())
        return shot.address();
    return shot.hasNoLocation() ? std::string() : shot.latLongString();
}

void LayoutTextForPreRoll::layOut(PhotoMetadata& shot)
{
    setBackgroundColor(gfx::Color::black());
    double width = bounds().width();
    double height = bounds().height();
    double size = textSize(shot.aspectRatioFromThumb());
    double cursor = margin;

    // One line of text: wrapped at the frame's width, as tall as its lines (none for an empty text), the cursor 10
    // below it.
    auto line = [&](const std::string& text, const shell::TextFace& face, gfx::Rect from, gfx::Color color) {
        auto label = ui::Label::create(from);
        label->setFont(uiFont(face));
        label->setText(text);
        label->setNumberOfLines(0);
        // An empty text gets no height but still moves the cursor by 10. The height offered is
        // practically unlimited yet far enough from the largest double to allow arithmetic on it.
        // Only the width of `from` limits the text; its height does not reach the final frame.
        gfx::Size fitted = text.empty() ? gfx::Size { 0, 0 }
                                        : label->sizeThatFits({ from.width(), std::numeric_limits<double>::max() / 4 });
        label->setFrame({ from.minX(), from.minY(), std::min(fitted.width, from.width()), fitted.height });
        label->setTextColor(color);
        label->setTextAlignment(gfx::TextAlignment::left);
        addSubview(label);
        cursor = label->frame().maxY() + 10;
        return label;
    };

    double column = width - 2 * margin;
    if (auto project = shot.projectName())
        line(*project, shell::courierBold(size), { margin, cursor, column, 120 }, gfx::Color::white());
    line(shot.sceneAndSceneDescription(), shell::courier(size), { margin, cursor, column, 120 }, gfx::Color::white());
    // The title the user gave the shot (in the title-card alert or the metadata), when it is one of their own.
    if (!shot.isDefaultTitle() && !shot.savedImageTitle().empty())
        line(shot.savedImageTitle(), shell::courier(size), { margin, cursor, column, 120 }, gfx::Color::white());

    // Text ending at y 100 leaves the cursor at 110, so the rule is drawn at 120 and the camera
    // line starts at 140.
    cursor += 10;
    auto rule = ui::View::create({ margin, cursor, column, 2 });
    rule->setBackgroundColor(gfx::Color::white());
    addSubview(rule);
    cursor += 20;

    line(shot.cameraTitle(), shell::defaultFont(size), { margin, cursor, column, 50 }, gfx::Color::white());
    line(shot.lensMM() + " " + shot.lensTitle(), shell::defaultFont(size), { margin, cursor, column, 50 },
        gfx::Color::white());

    auto logo = QXLogo::create({ 0, 0, logoSide, logoSide }, gfx::Color::white());
    addSubview(logo);
    logo->setFrame({ width - margin - logoSide, height - margin - logoSide, logoSide, logoSide });

    // Placed at the cursor only to be measured. The logo must have its frame by now, because the
    // text's width comes from it: on a card 1920 wide the logo starts at 1780, and the text may
    // run from 40 to 1760.
    auto recorded = line("Recorded:" + shot.dateTakenString() + "\n" + placeText(shot), shell::defaultFont(size),
        { margin, cursor, logo->frame().minX() - 60, 200 }, gfx::Color::darkGray());
    gfx::Rect block = recorded->frame();
    // Aligns the bottoms, so more lines grow upwards: at height 1080 both end at 1040, and a block
    // 80 high starts at 960.
    recorded->setFrame({ block.minX(), logo->frame().maxY() - block.height(), block.width(), block.height() });
}

gfx::Image titleCardImage(PhotoMetadata& shot)
{
    gfx::Size size = shot.videoSize();
    if (size.width < 1 || size.height < 1)
        return {};
    auto card = LayoutTextForPreRoll::create({ 0, 0, size.width, size.height }, shot);
    card->layoutIfNeeded();
    return card->renderImage(1);
}

}
