#include "app/shell/Model.h"

#include "app/shell/CameraSetup.h"
#include "app/shell/DeviceCameraAngles.h"
#include "app/shell/FeedbackReporter.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/LensScale.h"
#include "app/shell/ServiceKeys.h"
#include "app/shell/TesselVersion.h"
#include "platform/core/DeviceProfile.h"
#include "platform/net/Reachability.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace shell {
namespace {

class FakeSetup final : public CameraSetup {
public:
    double hSize = 36;
    double lens = 50;
    double squeeze = 1;
    double aspectRatio = 1.5;
    int initialLoads = 0;
    std::optional<double> jumpedTo;

    void initialLoad() override { ++initialLoads; }
    double effectiveLensMM() const override { return lens; }
    double cameraHSize() const override { return hSize; }
    double squeezeRatio() const override { return squeeze; }
    double sensorAspectRatio() const override { return aspectRatio; }
    void jumpToFirstMeaningfulLens(double widest) override { jumpedTo = widest; }
    pf::Result<void> loadFromURL(const std::filesystem::path&) override { return {}; }
    std::string currentCameraSensorName() const override { return "ALEXA 35"; }
    std::string currentCameraAspectRatio() const override { return "1.46:1"; }
};

class FakeCameras final : public DeviceCameraAngles {
public:
    FakeCameras()
        : DeviceCameraAngles(CameraType::wideAngle)
    {
    }
    std::map<CameraType, std::optional<double>> stored { { CameraType::wideAngle, 70.0 } };
    std::map<CameraType, std::optional<double>> reported { { CameraType::wideAngle, 70.0 } };

    bool hasCamera(CameraType type) const override { return type == CameraType::wideAngle || stored.contains(type); }
    std::optional<double> appropriateHAngle(CameraType type) const override
    {
        auto found = stored.find(type);
        return found == stored.end() ? std::nullopt : found->second;
    }
    std::optional<double> reportedFieldOfView(CameraType type) const override
    {
        auto found = reported.find(type);
        return found == reported.end() ? std::nullopt : found->second;
    }
};

class ModelTest : public ::testing::Test {
protected:
    ModelTest()
    {
        m_setup = std::make_shared<FakeSetup>();
        m_cameras = std::make_shared<FakeCameras>();
        ModelServices services;
        services.makeCameraPackage = [this] { return m_setup; };
        services.makeDeviceCameraAngles = [this] { return m_cameras; };
        services.makeReachability = [this] { return net::Reachability::create([this] { return m_network; }, 2.0); };
        services.registerMapsKey = [this](const std::string& key) { m_registeredKeys.push_back(key); };
        m_model = Model::create(std::move(services));
        m_model->loadCameraSettings();
    }
    ~ModelTest() override
    {
        m_model.reset();
        setTesselVersionPersistence({});
        setTesselVersion(TesselVersion::tesselMkI);
    }

    test::ManualRunLoop m_loop;
    test::TempHome m_home;
    pf::ScopedDeviceProfile m_device { "iPhone14,7" };
    std::shared_ptr<FakeSetup> m_setup;
    std::shared_ptr<FakeCameras> m_cameras;
    net::NetworkStatus m_network { net::NetworkStatus::reachable };
    std::vector<std::string> m_registeredKeys;
    std::shared_ptr<Model> m_model;
};

TEST(LensScaleTest, WidthsAndAnglesOfTheWorkedExample)
{
    EXPECT_NEAR(widthAtFixedDistance(70), 1400.415, 1e-3);
    EXPECT_NEAR(horizontalFieldOfView(36, 50, 1), 39.598, 1e-3);
    EXPECT_NEAR(cameraWidthAtFixedDistance(36, 50, 1), 720, 1e-9);
    EXPECT_NEAR(cameraWidthAtFixedDistance(36, 50, 2), 1440, 1e-9) << "a squeeze of 2 doubles the width";
    EXPECT_NEAR(*widestFocalLength(36, 1, 70.0), 25.707, 1e-3);
    EXPECT_NEAR(*widestFocalLength(36, 1, 50.0), 38.601, 1e-3);
}

TEST(LensScaleTest, TheWidestShowableLensSeesExactlyTheDeviceAngleSqueezeIncluded)
{
    struct Case {
        double hSize, squeeze, deviceAngle, expected;
        const char* why;
    };
    const Case cases[] = {
        { 36, 1, 70, 25.707, "spherical" },
        { 23.76, 2, 69.4, 34.314, "a 2x lens doubles the width the format sees, so the lens is twice as long" },
        { 23.76, 1.33, 69.4, 22.819, "a 1.33x lens" },
        { 27.99, 2, 106.7, 20.825, "on an ultra-wide camera" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto focal = widestFocalLength(c.hSize, c.squeeze, c.deviceAngle);
        ASSERT_TRUE(focal);
        EXPECT_NEAR(*focal, c.expected, 1e-3);
        EXPECT_NEAR(horizontalFieldOfView(c.hSize, *focal, c.squeeze), c.deviceAngle, 1e-9)
            << "the format's angle with that lens is the device's";
    }
}

TEST(LensScaleTest, AnAngleThatCannotBeUsedNeverReachesTheScale)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        std::optional<double> angle;
        double cameraWidth;
        double expected;
        const char* why;
    };
    const Case cases[] = {
        { 70.0, 720, 1400.4150 / 720, "a known angle" },
        { std::nullopt, 720, 1.0, "unknown" },
        { 0.0, 720, 1.0, "zero" },
        { -10.0, 720, 1.0, "negative" },
        { std::nan(""), 720, 1.0, "not a number" },
        { infinity, 720, 1.0, "infinite" },
        { 180.0, 720, 1.0, "a half turn has no finite width" },
        { 70.0, 0, 1.0, "a camera of no width" },
        { 70.0, std::nan(""), 1.0, "a camera width that is not a number" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(rawScale(c.angle, c.cameraWidth), c.expected, 1e-6);
        EXPECT_EQ(widestFocalLength(36, 1, c.angle).has_value(), usableAngle(c.angle).has_value());
    }
}

TEST_F(ModelTest, ScaleFollowsCameraLensAndAdapter)
{
    struct Case {
        double hSize;
        double lens;
        double squeeze;
        SupplementaryLens adapter;
        double expected;
        const char* why;
    };
    const double deviceWidth = widthAtFixedDistance(70);
    const Case cases[] = {
        { 36, 50, 1, SupplementaryLens::none, 1.94502, "the worked example" },
        { 36, 1000 * 36 / deviceWidth, 1, SupplementaryLens::none, 1.0, "camera width equal to the device width" },
        { 36, 50, 1, SupplementaryLens::telephoto, 1.94502 / 2, "the x2 adapter halves the scale" },
        { 36, 50, 2, SupplementaryLens::none, 1.94502 / 2, "a squeeze of 2 halves the scale" },
        { 36, 200, 1, SupplementaryLens::none, 1.94502 * 4, "four times the focal length" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        m_setup->hSize = c.hSize;
        m_setup->lens = c.lens;
        m_setup->squeeze = c.squeeze;
        GlobalSettingsiCloud::currentSupplimentaryLens().set(c.adapter);
        EXPECT_NEAR(m_model->scale(), c.expected, 1e-4);
        EXPECT_EQ(m_model->scale(), m_model->orvaneProScale());
    }
}

TEST_F(ModelTest, AFormatNarrowerThanTheCameraDrawsThePictureSmallerAndMayLeaveARim)
{
    struct Case {
        double aspect, lens;
        bool rim;
        const char* why;
    };
    // 36 mm wide at 50 mm on a 70 degree camera: a lens scale of 1.945.
    const Case cases[] = {
        { 1.5, 50, false, "wider than the camera: the lens scale itself" },
        { 1.0, 50, false, "square: 1.945 x 0.75" },
        { 1.0, 30, true, "square with a shorter lens: 1.167 x 0.75 leaves a rim above and below" },
        { 1.5, 30, false, "the same lens on the wider format fills it" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        m_setup->aspectRatio = c.aspect;
        m_setup->lens = c.lens;
        EXPECT_NEAR(m_model->pictureScale(), m_model->scale() * cropRegion(c.aspect).size.width, 1e-12);
        EXPECT_EQ(m_model->pictureScale() < 1, c.rim);
        EXPECT_EQ(m_model->shouldAddOverlay(), c.rim) << "the rim takes the back arrows";
    }
}

TEST_F(ModelTest, AnUnknownDeviceAngleKeepsTheScaleUsableAndIsSaid)
{
    test::ConsoleCapture console;
    struct Case {
        std::optional<double> angle;
        const char* why;
    };
    const Case cases[] = {
        { std::nullopt, "the device table has no angle" },
        { 0.0, "a zero angle" },
        { std::nan(""), "a calibration gave no number" },
        { std::numeric_limits<double>::infinity(), "infinite" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        m_cameras->stored[CameraType::wideAngle] = c.angle;
        EXPECT_FALSE(m_model->deviceAngleKnown());
        EXPECT_DOUBLE_EQ(m_model->calculateRawScaleForOrvane(), 1.0);
        EXPECT_TRUE(std::isfinite(m_model->scale()));
    }
    GlobalSettingsiCloud::currentSupplimentaryLens().set(SupplementaryLens::telephoto);
    EXPECT_DOUBLE_EQ(m_model->scale(), 0.5) << "the adapter still applies";
    auto lines = console.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](const std::string& line) {
                      return line.find("angle of view of the device camera is unknown") != std::string::npos;
                  }),
        1)
        << "said once, not per frame";

    m_cameras->stored[CameraType::wideAngle] = 70.0;
    EXPECT_TRUE(m_model->deviceAngleKnown());
}

TEST_F(ModelTest, WidestShowableLensAndTheDeviceCameraChoice)
{
    // The telephoto camera reports 30 degrees: its shortest showable focal length for 36 mm is about 67.2 mm.
    double teleShortest = *widestFocalLength(36, 1, 30.0);
    double wideShortest = *widestFocalLength(36, 1, 70.0);
    struct Case {
        bool telephoto;
        bool superWide;
        double lens;
        SupplementaryLens adapter;
        CameraType expected;
        bool widerThanWidest;
        const char* why;
    };
    const Case cases[] = {
        { false, false, 50, SupplementaryLens::none, CameraType::wideAngle, false, "a normal lens" },
        { false, false, 24, SupplementaryLens::none, CameraType::wideAngle, true, "24 mm is wider than the wide" },
        { true, false, 100, SupplementaryLens::none, CameraType::telephoto, false, "long lens with a telephoto" },
        { false, false, 100, SupplementaryLens::none, CameraType::wideAngle, false, "long lens without one" },
        { true, false, teleShortest, SupplementaryLens::none, CameraType::wideAngle, false,
            "exactly the telephoto's shortest is not longer" },
        { false, true, 20, SupplementaryLens::none, CameraType::superWideAngle, false, "wide lens, super wide" },
        { false, true, wideShortest, SupplementaryLens::none, CameraType::wideAngle, false,
            "exactly the wide's shortest does not switch" },
        { true, true, 20, SupplementaryLens::wide, CameraType::wideAngle, false, "an adapter forces the wide" },
        { true, false, 100, SupplementaryLens::none, CameraType::wideAngle, false,
            "a telephoto whose angle is unknown is no reason to switch" },
        { true, true, 100, SupplementaryLens::custom, CameraType::wideAngle, false, "any adapter" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        m_cameras->stored.clear();
        m_cameras->stored[CameraType::wideAngle] = 70.0;
        m_cameras->reported = { { CameraType::wideAngle, 70.0 } };
        if (c.telephoto) {
            m_cameras->stored[CameraType::telephoto] = 30.0;
            bool angleUnknown = std::string_view(c.why).find("unknown") != std::string_view::npos;
            m_cameras->reported[CameraType::telephoto] = angleUnknown ? std::nullopt : std::optional(30.0);
        }
        if (c.superWide) {
            m_cameras->stored[CameraType::superWideAngle] = 100.0;
            m_cameras->reported[CameraType::superWideAngle] = 100.0;
        }
        m_setup->lens = c.lens;
        GlobalSettingsiCloud::currentSupplimentaryLens().set(c.adapter);
        EXPECT_EQ(m_model->bestDeviceCameraForCurrentLens(), c.expected);
        if (!c.superWide) {
            EXPECT_EQ(m_model->widerThanWidest(), c.widerThanWidest);
        }
    }
}

TEST_F(ModelTest, TheSimulatorReportsFiftyDegreesForEveryCamera)
{
    pf::ScopedDeviceProfile simulator("simulator-iPhone15,2");
    m_cameras->reported.clear();
    EXPECT_NEAR(m_model->widestAngleWeCanShow(CameraType::wideAngle), 38.601, 1e-3);
    EXPECT_NEAR(m_model->widestAngleWeCanShow(CameraType::telephoto), 38.601, 1e-3);
    EXPECT_EQ(m_model->fieldsOfView(), "Reported FOV Wide: 54.5");
}

TEST_F(ModelTest, LoadingTheSettingsPicksTheCameraAndOnlyJumpsWhenAsked)
{
    EXPECT_EQ(m_setup->initialLoads, 1);
    EXPECT_EQ(m_model->currentCameraPackage(), m_setup);
    EXPECT_FALSE(m_setup->jumpedTo) << "the lens bag is left alone";

    m_cameras->stored[CameraType::telephoto] = 30.0;
    m_cameras->reported[CameraType::telephoto] = 30.0;
    m_setup->lens = 135;
    m_model->setCouldNotFindExactDevice(true);
    m_model->loadCameraSettings();
    EXPECT_EQ(m_model->deviceType().iphoneCameraType(), CameraType::telephoto);
    EXPECT_TRUE(m_model->useTelephotoLens());
    ASSERT_TRUE(m_setup->jumpedTo);
    EXPECT_NEAR(*m_setup->jumpedTo, 25.707, 1e-3);
}

TEST_F(ModelTest, ReachabilityStartsASecondAfterTheInitialLoad)
{
    setIsReachable(false);
    setServiceKey(OutsideService::maps, "maps-key");
    m_model->initialLoad();
    m_loop.advance(0.9);
    EXPECT_FALSE(isReachable());
    m_loop.advance(0.2);
    EXPECT_TRUE(isReachable());
    EXPECT_EQ(m_registeredKeys, std::vector<std::string> { "maps-key" });

    m_network = net::NetworkStatus::notReachable;
    m_loop.advance(2);
    EXPECT_FALSE(isReachable());
    EXPECT_EQ(m_registeredKeys.size(), 2u) << "registered on every change";
}

TEST_F(ModelTest, AStoredEditionOutsideTheKnownOnesFallsBackWithoutWritingBack)
{
    struct Case {
        int64_t stored;
        TesselVersion expected;
        const char* why;
    };
    const Case cases[] = {
        { 2, TesselVersion::tesselXL, "a known edition" },
        { 4, TesselVersion::tesselMkII, "one past the last" },
        { -1, TesselVersion::tesselMkII, "negative" },
        { 1LL << 40, TesselVersion::tesselMkII, "beyond an int" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GlobalSettings::tesselVersion().set(c.stored);
        auto model = Model::create();
        EXPECT_EQ(tesselVersion(), c.expected);
        EXPECT_EQ(GlobalSettings::tesselVersion().get(), c.stored) << "nothing written at start-up";
    }
    auto model = Model::create();
    setTesselVersion(TesselVersion::tesselMkI);
    EXPECT_EQ(GlobalSettings::tesselVersion().get(), 0) << "later assignments are kept";
}

TEST_F(ModelTest, OverlaysAndBackArrowsAtTheSavedImageSize)
{
    int painted = 0;
    ModelServices services;
    services.makeCameraPackage = [this] { return m_setup; };
    services.makeDeviceCameraAngles = [this] { return m_cameras; };
    services.paintBackArrows = [&](gfx::Size size) {
        ++painted;
        return gfx::Image::blank(static_cast<int>(size.width / 100), static_cast<int>(size.height / 100));
    };
    auto model = Model::create(services);
    model->loadCameraSettings();
    test::ConsoleCapture console;

    m_setup->lens = 50;
    model->updateImageOverlays();
    EXPECT_FALSE(model->shouldAddOverlay()) << "scale above 1, no silhouettes or frame lines";
    EXPECT_FALSE(console.contains("update overlays"));

    m_cameras->stored[CameraType::wideAngle] = std::nullopt;
    EXPECT_EQ(model->scale(), 1.0);
    model->addBackArrows();
    EXPECT_EQ(painted, 0) << "a scale of exactly 1 needs no back arrows";
    m_cameras->stored[CameraType::wideAngle] = 70.0;

    m_setup->lens = 20;
    EXPECT_LT(model->scale(), 1);
    EXPECT_TRUE(model->shouldAddOverlay());
    int before = painted;
    model->addBackArrows();
    model->addBackArrows();
    EXPECT_EQ(painted, before + 1) << "built once for a size";
    EXPECT_EQ(model->backArrows().pixelWidth(), 20);
    EXPECT_EQ(model->overlaySize(), (gfx::Size { 2000, 2000 / 1.5 }));

    m_setup->aspectRatio = 2.39;
    model->addBackArrows();
    EXPECT_EQ(painted, before + 2) << "a new format gets its own pattern";
    m_setup->aspectRatio = 1.5;
    model->addBackArrows();
    EXPECT_EQ(painted, before + 2) << "the earlier one is reused";

    m_setup->aspectRatio = 0;
    EXPECT_EQ(model->overlaySize(), gfx::Size {}) << "no picture for a format without a ratio";
}

TEST_F(ModelTest, OverlaysLetGoWhileATakeIsRecordedAreBuiltAgainWhenNextAskedFor)
{
    int overlays = 0, arrows = 0;
    ModelServices services;
    services.makeCameraPackage = [this] { return m_setup; };
    services.makeDeviceCameraAngles = [this] { return m_cameras; };
    services.paintOverlay = [&](gfx::Size size) {
        ++overlays;
        return gfx::Image::blank(static_cast<int>(size.width / 100), static_cast<int>(size.height / 100));
    };
    services.paintBackArrows = [&](gfx::Size size) {
        ++arrows;
        return gfx::Image::blank(static_cast<int>(size.width / 50), static_cast<int>(size.height / 50));
    };
    auto model = Model::create(services);
    model->loadCameraSettings();
    m_setup->lens = 20; // A picture smaller than its frame: an overlay and back arrows.
    model->updateImageOverlays();
    model->addBackArrows();
    ASSERT_EQ(model->currentOverlay().pixelWidth(), 20);
    ASSERT_EQ(model->backArrows().pixelWidth(), 40);
    ASSERT_EQ(overlays, 1);
    ASSERT_EQ(arrows, 1);

    model->letGoOfOverlayImages();
    EXPECT_EQ(overlays, 1) << "nothing is built while the take runs";
    EXPECT_EQ(arrows, 1);
    // A still asks for both: each is built again once, as it was.
    EXPECT_EQ(model->currentOverlay().pixelWidth(), 20);
    EXPECT_EQ(model->currentOverlay().pixelWidth(), 20);
    EXPECT_EQ(model->backArrows().pixelWidth(), 40);
    EXPECT_EQ(model->backArrows().pixelWidth(), 40);
    EXPECT_EQ(overlays, 2);
    EXPECT_EQ(arrows, 2);

    // One let go while no overlay is wanted any more stays none.
    model->letGoOfOverlayImages();
    m_setup->lens = 50;
    EXPECT_TRUE(model->currentOverlay().isNull());
    EXPECT_TRUE(model->backArrows().isNull());
    EXPECT_EQ(overlays, 2);
    EXPECT_EQ(arrows, 2);
}

class FakeStream final : public StreamManaging {
public:
    bool isStreaming() const override { return true; }
};

TEST_F(ModelTest, StreamingStateStartsEmptyAndKeepsTheNewestManager)
{
    EXPECT_FALSE(m_model->isStreaming());
    EXPECT_FALSE(m_model->streamToEveryone());
    EXPECT_FALSE(m_model->expectingPicture());
    EXPECT_TRUE(m_model->approvedDevices().empty());
    EXPECT_TRUE(m_model->requestingSession().expired());

    int made = 0;
    ModelServices services;
    services.makeStreamManager = [&] {
        ++made;
        return std::make_shared<FakeStream>();
    };
    auto model = Model::create(services);
    model->loadStreamingManager();
    auto first = model->streamManager();
    model->loadStreamingManager();
    EXPECT_EQ(made, 2);
    EXPECT_NE(model->streamManager(), first) << "one manager, the newer";
    EXPECT_TRUE(model->isStreaming());
    model->setStreamManager(nullptr);
    EXPECT_FALSE(model->isStreaming()) << "false once the manager is dropped";
}

TEST_F(ModelTest, ResettingTheSavedCamerasLeavesBothWithoutValue)
{
    GlobalSettingsiCloud::savedCurrentLens().set(50.0);
    GlobalSettingsiCloud::savedCurrentlenses().set(std::vector<std::string> { "x" });
    m_model->resetAllSavedCameras();
    EXPECT_EQ(GlobalSettingsiCloud::savedCurrentLens().get(), std::nullopt);
    EXPECT_EQ(GlobalSettingsiCloud::savedCurrentlenses().get(), std::nullopt);
}

}
}

namespace shell {
namespace {

TEST(ScriptationRequestTest, DecodesOnlyACompleteDocument)
{
    auto request = ScriptationRequest::decode(R"({"fileName":"plan.pdf","sceneNames":["1","2A"],"title":"Day 1",
        "pageHeight":842,"pageWidth":595,"uuid":"u-1"})");
    ASSERT_FALSE(request.isError());
    EXPECT_EQ(request.value(), (ScriptationRequest { "plan.pdf", { "1", "2A" }, "Day 1", 842, 595, "u-1" }));

    struct Case {
        const char* json;
        const char* why;
    };
    const Case cases[] = {
        { R"({"fileName":"a","sceneNames":[],"title":"t","pageHeight":1,"pageWidth":1})", "no uuid" },
        { R"({"fileName":"a","sceneNames":[],"title":"t","pageHeight":"1","pageWidth":1,"uuid":"u"})",
            "a page height in text" },
        { R"({"fileName":"a","sceneNames":[3],"title":"t","pageHeight":1,"pageWidth":1,"uuid":"u"})",
            "a scene name that is a number" },
        { R"([1,2])", "no object" },
        { R"({"fileName":)", "cut short" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto failed = ScriptationRequest::decode(c.json);
        ASSERT_TRUE(failed.isError());
        EXPECT_EQ(failed.error().code, pf::ErrorCode::malformed);
    }
}

TEST(DeviceCameraAnglesTest, TheCameraInUseStartsAsTheWidestTheDeviceHas)
{
    struct Case {
        const char* model;
        CameraType expected;
        const char* why;
    };
    const Case cases[] = {
        { "iPhone14,7", CameraType::superWideAngle, "a phone with an ultra-wide camera" },
        { "iPhone8,1", CameraType::wideAngle, "a phone with one camera" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        pf::ScopedDeviceProfile device(c.model);
        auto cameras = DeviceCameraAngles::createForCurrentDevice();
        EXPECT_EQ(cameras->iphoneCameraType(), c.expected);
        EXPECT_EQ(cameras->appropriateHAngle(CameraType::wideAngle), std::nullopt) << "no angle is made up";
    }
}

}
}

namespace shell {
namespace {

TEST_F(ModelTest, FeedbackReportsCarryTheCameraAndStayQuietWithoutAToken)
{
    FeedbackReporter::shared().reset();
    ::unsetenv("ORVANE_FEEDBACK_TOKEN");
    test::ConsoleCapture capture;
    m_model->tellCriticAboutCamera();
    auto& reporter = FeedbackReporter::shared();
    EXPECT_FALSE(reporter.isStarted()) << "no token, no client";
    EXPECT_TRUE(capture.contains("Feedback reports are not configured"));
    EXPECT_TRUE(capture.contains("tell critic about camera"));
    ASSERT_TRUE(reporter.productMetadata().contains("cameraParam"));
    auto camera = reporter.productMetadata().at("cameraParam");
    EXPECT_EQ(camera["Camera"], "ALEXA 35");
    EXPECT_EQ(camera["Ratio"], "1.46:1");
    EXPECT_EQ(camera["Lenses"], "") << "no gallery yet";

    ::setenv("ORVANE_FEEDBACK_TOKEN", "abcdefghijklmnopqrstuvwx", 1);
    capture.clear();
    m_model->startCritic();
    ::unsetenv("ORVANE_FEEDBACK_TOKEN");
    EXPECT_TRUE(reporter.isStarted());
    EXPECT_FALSE(reporter.isShakeToReportEnabled());
    EXPECT_FALSE(reporter.capturesConsoleLog());
    EXPECT_FALSE(capture.contains("abcdefghijklmnopqrstuvwx")) << "the token is never printed";
    FeedbackReporter::shared().reset();
}

TEST_F(ModelTest, TheDeviceDescriptionNamesProgramDeviceAngleAndScreen)
{
    auto text = m_model->appNameAndVersionNumberDisplayString();
    EXPECT_EQ(text.rfind("Orvane, Version ", 0), 0u) << text;
    EXPECT_NE(text.find("Device, iPhone14,7 FOV 70\nReported FOV Wide: 70"), std::string::npos) << text;
    EXPECT_NE(text.find(", Screen Size 844 x 390, 6.1"), std::string::npos) << text;
}

}
}
