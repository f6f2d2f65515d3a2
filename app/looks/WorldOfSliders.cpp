/*
 * Stacks slider rows in a scroll view that fills the view. Adding a row places it at the running
 * offset, moves the offset past it and stretches the scroll content, so rows stand in the order of
 * the calls. A slider's callback first updates the row's label, then hands the value to the
 * caller.
 */
#include "app/looks/WorldOfSliders.h"

#include "app/animation/Cheetah.h"
#include "app/controls/SimpleSlider.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/NumberTexts.h"
#include "app/foundation/StringHelpers.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<WorldOfSliders> WorldOfSliders::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<WorldOfSliders>(new WorldOfSliders(frame));
    view->build();
    return view;
}

WorldOfSliders::WorldOfSliders(gfx::Rect frame)
    : ui::View(frame)
{
}

void WorldOfSliders::build()
{
    m_scroller = ui::ScrollView::create(bounds());
    m_scroller->setBackgroundColor(gfx::Color::black());
    addSubview(m_scroller);
}

void WorldOfSliders::addSlider(const std::string& name, float min, float max, float initialValue, std::int16_t roundTo,
    gfx::Color color, std::function<void(float)> sliderChangeCompletion)
{
    double w = orv::width(*this);
    auto row = ui::View::create(gfx::Rect(0, m_previousY, w, 60));
    row->setBackgroundColor(universalGreyBack());
    m_scroller->addSubview(row);

    auto title = StandardLabel::create(gfx::Rect(10, 10, 200, 15), 13, gfx::TextAlignment::left, uppercased(name));
    title->setTextColor(gfx::Color::rgba(0.667, 0.667, 0.667, 1));
    setKerning(*title, 3);
    row->addSubview(title);

    auto value = StandardLabel::create(
        gfx::Rect(0, 10, 100, 20), 13, gfx::TextAlignment::right, orv::roundTo(initialValue, 1));
    value->setTextColor(appColor());
    row->addSubview(value);
    setRightX(*value, w - 10);

    std::weak_ptr<StandardLabel> weakValue = value;
    auto report = [weakValue, roundTo, completion = std::move(sliderChangeCompletion)](float v) {
        // The orv:: is needed because the captured parameter roundTo hides the function of that
        // name.
        if (auto label = weakValue.lock())
            label->setText(orv::roundTo(v, roundTo));
        // Calling an empty std::function throws, so this test is what lets a row do without a
        // callback.
        if (completion)
            completion(v);
    };
    auto slider = SimpleSlider::create(gfx::Rect(10, bottomY(*title), w - 20, 40), "", color, report);
    row->addSubview(slider);
    slider->setMinMax({ min, max });
    slider->setInitialValue(initialValue);
    setHeight(*row, bottomY(*slider));
    slider->hidePopUp();

    // The title ends at 25, so a slider 40 high makes the first row 65 high and the next one
    // starts at 66; the one-point gap shows the scroller's black.
    m_previousY = bottomY(*row) + 1;
    m_scroller->setContentSize({ orv::width(*m_scroller), m_previousY });
    m_sliders.push_back(slider);

    // In from the right, one after another.
    setX(*row, w);
    cheetah(row)->remove();
    // The new row is already counted, so the first waits 0.6 s and the fifth 1.0 s, each from its
    // own adding. The weak pointer below lets a row go before its time comes.
    double after = 0.5 + 0.1 * double(m_sliders.size());
    std::weak_ptr<ui::View> weakRow = row;
    delay(after, [weakRow] {
        if (auto moving = weakRow.lock())
            cheetah(moving)->x(0).duration(0.4).easeOutCubic().run();
    });
}

void WorldOfSliders::reset()
{
    for (const auto& slider : m_sliders)
        slider->reset();
}

}
