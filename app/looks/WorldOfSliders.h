#pragma once
// WorldOfSliders: a scrolling stack of titled slider rows, each showing its value and reporting every value.

#include "platform/graphics/Color.h"
#include "platform/ui/ScrollView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv {

class SimpleSlider;

/// Rows are only added, never removed; each slides in from the right after a delay that grows with its place. A
/// row's value label shows the value rounded to the row's places while its callback gets the value itself. Main
/// thread only.
class WorldOfSliders : public ui::View {
public:
    static std::shared_ptr<WorldOfSliders> create(gfx::Rect frame);

    const std::shared_ptr<ui::ScrollView>& scroller() const { return m_scroller; }
    double previousY() const { return m_previousY; }
    const std::vector<std::shared_ptr<SimpleSlider>>& sliders() const { return m_sliders; }

    void addSlider(const std::string& name, float min, float max, float initialValue, std::int16_t roundTo,
        gfx::Color color, std::function<void(float)> sliderChangeCompletion);
    /// Every row's slider back to its start value, in the order of adding.
    void reset();

protected:
    explicit WorldOfSliders(gfx::Rect frame);
    void build();

private:
    std::shared_ptr<ui::ScrollView> m_scroller;
    double m_previousY { 0 };
    std::vector<std::shared_ptr<SimpleSlider>> m_sliders;
};

}
