#include "platform/core/Environment.h"
#include "platform/core/Date.h"
#include "platform/core/MachineIdentity.h"

#include <gtest/gtest.h>

TEST(EnvironmentTest, ScopedEnvironmentPinsAndRestores)
{
    {
        pf::ScopedEnvironment env("en_GB", "Europe/London", 1709726400.0);
        EXPECT_EQ(pf::currentLocaleId(), "en_GB");
        EXPECT_EQ(pf::currentTimeZoneId(), "Europe/London");
        EXPECT_EQ(pf::Date::now().secondsSince1970, 1709726400.0);
        env.setNow(10);
        EXPECT_EQ(pf::currentTimeSince1970(), 10);
    }
    EXPECT_GT(pf::currentTimeSince1970(), 1.6e9);
}

// A pinned clock's change stamps follow that clock, whatever stamps the process made before it (on the machine's
// clock, or under another pin), and none of them outlives it: stamps made after follow the earlier ones again.
TEST(EnvironmentTest, APinnedClocksChangeStampsFollowItAloneAndEndWithIt)
{
    const double before = pf::nextChangeStamp();
    {
        pf::ScopedEnvironment later("en_US", "UTC", before + 10 * pf::changeStampTolerance);
        EXPECT_GE(pf::nextChangeStamp(), before + 10 * pf::changeStampTolerance);
    }
    {
        pf::ScopedEnvironment earlier("en_US", "UTC", 1700000000.0);
        double stamp = pf::nextChangeStamp();
        EXPECT_GE(stamp, 1700000000.0);
        EXPECT_LT(stamp, 1700000000.0 + 1) << "the stamps made before the pin were left behind";
    }
    double after = pf::nextChangeStamp();
    EXPECT_GT(after, before);
    EXPECT_LT(after, before + pf::changeStampTolerance) << "a stamp of the later pin outlived it";
}

TEST(DateTest, ReferenceDateIsTheFirstOf2001)
{
    EXPECT_EQ(pf::Date::fromReferenceDate(0).secondsSince1970, 978307200.0);
    EXPECT_EQ(pf::Date::fromSecondsSince1970(978307260.0).timeIntervalSinceReferenceDate(), 60.0);
}
