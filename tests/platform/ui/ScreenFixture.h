#pragma once
// Test screens that write their life-cycle calls to a shared log, and a launched application on a manual clock.

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

class LoggingScreen : public ui::ViewController {
public:
    static std::shared_ptr<LoggingScreen> create(std::string name, std::vector<std::string>& log)
    {
        return std::shared_ptr<LoggingScreen>(new LoggingScreen(std::move(name), log));
    }
    const std::string& name() const { return m_name; }

protected:
    LoggingScreen(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    void viewDidLoad() override { m_log.push_back(m_name + " didLoad"); }
    void viewWillAppear(bool) override { m_log.push_back(m_name + " willAppear"); }
    void viewDidAppear(bool) override { m_log.push_back(m_name + " didAppear"); }
    void viewWillDisappear(bool) override { m_log.push_back(m_name + " willDisappear"); }
    void viewDidDisappear(bool) override { m_log.push_back(m_name + " didDisappear"); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

/// Launches the application on a small landscape profile with the ui clock at 0; shuts it down afterwards.
struct ScreenFixture : ::testing::Test {
    ManualRunLoop loop;
    std::vector<std::string> log;
    double now = 0;

    void SetUp() override
    {
        ui::AnimationEngine::shared().reset(0);
        auto profile = pf::DeviceProfile::builtInDesktop();
        profile.screenWidth = 600;
        profile.screenHeight = 800; // Portrait as reported: the window is landscape.
        profile.scale = 1;
        profile.safeAreaLeft = 44;
        ASSERT_TRUE(ui::Application::shared().launch(profile, {}));
        window().tick(0);
    }
    void TearDown() override { ui::Application::shared().shutDown(); }

    ui::Window& window() { return *ui::Application::shared().window(); }
    /// Moves the ui clock in frames of 1/60 s up to `seconds` later, running the main queue and laying out on the way
    /// as the host does.
    void run(double seconds)
    {
        double end = now + seconds;
        while (now < end - 1e-9) {
            now = std::min(end, now + 1.0 / 60);
            loop.runUntilIdle(); // Work queued on the main queue runs between frames.
            window().tick(now);
            window().layoutPass();
        }
    }
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }
};

}
