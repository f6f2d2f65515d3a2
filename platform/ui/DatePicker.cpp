/*
 * Turns a calendar date into three wheel positions and back again. Creation runs setup, where load
 * reads the calendar, month names and wheel order from which Impl answers the picker's questions.
 * Later changes of the date go through setDate, which clamps and stores it and has showDate turn
 * the wheels. A choice on a wheel arrives through didSelectRow at userChose, which reads all three
 * wheels and calls setDate in turn. Both directions share firstYearShown, the year of row 0, so it
 * must match the rows the picker has loaded.
 */
#include "platform/ui/DatePicker.h"

#include "platform/ui/PickerView.h"

#include "platform/core/Assert.h"
#include "platform/core/Calendar.h"
#include "platform/core/Environment.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ui {

namespace {

// The year wheel's usual range, both ends included: 201 rows. showDate widens it for a date
// outside.
constexpr int firstYear = 1900;
constexpr int lastYear = 2100;

std::string utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

}

struct DatePicker::Impl : PickerViewDelegate {
    DatePicker* owner { nullptr };
    /// The user's calendar in the environment's zone, as every other part of the program has it.
    std::optional<pf::Calendar> calendar;
    std::vector<std::string> monthNames;
    std::array<char, 3> order { 'd', 'M', 'y' };
    int firstYearShown { firstYear };
    int lastYearShown { lastYear };

    void load()
    {
        icu::Locale locale(pf::currentLocaleId().c_str());
        calendar = pf::Calendar::current();
        // Month names of the calendar, standing alone as on a wheel.
        UErrorCode status = U_ZERO_ERROR;
        icu::DateFormatSymbols symbols(locale, calendar->type().c_str(), status);
        int32_t count = 0;
        // If the symbols fail to load, the name list stays empty and the month wheel shows the
        // numbers 1 to 12.
        const icu::UnicodeString* months = U_SUCCESS(status)
            ? symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE)
            : nullptr;
        monthNames.clear();
        for (int32_t i = 0; months && i < count; ++i)
            monthNames.push_back(utf8(months[i]));
        // The wheel order of the locale's long date.
        std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icu::DateFormat::kLong, locale));
        if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get())) {
            icu::UnicodeString pattern;
            simple->toPattern(pattern);
            std::string text = utf8(pattern);
            auto position = [&](std::initializer_list<char> letters) {
                // npos is the largest size_t, so a letter the pattern lacks never wins the
                // minimum, and a missing field sorts last.
                size_t best = std::string::npos;
                for (char letter : letters)
                    best = std::min(best, text.find(letter));
                return best;
            };
            // Sorting by position gives the wheel order: in "MMMM d, y" M is at 0, d at 5 and y at
            // 8, so the wheels are M, d, y. Each letter stays in the order exactly once, which
            // component() relies on.
            std::vector<std::pair<size_t, char>> found { { position({ 'd' }), 'd' }, { position({ 'M', 'L' }), 'M' },
                { position({ 'y', 'Y', 'u' }), 'y' } };
            std::stable_sort(found.begin(), found.end());
            for (size_t i = 0; i < 3; ++i)
                order[i] = found[i].second;
        }
    }

    int numberOfComponents(PickerView&) override { return 3; }
    int numberOfRows(PickerView&, int component) override
    {
        switch (order[size_t(component)]) {
        case 'd':
            // The same for every month; a day the month lacks is resolved in settingDay, and
            // showDate then selects the resulting day.
            return 31;
        case 'M':
            // Thirteen month names give thirteen rows.
            return std::max(12, int(monthNames.size()));
        default:
            return lastYearShown - firstYearShown + 1;
        }
    }
    std::string titleForRow(PickerView&, int row, int component) override
    {
        switch (order[size_t(component)]) {
        case 'd':
            return std::to_string(row + 1);
        case 'M':
            return row < int(monthNames.size()) ? monthNames[size_t(row)] : std::to_string(row + 1);
        default:
            return std::to_string(firstYearShown + row);
        }
    }
    double widthForComponent(PickerView&, int component) override { return order[size_t(component)] == 'M' ? 2 : 1; }
    void didSelectRow(PickerView&, int, int) override { owner->userChose(); }

    int component(char kind) const { return int(std::find(order.begin(), order.end(), kind) - order.begin()); }
};

std::shared_ptr<DatePicker> DatePicker::create(gfx::Rect frame)
{
    auto picker = std::shared_ptr<DatePicker>(new DatePicker(frame));
    picker->setup();
    return picker;
}

DatePicker::DatePicker(gfx::Rect frame)
    : Control(frame)
    , m_impl(std::make_unique<Impl>())
    , m_date(pf::Date::fromSecondsSince1970(pf::currentTimeSince1970()))
{
    m_impl->owner = this;
}

DatePicker::~DatePicker() = default;

// Kept out of the constructor because shared_from_this needs a shared_ptr that already owns the
// control.
void DatePicker::setup()
{
    // Must come first: showDate dereferences the calendar, and the reload asks for rows in the
    // loaded order.
    m_impl->load();
    m_picker = PickerView::create(bounds());
    m_picker->setAutoresizingMask(flexibleWidth | flexibleHeight);
    // The picker holds its delegate weakly; this control owns it and outlives the picker's use of it.
    m_picker->delegate = std::shared_ptr<PickerViewDelegate>(shared_from_this(), m_impl.get());
    addSubview(m_picker);
    m_picker->reloadAllComponents();
    showDate();
}

char DatePicker::wheelKind(int component) const
{
    return component >= 0 && component < 3 ? m_impl->order[size_t(component)] : 0;
}

void DatePicker::layoutSubviews()
{
    m_picker->setFrame(bounds());
}

void DatePicker::setDate(pf::Date date, bool)
{
    ORV_ASSERT_MAIN_THREAD();
    // The maximum is applied last, so it wins if the two bounds cross.
    if (m_minimum && date.secondsSince1970 < m_minimum->secondsSince1970)
        date = *m_minimum;
    if (m_maximum && date.secondsSince1970 > m_maximum->secondsSince1970)
        date = *m_maximum;
    m_date = date;
    showDate();
}

void DatePicker::setMinimumDate(std::optional<pf::Date> date)
{
    m_minimum = date;
    // Clamps the current date to the new bound without sending valueChanged; clearing the bound
    // leaves the date as it is.
    setDate(m_date);
}

void DatePicker::setMaximumDate(std::optional<pf::Date> date)
{
    m_maximum = date;
    setDate(m_date);
}

void DatePicker::showDate()
{
    const auto& calendar = *m_impl->calendar;
    auto parts = calendar.components(m_date);
    if (parts.month == 0)
        return;
    int day = parts.day;
    int month = parts.month - 1;
    int year = calendar.extendedYear(m_date);
    // Worked out afresh each time, so the range shrinks back later. For 1850, row 0 is 1850 and
    // the wheel has 251 rows.
    m_impl->firstYearShown = std::min(firstYear, year);
    m_impl->lastYearShown = std::max(lastYear, year);
    // Reloaded before selecting, since the number of year rows may just have changed.
    m_picker->reloadAllComponents();
    m_picker->selectRow(day - 1, m_impl->component('d'));
    m_picker->selectRow(month, m_impl->component('M'));
    m_picker->selectRow(year - m_impl->firstYearShown, m_impl->component('y'));
}

void DatePicker::userChose()
{
    // Read before setDate, which may move firstYearShown. With row 0 at 1900, row 124 is 2024.
    int year = m_impl->firstYearShown + m_picker->selectedRow(m_impl->component('y'));
    int month = m_picker->selectedRow(m_impl->component('M')) + 1;
    int day = m_picker->selectedRow(m_impl->component('d')) + 1;
    pf::Date before = m_date;
    setDate(m_impl->calendar->settingDay(m_date, year, month, day));
    // Compared after clamping: a choice pushed back to the date already held turns the wheels back
    // but sends nothing.
    if (m_date.secondsSince1970 != before.secondsSince1970)
        sendActions(valueChanged);
}

}
