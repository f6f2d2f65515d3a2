/*
 * Checks that a failed save raises one alert per kind in a run but a console warning each time.
 * The fixture records alerts through its own presenter, and the tests drain the manual loop before
 * counting them. Which kinds were already told is shared state, so the fixture clears it before
 * and after each test.
 */
#include "app/foundation/FailureNotices.h"

#include "app/foundation/AppFacts.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FailureNoticesTest : public ::testing::Test {
protected:
    FailureNoticesTest()
    {
        orv::forgetToldFailures();
        orv::setMessageAlertPresenter([this](const orv::MessageAlert& alert) { shown.push_back(alert); });
    }
    ~FailureNoticesTest() override
    {
        // The presenter refers to this fixture, so it is removed before the members are destroyed.
        orv::setMessageAlertPresenter({});
        orv::forgetToldFailures();
    }

    test::ManualRunLoop loop;
    test::ConsoleCapture console;
    std::vector<orv::MessageAlert> shown;
};

}

TEST_F(FailureNoticesTest, EachKindIsShownOnceARunAndWarnedOfEveryTime)
{
    pf::Result<void> full = pf::Error { pf::ErrorCode::diskFull, "No space left on device" };
    orv::tellIfFailed(orv::FailureKind::changesNotSaved, full);
    orv::tellIfFailed(orv::FailureKind::changesNotSaved, full);
    orv::tellFailure(orv::FailureKind::settingsNotSaved, "the folder is full");
    orv::tellIfNotWritten(pf::Result<std::string>(std::string("kept.png")));
    loop.runUntilIdle();
    // Two failures of one kind give one alert, the settings failure gives the second, and the
    // successful write adds none.
    ASSERT_EQ(shown.size(), 2u) << "one alert for each kind that failed; none for a write that succeeded";
    EXPECT_EQ(shown[0].title, "CHANGES NOT SAVED");
    EXPECT_NE(shown[0].message.find("(No space left on device)"), std::string::npos) << shown[0].message;
    EXPECT_EQ(shown[1].title, "SETTINGS NOT SAVED");
    std::size_t warnings = 0;
    for (const auto& line : console.lines())
        warnings += line.rfind("warning: ", 0) == 0;
    EXPECT_EQ(warnings, 3u) << "every failure is a warning on the console";

    // The next run says it again.
    orv::forgetToldFailures();
    orv::tellIfFailed(orv::FailureKind::changesNotSaved, full);
    loop.runUntilIdle();
    EXPECT_EQ(shown.size(), 3u);
}
