#include "platform/core/Environment.h"

#include "platform/core/Date.h"
#include "platform/core/MachineIdentity.h"
#include "platform/core/Mutex.h"
#include "platform/core/TimeZoneDatabase.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <chrono>

namespace pf {

namespace {

struct Overrides {
    std::optional<std::string> localeId;
    std::optional<std::string> timeZoneId;
    std::optional<double> now;
    std::optional<int> firstWeekday;
};

struct EnvironmentState {
    pf::Mutex mutex;
    Overrides overrides ORV_GUARDED_BY(mutex);
};

EnvironmentState& state()
{
    static EnvironmentState s_state;
    return s_state;
}

}

struct ScopedEnvironment::Saved {
    Overrides previous;
    /// The change stamps made before a pinned clock, set aside while it is pinned: the stamps made under it follow
    /// it alone, and none of them outlives it.
    std::optional<double> latestChangeStamp;
};

std::string currentLocaleId()
{
    {
        auto& s = state();
        pf::MutexLocker lock(s.mutex);
        if (s.overrides.localeId)
            return *s.overrides.localeId;
    }
    return icu::Locale::getDefault().getName();
}

std::string currentTimeZoneId()
{
    {
        auto& s = state();
        pf::MutexLocker lock(s.mutex);
        if (s.overrides.timeZoneId)
            return *s.overrides.timeZoneId;
    }
    // A zone the system's database has is the host's even where ICU's older rules do not know it (a zone named
    // since: America/Ciudad_Juarez); ICU's detection reads what the database cannot ($TZ as a POSIX rule).
    if (auto id = hostTimeZoneIdFromDatabase())
        return *id;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    zone->getID(id);
    std::string result;
    id.toUTF8String(result);
    if (result.empty() || result == "Etc/Unknown")
        return "UTC";
    return result;
}

std::optional<int> currentFirstWeekday()
{
    auto& s = state();
    pf::MutexLocker lock(s.mutex);
    return s.overrides.firstWeekday;
}

double currentTimeSince1970()
{
    {
        auto& s = state();
        pf::MutexLocker lock(s.mutex);
        if (s.overrides.now)
            return *s.overrides.now;
    }
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

ScopedEnvironment::ScopedEnvironment(
    std::string localeId, std::string timeZoneId, std::optional<double> fixedNow, std::optional<int> firstWeekday)
    : m_saved(new Saved)
{
    auto& s = state();
    pf::MutexLocker lock(s.mutex);
    m_saved->previous = s.overrides;
    s.overrides = Overrides { std::move(localeId), std::move(timeZoneId), fixedNow, firstWeekday };
    if (fixedNow)
        m_saved->latestChangeStamp = exchangeLatestChangeStamp(0);
}

ScopedEnvironment::~ScopedEnvironment()
{
    {
        auto& s = state();
        pf::MutexLocker lock(s.mutex);
        s.overrides = m_saved->previous;
    }
    if (m_saved->latestChangeStamp)
        // discard: only the exchange matters, not the value it replaces
        (void)exchangeLatestChangeStamp(*m_saved->latestChangeStamp);
    delete m_saved;
}

void ScopedEnvironment::setNow(double secondsSince1970)
{
    auto& s = state();
    pf::MutexLocker lock(s.mutex);
    s.overrides.now = secondsSince1970;
}

Date Date::now()
{
    return Date { currentTimeSince1970() };
}

std::ostream& operator<<(std::ostream& out, Date date)
{
    return out << "Date(" << date.secondsSince1970 << ")";
}

}
