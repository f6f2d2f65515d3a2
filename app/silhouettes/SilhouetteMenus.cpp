// The two bars of silhouette editing.

#include "app/silhouettes/ModelAppearanceMenu.h"
#include "app/silhouettes/SilhouetteMenu.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/SimpleButtonType.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

namespace {

/// An icon button of the kind, `width` square, centred on the bar's height at x 10.
std::shared_ptr<SimpleMenuButton> iconButton(
    ui::View& bar, double width, SimpleButtonType type, gfx::Color color, std::function<void()> action)
{
    // The x set below is only a starting place; callers that stand the button at the right end
    // move it with setRightX afterwards.
    auto button = SimpleMenuButton::create({ 0, 0, width, width }, type, std::move(action));
    bar.addSubview(button);
    button->setColorToUse(color);
    setCenterY(*button, bar.bounds().size.height / 2);
    setX(*button, 10);
    return button;
}

std::shared_ptr<StandardButton> outlinedButton(ui::View& bar, gfx::Rect frame, const std::string& title)
{
    // The caller gives only the size and sets x itself, since the frames passed in start at x 0.
    // The tap action is left unset here and has to be added by the caller.
    auto button = StandardButton::create(frame, title, appColor(), StandardButton::StandArdButtonType::outlined);
    bar.addSubview(button);
    setCenterY(*button, bar.bounds().size.height / 2);
    return button;
}

}

std::shared_ptr<SilhouetteMenu> SilhouetteMenu::create(gfx::Rect frame)
{
    // The object must belong to a shared_ptr before build runs, because build calls
    // shared_from_this. That is why construction and building are two steps.
    std::shared_ptr<SilhouetteMenu> bar(new SilhouetteMenu(frame));
    bar->build();
    return bar;
}

// Lays the controls from right to left, each placed against the left edge of the one before, so
// the order of the calls matters. With a bar 400 wide and an inset of 10, delete spans 360 to 390,
// save 150 to 350 and add 80 to 140.
void SilhouetteMenu::build()
{
    setBackgroundColor(universalGreyBack());
    std::weak_ptr<SilhouetteMenu> weak = std::static_pointer_cast<SilhouetteMenu>(shared_from_this());
    // Turns a delegate member into a tap action. It keeps the member's address, not its present
    // value, so the function is looked up at the tap. The bar is held weakly because it owns the
    // buttons that own these actions.
    auto send = [weak](std::function<void()> SilhouetteMenuDelegate::*member) {
        return [weak, member] {
            auto self = weak.lock();
            if (self && self->delegate.*member)
                (self->delegate.*member)();
        };
    };
    m_delete = iconButton(
        *this, 30, SimpleButtonType::deleteButton, gfx::Color::darkGray(), send(&SilhouetteMenuDelegate::deleteModel));
    m_delete->setColorToUse(warningRed());
    setRightX(*m_delete, bounds().size.width - leftInset());
    m_save = outlinedButton(*this, { 0, 0, 200, 30 }, "SAVE STAND-IN");
    m_save->setDidTouchUpInside(send(&SilhouetteMenuDelegate::saveScene));
    setRightX(*m_save, x(*m_delete) - spacing);
    m_add = outlinedButton(*this, { 0, 0, 60, 30 }, "ADD");
    m_add->setDidTouchUpInside(send(&SilhouetteMenuDelegate::addModel));
    setRightX(*m_add, x(*m_save) - spacing);
}

std::shared_ptr<ModelAppearanceMenu> ModelAppearanceMenu::create(gfx::Rect frame)
{
    std::shared_ptr<ModelAppearanceMenu> bar(new ModelAppearanceMenu(frame));
    bar->build();
    return bar;
}

void ModelAppearanceMenu::build()
{
    setBackgroundColor(universalGreyBack());
    // Icons leave 5 points of the bar's height free and stop growing at 50: a bar 44 high gives
    // 39, one 60 high gives 50.
    double icon = std::min(bounds().size.height - 5, 50.0);
    std::weak_ptr<ModelAppearanceMenu> weak = std::static_pointer_cast<ModelAppearanceMenu>(shared_from_this());
    auto send = [weak](std::function<void()> SilhouetteMenuDelegate::*member) {
        return [weak, member] {
            auto self = weak.lock();
            if (self && self->delegate.*member)
                (self->delegate.*member)();
        };
    };
    m_close = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    m_close->setBackgroundColor(gfx::Color::clear());
    addSubview(m_close);
    // Closing goes through saveScene, so leaving by this button keeps the changes.
    m_close->setDidTouchUpInside(send(&SilhouetteMenuDelegate::saveScene));
    setCenterY(*m_close, bounds().size.height / 2);
    setRightX(*m_close, bounds().size.width - leftInset());
    auto help
        = iconButton(*this, icon, SimpleButtonType::helpButton, appColor(), send(&SilhouetteMenuDelegate::showHelp));
    setRightX(*help, x(*m_close) - spacing);
    auto reset = iconButton(
        *this, icon, SimpleButtonType::resetButton, appColor(), send(&SilhouetteMenuDelegate::resetPosition));
    setRightX(*reset, x(*help) - spacing);
}

void ModelAppearanceMenu::setColors(std::vector<std::shared_ptr<scene::Material>> colors)
{
    // The place of a material in this list is the number later reported to the delegate, so its
    // order must match what the receiver of colorPicked expects.
    m_colors = std::move(colors);
    addColors();
}

void ModelAppearanceMenu::addColors()
{
    // The old buttons fade while the new row is already being built, so both lists are emptied at
    // once and refer only to the new buttons.
    for (auto& old : m_placed)
        fadeOutAndRemove(old);
    m_placed.clear();
    m_colorButtons.clear();
    double h = std::min(bounds().size.height - 10, 50.0);
    m_skin = outlinedButton(*this, { 0, 0, 2 * h, h }, "SKIN");
    setX(*m_skin, leftInset());
    m_hair = outlinedButton(*this, { 0, 0, 2 * h, h }, "HAIR");
    setX(*m_hair, rightX(*m_skin) + 5);
    m_placed = { m_skin, m_hair };
    bool hasHair = std::any_of(m_colors.begin(), m_colors.end(), [](auto& m) { return m->name() == "hair"; });
    m_hair->setHidden(!hasHair);
    // A hidden hair button leaves no gap. With h 40 and an inset of 10, skin spans 10 to 90 and
    // hair 95 to 175; the first swatch starts at 180, or at 95 without hair.
    double next = (hasHair ? rightX(*m_hair) : rightX(*m_skin)) + 5;
    std::weak_ptr<ModelAppearanceMenu> weak = std::static_pointer_cast<ModelAppearanceMenu>(shared_from_this());
    // The row is rebuilt before the pick is marked. That drops the border of an earlier pick and
    // puts the new one on a button that stays; the other way round the border would fade away with
    // the old row.
    auto pick = [weak](std::size_t i, SwatchType type) {
        return [weak, i, type] {
            if (auto self = weak.lock()) {
                self->addColors();
                self->colorPicked(i, type);
            }
        };
    };
    // Each pass adds exactly one entry to m_colorButtons, so entry i is the button of material i.
    // Skin and hair are already in m_placed and must not be added there again.
    for (std::size_t i = 0; i < m_colors.size(); ++i) {
        const auto& name = m_colors[i]->name();
        if (name == "skin") {
            m_skin->setDidTouchUpInside(pick(i, SwatchType::skin));
            m_colorButtons.push_back(m_skin);
        } else if (name == "hair") {
            m_hair->setDidTouchUpInside(pick(i, SwatchType::hair));
            m_colorButtons.push_back(m_hair);
        } else {
            auto swatch
                = SimpleMenuButton::create({ 0, 0, h, h }, SimpleButtonType::colorSwatch, pick(i, SwatchType::normal));
            makeRounded(*swatch);
            swatch->setColorToUse(m_colors[i]->diffuse());
            addSubview(swatch);
            setCenterY(*swatch, bounds().size.height / 2);
            setX(*swatch, next);
            bounceIn(*swatch);
            next += h + 5;
            m_colorButtons.push_back(swatch);
            m_placed.push_back(swatch);
        }
    }
}

void ModelAppearanceMenu::colorPicked(std::size_t which, SwatchType type)
{
    // A number outside the row gets no border, but the delegate is still told.
    if (which < m_colorButtons.size())
        addBorder(*m_colorButtons[which], gfx::Color::white(), 3);
    if (delegate.colorPicked)
        delegate.colorPicked(which, type);
}

}
