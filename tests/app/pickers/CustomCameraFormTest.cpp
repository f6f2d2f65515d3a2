/*
 * Checks the form for a camera the user describes, from typed text to the stored record. The
 * opening stage is tested by checkWehaveData(), and the size stages by sizesToSave(), which turns
 * the text into millimetres; both raise shake when they refuse. updateCustomCamera() then takes
 * the form and the millimetres and either adds a camera or rewrites the current one. It closes the
 * form through the shared picker settings only when the save succeeds.
 */
#include "app/cameradata/CustomCamera.h"
#include "app/pickers/NewCustomCamera.h"
#include "tests/app/pickers/PickerFixture.h"

#include <cmath>

namespace {

using orv::CustomCameraForm;
using Stage = CustomCameraForm::Stage;
using CustomCameraFormTest = test::PickerFixture;

TEST(CustomCameraFormChecks, TheOpeningStageNeedsAMakeAndAFormat)
{
    struct Case {
        std::optional<std::string> make;
        std::optional<std::string> ratio;
        bool passes;
        const char* why;
    };
    // Only presence counts at this stage: neither text is parsed, so " " and "x" pass.
    const Case cases[] = {
        { "Prototype", "2.39:1", true, "both given" },
        { "Prototype", std::nullopt, false, "no format" },
        { std::nullopt, "2.39:1", false, "no make" },
        { " ", "x", true, "a single space is text" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CustomCameraForm form;
        form.make = c.make;
        form.ratio = c.ratio;
        EXPECT_EQ(form.checkWehaveData(), c.passes);
        // The check has a side effect: a refusal also sets shake on the form, and a pass leaves it
        // off.
        EXPECT_EQ(form.shake, !c.passes);
    }
    EXPECT_EQ(CustomCameraForm::title(Stage::opening), "CUSTOM SENSOR SIZE");
    EXPECT_EQ(CustomCameraForm::title(Stage::dimensions), "ADD CUSTOM CAMERA");
    EXPECT_EQ(CustomCameraForm::title(Stage::pixels), "CUSTOM PIXEL COUNT");
}

TEST(CustomCameraFormChecks, SizesReadOnlyFromPositiveNumbers)
{
    struct Case {
        Stage stage;
        std::optional<std::string> width;
        std::optional<std::string> height;
        std::optional<std::string> pitch;
        std::optional<std::pair<double, double>> millimetres;
        const char* why;
    };
    // On the pixels stage each side is count * pitch / 1000, so 4096 at 5.5 gives 22.528 mm and
    // 2160 gives 11.88 mm. On the dimensions stage the pitch is not needed. One bad field refuses
    // the whole pair.
    const Case cases[] = {
        { Stage::dimensions, "36", "24", std::nullopt, std::pair { 36.0, 24.0 }, "millimetres as typed" },
        { Stage::dimensions, "20,96", "11.78", std::nullopt, std::nullopt, "a decimal comma is no number" },
        { Stage::dimensions, "36", std::nullopt, std::nullopt, std::nullopt, "a missing height" },
        { Stage::dimensions, "0", "24", std::nullopt, std::nullopt, "no sensor is zero wide" },
        { Stage::dimensions, "36", "-24", std::nullopt, std::nullopt, "nor of negative height" },
        { Stage::pixels, "4096", "2160", "5.5", std::pair { 4096 * 5.5 / 1000.0, 2160 * 5.5 / 1000.0 },
            "pixels times the pitch in microns" },
        { Stage::pixels, "4096", "2160", std::nullopt, std::nullopt, "the pitch is needed on the pixels stage" },
        { Stage::pixels, "4096", "2160", "abc", std::nullopt, "a pitch that is no number" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CustomCameraForm form;
        form.stage = c.stage;
        form.horizontalSize = c.width;
        form.verticalSize = c.height;
        form.pixelPitch = c.pitch;
        auto sizes = form.sizesToSave();
        // From here on both optionals are set or both are empty, so testing sizes alone makes it
        // safe to read the expected pair.
        ASSERT_EQ(sizes.has_value(), c.millimetres.has_value());
        EXPECT_EQ(form.shake, !c.millimetres);
        if (sizes) {
            EXPECT_DOUBLE_EQ(sizes->first, c.millimetres->first);
            EXPECT_DOUBLE_EQ(sizes->second, c.millimetres->second);
        }
    }
}

TEST_F(CustomCameraFormTest, SavingAddsACameraOrRewritesTheOneBeingEdited)
{
    auto settings = makeSettings();
    settings->setCameraType(orv::CameraPickType::custom);
    // Marks the form as open, so that the check after the save shows a real change.
    settings->setAddCustomCamera(true);
    CustomCameraForm form;
    form.make = "Prototype";
    form.ratio = "2.39:1 Scope";
    // No custom camera is current yet, so this call makes a new record. The sizes are passed apart
    // from the form, already in millimetres.
    ASSERT_FALSE(orv::NewCustomCamera::updateCustomCamera(*settings, form, 22.528, 11.88).isError());
    EXPECT_FALSE(settings->addCustomCamera()) << "the form closes";
    ASSERT_EQ(count("CustomCamera"), 1u);
    ASSERT_EQ(settings->searchResults().size(), 1u);
    auto camera = std::dynamic_pointer_cast<orv::CustomCamera>(settings->searchResults().front());
    EXPECT_EQ(camera->fullTitle(), "Prototype 2.39:1 Scope");
    EXPECT_DOUBLE_EQ(camera->horozontalSize(), 22.528);
    EXPECT_TRUE(camera->uuid().has_value());

    // The current custom camera decides between adding and editing: with one set, the same call
    // writes into that record.
    settings->setCurrentCustomCamera(camera);
    form.make = "Prototype II";
    ASSERT_FALSE(orv::NewCustomCamera::updateCustomCamera(*settings, form, 36, 24).isError());
    EXPECT_EQ(count("CustomCamera"), 1u) << "editing adds no row";
    // Read through the pointer taken before the edit, which shows that the existing object was
    // changed and not replaced.
    EXPECT_EQ(camera->customCameraMake(), "Prototype II");
    EXPECT_DOUBLE_EQ(camera->verticalSize(), 24);
}

TEST_F(CustomCameraFormTest, AFailedSaveKeepsTheFormOpen)
{
    // The same user store, opened read-only: every save of it fails.
    auto readOnly
        = store::Container::open(orv::makeUserModel(), m_home.path() / "user.sqlite", { store::OpenMode::readOnly })
              .value();
    auto user = orv::CameraServiceAndUpdate::create(readOnly->viewContext());
    // These settings save through the read-only service instead of the fixture's m_user, while the
    // package and the reference data stay the fixture's.
    auto settings = orv::PickCameraSettings::create({ m_package, m_reference, user, [] { return 18.0; }, {} });
    settings->setAddCustomCamera(true);
    CustomCameraForm form;
    form.make = "Prototype";
    form.ratio = "2.39:1";
    EXPECT_TRUE(orv::NewCustomCamera::updateCustomCamera(*settings, form, 36, 24).isError());
    EXPECT_TRUE(settings->addCustomCamera()) << "the form stays open with what was typed";
    // The failed save must also take back the new object from the context. If it stayed there, the
    // next save that worked would store it.
    EXPECT_TRUE(user->fetchAllCustomCameras().empty()) << "no half-made camera waits for a later save";
    EXPECT_EQ(count("CustomCamera"), 0u);
}

}
