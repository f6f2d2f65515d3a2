/*
 * Builds the hint from two layers, the dimming with its hole underneath and the box with its
 * labels on top, then sizes the box from the measured text before centring it. A gallery-specific
 * entry point wraps this and uses a synced setting to decide whether the hint appears.
 */
#include "app/help/QuickHelp.h"

#include "app/animation/ViewMotion.h"
#include "app/help/PartiallyTransparentView.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/ui/GestureRecognizer.h"

namespace orv {

QuickHelp::QuickHelp(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<QuickHelp> QuickHelp::create(
    gfx::Rect frame, const std::string& title, const std::string& explanation, gfx::Rect cutOut)
{
    std::shared_ptr<QuickHelp> hint(new QuickHelp(frame));
    hint->addSubview(PartiallyTransparentView::create(hint->bounds(), { TransparentPart { cutOut, 5 } }));

    auto box = ui::View::create({ 0, 0, 400, 300 });
    box->setBackgroundColor(helpBlue());
    roundCorner(*box, 10);
    hint->addSubview(box);
    hint->m_box = box;

    auto titleLabel = StandardLabel::create({ 0, 0, 360, 60 }, 20, gfx::TextAlignment::center, title);
    box->addSubview(titleLabel);
    horizontallyCenterInSuperView(*titleLabel);
    titleLabel->setTextColor(gfx::Color::white());
    titleLabel->setFont(uiFont(shell::defaultFontBold(20)));

    auto text = StandardLabel::create({ 0, 0, 360, 40 }, 15, gfx::TextAlignment::center, explanation);
    box->addSubview(text);
    horizontallyCenterInSuperView(*text);
    text->setTextColor(gfx::Color::white());
    text->setNumberOfLines(0);
    // The height of 1e6 is in effect no limit, so the width of 360 alone decides where the lines
    // wrap.
    auto fitted = text->sizeThatFits({ 360, 1e6 });
    text->setFrame({ x(*text), y(*text), 360, fitted.height });
    setY(*text, bottomY(*titleLabel) + 10);

    // The starting height of 300 is replaced here: with the title ending at 60, the text starts at
    // 70, and a text 54 high ends at 124, giving a box of 144. Centring has to follow, since it
    // depends on the final height.
    setHeight(*box, bottomY(*text) + 20);
    centerInSuperView(*box);

    fadeInFromInvisible(*hint);
    auto tap = ui::TapGestureRecognizer::create();
    // The hint owns the recognizer and so this action; a strong pointer here would form a cycle
    // and keep the hint alive after its removal.
    std::weak_ptr<QuickHelp> weak = hint;
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            fadeOutAndRemove(self);
    });
    hint->addGestureRecognizer(tap);
    return hint;
}

bool QuickHelp::showSavingToGalleryOnce(const std::shared_ptr<ui::View>& over, gfx::Rect galleryButton)
{
    const auto& shown = shell::GlobalSettingsiCloud::homeGalleryShown();
    // A null view returns before the setting is touched, so the hint can still appear on a later
    // call.
    if (!over || shown.get())
        return false;
    over->addSubview(create(over->bounds(), "Saving to Gallery",
        "Images and videos will be saved in the Gallery inside the last folder used.\nAdd new projects, then "
        "organize by Scenes, by locations or any other criteria by creating custom folders.",
        galleryButton));
    // Set as soon as the hint is added, not when the user taps it away.
    shown.set(true);
    return true;
}

}
