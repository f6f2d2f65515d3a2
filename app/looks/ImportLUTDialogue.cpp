/*
 * Lays out a text, the identity lookup picture and a second text in one column, each placed from
 * the measured bottom of the one above. The total then becomes the size the dialogue asks its
 * popup for, so a longer text moves what follows and makes the dialogue taller.
 */
#include "app/looks/ImportLUTDialogue.h"

#include "app/cameradata/BuiltInLooks.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

#include "platform/ui/ImageView.h"

namespace orv {

std::shared_ptr<ImportLUTDialogue> ImportLUTDialogue::create()
{
    return std::shared_ptr<ImportLUTDialogue>(new ImportLUTDialogue);
}

void ImportLUTDialogue::viewDidLoad()
{
    constexpr double width = contentWidth;
    constexpr double sideMargin = 20;
    auto& root = view();

    auto first = StandardLabel::create(gfx::Rect(sideMargin, 20, width - 2 * sideMargin, 300), 12,
        gfx::TextAlignment::center,
        "To import a LUT, first email the translation pallette pictured below to the user who has created the LUT.");
    // Zero lines means no limit. It has to be set before the measuring below, which wraps the text
    // at 500 - 2 * 20 = 460 points and replaces the provisional height of 300.
    first->setNumberOfLines(0);
    first->setTextColor(gfx::Color::black());
    setHeight(*first, first->sizeThatFits({ width - 2 * sideMargin, 0 }).height);
    root->addSubview(first);

    auto picture = ui::ImageView::create(gfx::Rect(0, bottomY(*first) + 10, 50, 50));
    picture->setImage(identityLookupImage());
    picture->setContentMode(ui::ContentMode::scaleAspectFit);
    setCenterX(*picture, width / 2);
    root->addSubview(picture);

    auto second = StandardLabel::create(gfx::Rect(sideMargin, bottomY(*picture) + 30, width - 2 * sideMargin, 20), 12,
        gfx::TextAlignment::center,
        "Have the DIT or Color Grader apply the desired LUT to the image then save it in the Photo library. You can "
        "import it using the button below.");
    second->setNumberOfLines(0);
    second->setTextColor(gfx::Color::white());
    setHeight(*second, second->sizeThatFits({ width - 2 * sideMargin, 0 }).height);
    root->addSubview(second);

    // Leaves 20 points under the last text, matching the gap above the first.
    double height = bottomY(*second) + 20;
    root->setFrame(gfx::Rect(0, 0, width, height));
    setPreferredContentSize({ width, height });
}

}
