/*
 * Lists saved characters in a sheet that slides up over a dimmed view. build() sets up the sheet
 * once, and loadUpItems() fills it at the start and again after each deletion. Row taps arrive at
 * loadRow() or deleteRow() by index, which check the index, update the panel and tell the
 * delegate. The panel works on its own list of characters, so storing or loading them is left to
 * the delegate.
 */
#include "app/silhouettes/ChooseModelOptions.h"

#include "app/animation/TimingCurves.h"
#include "app/animation/ViewMotion.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/SimpleButtonType.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/ui/GestureRecognizer.h"

namespace orv {

std::shared_ptr<ChooseModelOptions> ChooseModelOptions::create(gfx::Rect frame, std::vector<SavedModel> models)
{
    // Construction has two steps because build() calls shared_from_this(), which works only once a
    // shared_ptr owns the panel.
    std::shared_ptr<ChooseModelOptions> panel(new ChooseModelOptions(frame, std::move(models)));
    panel->build();
    return panel;
}

std::shared_ptr<ChooseModelOptions> ChooseModelOptions::present(
    ui::View& host, std::vector<SavedModel> models, ChooseModelAppearanceDelegate delegate, double bottom)
{
    auto panel = create(host.bounds(), std::move(models));
    panel->delegate = std::move(delegate);
    host.addSubview(panel);
    setBottomY(*panel, bottom);
    return panel;
}

ChooseModelOptions::ChooseModelOptions(gfx::Rect frame, std::vector<SavedModel> models)
    : ui::View(frame)
    , m_models(std::move(models))
{
}

void ChooseModelOptions::build()
{
    m_slider = ui::ScrollView::create({ 0, 0, 400, 50 });
    addSubview(m_slider);
    setBackgroundColor(gfx::Color::black().withAlpha(0.3));
    m_slider->setBackgroundColor(universalGreyBack());
    setCenterX(*m_slider, bounds().size.width / 2);
    // The sheet starts just below the panel's lower edge, out of view, so that loadUpItems() can
    // animate it upwards. It must therefore be placed before that call.
    setY(*m_slider, bounds().size.height);
    loadUpItems();
    auto tap = ui::TapGestureRecognizer::create();
    std::weak_ptr<ui::View> weak = shared_from_this();
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            fadeOutAndRemove(self);
    });
    addGestureRecognizer(tap);
}

void ChooseModelOptions::loadUpItems()
{
    empty(*m_slider);
    // The row handlers capture the panel weakly, since the panel owns the rows and a strong
    // capture would form a cycle.
    std::weak_ptr<ChooseModelOptions> weak = std::static_pointer_cast<ChooseModelOptions>(shared_from_this());
    double width = m_slider->bounds().size.width;
    for (std::size_t i = 0; i < m_models.size(); ++i) {
        auto row = ui::View::create({ 0, 50.0 * double(i), width, 50 });
        m_slider->addSubview(row);
        auto title = StandardLabel::create({ 0, 0, width - 60, 50 }, 12, gfx::TextAlignment::left, m_models[i].title);
        title->setTextColor(gfx::Color::white());
        row->addSubview(title);
        setX(*title, 20);
        auto remove = SimpleMenuButton::create({ 0, 0, 40, 40 }, SimpleButtonType::deleteButton, [weak, i] {
            if (auto self = weak.lock())
                self->deleteRow(i);
        });
        remove->setColorToUse(warningRed());
        row->addSubview(remove);
        setRightX(*remove, width - 10);
        setCenterY(*remove, 25);
        // The sheet grows row by row and the last row settles its size. Three rows without a
        // bottom inset need 150 + 30 = 180 points; in a panel 375 high the sheet stops at 275, and
        // the content beyond that scrolls.
        double contentHeight = row->frame().maxY() + 30 + bottomInset();
        setHeight(*m_slider, std::min(contentHeight, bounds().size.height - 100));
        m_slider->setContentSize({ m_slider->contentSize().width, contentHeight });
        auto tap = ui::TapGestureRecognizer::create();
        tap->addAction([weak, i](ui::GestureRecognizer&) {
            if (auto self = weak.lock())
                self->loadRow(i);
        });
        row->addGestureRecognizer(tap);
    }
    roundCorner(*m_slider, 10);
    m_slider->setClipsToBounds(true);
    auto slider = m_slider;
    // The sheet ends 30 points below the panel, which puts its lower rounded corners out of sight.
    // The extra 30 in the content height makes up for this, so the last row is not hidden there.
    double bottom = bounds().size.height + 30;
    ui::View::animate(
        0.3, 0, UIPropertyEasing::easeOutCubic().timingFunction(), [slider, bottom] { setBottomY(*slider, bottom); });
}

void ChooseModelOptions::deleteRow(std::size_t i)
{
    if (i >= m_models.size())
        return;
    // The character is copied before the erase, because the delegate still needs it afterwards.
    SavedModel gone = m_models[i];
    m_models.erase(m_models.begin() + std::ptrdiff_t(i));
    if (delegate.deleteThis)
        delegate.deleteThis(gone);
    // Rows capture their index, so they have to be rebuilt: after row 1 of 0, 1, 2 goes, the old
    // row 2 must answer to index 1.
    loadUpItems();
    if (m_models.empty())
        fadeOutAndRemove(shared_from_this());
}

void ChooseModelOptions::loadRow(std::size_t i)
{
    // m_models is left untouched by the fade, so the index checked here is still valid when the
    // delegate is called.
    if (i >= m_models.size())
        return;
    fadeOutAndRemove(shared_from_this());
    if (delegate.loadThis)
        delegate.loadThis(m_models[i]);
}

}
