#pragma once
// DatePicker: wheels for day, month and year in the user's calendar, choosing a date.

#include "platform/ui/Control.h"

#include "platform/core/Date.h"

#include <memory>
#include <optional>

namespace ui {

class PickerView;

/// The wheels follow the current locale's calendar, order (as in its long date format) and month names, in the
/// current time zone. Choosing keeps the time of day of the date before; a day beyond the month's end settles on
/// its last day, and a date outside the minimum and maximum on the nearer bound. The user's choices send
/// valueChanged; `setDate` from code sends nothing. Main thread only.
class DatePicker : public Control {
public:
    static std::shared_ptr<DatePicker> create(gfx::Rect frame = {});
    ~DatePicker() override;

    pf::Date date() const { return m_date; }
    void setDate(pf::Date, bool animated = false);
    std::optional<pf::Date> minimumDate() const { return m_minimum; }
    void setMinimumDate(std::optional<pf::Date>);
    std::optional<pf::Date> maximumDate() const { return m_maximum; }
    void setMaximumDate(std::optional<pf::Date>);

    const std::shared_ptr<PickerView>& pickerView() const { return m_picker; }
    /// Which wheel shows what, left to right: 'd' day, 'M' month, 'y' year.
    char wheelKind(int component) const;

protected:
    explicit DatePicker(gfx::Rect frame);
    void layoutSubviews() override;

private:
    struct Impl;
    friend struct Impl;
    void setup();
    void showDate();
    void userChose();

    std::unique_ptr<Impl> m_impl;
    std::shared_ptr<PickerView> m_picker;
    pf::Date m_date;
    std::optional<pf::Date> m_minimum;
    std::optional<pf::Date> m_maximum;
};

}
