#include "platform/core/Environment.h"
#include "platform/core/Date.h"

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

TEST(DateTest, ReferenceDateIsTheFirstOf2001)
{
    EXPECT_EQ(pf::Date::fromReferenceDate(0).secondsSince1970, 978307200.0);
    EXPECT_EQ(pf::Date::fromSecondsSince1970(978307260.0).timeIntervalSinceReferenceDate(), 60.0);
}
