#include "app/pickers/PickCamera.h"
#include "platform/decl/HostingView.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Window.h"
#include "tests/app/pickers/PickerFixture.h"

#include <filesystem>

namespace {

using orv::NewCameraStage;

class PickerScreensTest : public test::PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        ui::AnimationEngine::shared().reset(0);
        m_host = std::make_unique<host::HeadlessHost>(host::HostScreen::tablet());
    }
    void TearDown() override
    {
        m_hosting.reset();
        m_host.reset();
    }

    /// Shows the picker at the stage and lets it settle.
    void open(NewCameraStage stage)
    {
        m_settings = makeSettings();
        auto settings = m_settings;
        m_hosting = decl::HostingView::create(orv::PickCamera { [settings] { return settings; }, stage });
        auto size = m_host->profile().screenSize;
        m_hosting->setFrame(gfx::Rect({ 0, 0 }, size));
        auto root = ui::View::create(gfx::Rect({ 0, 0 }, size));
        root->addSubview(m_hosting);
        m_host->setRootView(root);
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            m_runLoop.runUntilIdle();
            m_host->advance(0.5);
            m_host->window()->layoutPass();
        }
        m_runLoop.runUntilIdle();
        m_host->advance(1.5);
    }
    void writeScreenshot(const char* name)
    {
        auto out = std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / name;
        std::filesystem::create_directories(out.parent_path());
        auto written = m_host->writePng(out);
        ASSERT_FALSE(written.isError()) << written.error().message;
    }

    std::unique_ptr<host::HeadlessHost> m_host;
    std::shared_ptr<decl::HostingView> m_hosting;
    std::shared_ptr<orv::PickCameraSettings> m_settings;
};

TEST_F(PickerScreensTest, TheCameraPickerOpensOnTheDigitalMakers)
{
    open(NewCameraStage::cameraManufacturer);
    EXPECT_EQ(m_settings->stage(), NewCameraStage::cameraManufacturer);
    writeScreenshot("camera-picker.png");
}

TEST_F(PickerScreensTest, TheLensPickerOpensOnTheLensesOfTheSeriesInUse)
{
    open(NewCameraStage::lensPicker);
    EXPECT_EQ(m_settings->stage(), NewCameraStage::lensPicker);
    writeScreenshot("lens-picker.png");
}

}
