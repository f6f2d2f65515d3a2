// A director keeps a phone's photos as a shot's references: a Display P3 JPEG and a HEIC, chosen from the files, are
// shown and stored in the program's own colours, not as if their values were sRGB's.

#include "tests/journeys/JourneyFixture.h"

#include "app/controls/GalleryProjectButton.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/help/QuickHelp.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace test {
namespace {

/// Each fixture is the colour sRGB calls (200, 60, 40), written in Display P3 as (185, 71, 50) with its profile, or
/// with its colours' code points (a HEIC's nclx colour box, as phones that give no profile write them).
constexpr int brickRed = 200, brickGreen = 60, brickBlue = 40;

struct ImportedPicturesJourney : JourneyFixture {
    void TearDown() override
    {
        ui::FileChooser::setBackend({});
        JourneyFixture::TearDown();
    }
    /// The file chooser answers with the fixture, as the user would pick it.
    void chooserAnswers(const char* fixture)
    {
        auto file = home() / fixture;
        std::filesystem::copy_file(std::filesystem::path(ORV_SOURCE_DIR) / "tests/fixtures/graphics" / fixture, file,
            std::filesystem::copy_options::overwrite_existing);
        ui::FileChooser::setBackend(
            [file](const ui::FileChooserRequest&, ui::FileChooser::Completion done) { done(file); });
    }
    /// The largest difference of a colour from the brick red, in steps of 8 bits.
    static int offBrick(const gfx::Color& colour)
    {
        auto step = [](double level, int want) { return int(std::lround(std::fabs(level * 255 - want))); };
        return std::max(
            { step(colour.red(), brickRed), step(colour.green(), brickGreen), step(colour.blue(), brickBlue) });
    }
    /// The view of the gallery page that shows a picture of that many pixels.
    std::shared_ptr<ui::ImageView> viewShowing(int pixelWidth, int pixelHeight) const
    {
        return findView<ui::ImageView>([&](const ui::ImageView& view) {
            return view.image().pixelWidth() == pixelWidth && view.image().pixelHeight() == pixelHeight;
        });
    }
    /// Chooses the fixture as the shown shot's reference through the gallery page's panel (the shown reference, once
    /// there is one) and the "Photo Library" source, and waits for the reference screen to close.
    void chooseReference(const char* fixture, const std::optional<gfx::Image>& current)
    {
        chooserAnswers(fixture);
        std::shared_ptr<ui::View> panel = current ? viewShowing(current->pixelWidth(), current->pixelHeight())
                                                  : findViewByText("ADD REFERENCE IMAGE");
        ASSERT_TRUE(panel) << "the gallery page offers a reference";
        auto gallery = topScreen();
        tap(*panel);
        bool asked = waitFor([&] { return findViewByText("Photo Library") != nullptr; });
        screenshot(std::string("reference-sources-") + fixture);
        ASSERT_TRUE(asked) << "the reference screen asks where the picture comes from";
        ASSERT_TRUE(tapText("Photo Library"));
        advance(1);
        ASSERT_TRUE(waitFor([&] { return topScreen() == gallery; })) << "the reference screen closes";
        advance(1);
    }
};

TEST_F(ImportedPicturesJourney, APhonesDisplayP3AndHeicPhotosKeepTheirColoursAsAShotsReference)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    ASSERT_TRUE(takeStills(1));
    // The first still brings a hint over the screen; a tap puts it away.
    if (auto hint = findView<orv::QuickHelp>()) {
        tap(*hint);
        advance(1);
    }
    tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
    ASSERT_TRUE(waitFor([&] { return topScreen() != viewfinder(); })) << "the gallery is up";
    advance(4);
    auto shot = orv::GalleryHandler::fromModel()->lastImageRecorded();
    ASSERT_TRUE(shot);
    // The bottom bar's second page, the shot's details, where its reference is added.
    auto size = host().profile().screenSize;
    tap(gfx::Point { size.width * 220 / 1316, size.height * 892 / 915 });
    advance(2);
    ASSERT_TRUE(findViewByText("ADD REFERENCE IMAGE")) << "the details page is up";

    for (const char* fixture : { "display-p3.jpg", "display-p3.heic", "display-p3-nclx.heic" }) {
        SCOPED_TRACE(fixture);
        chooseReference(fixture, shot->theReferenceImage());
        // Stored as the shot's reference in sRGB: read back from its file, every pixel is the brick red.
        auto stored = shot->theReferenceImage();
        ASSERT_TRUE(stored) << "the reference is kept";
        auto rgba = stored->rgbaBytes();
        ASSERT_FALSE(rgba.empty());
        int worst = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            worst = std::max({ worst, std::abs(rgba[i] - brickRed), std::abs(rgba[i + 1] - brickGreen),
                std::abs(rgba[i + 2] - brickBlue) });
        EXPECT_LE(worst, 5) << "stored in the program's colours";

        // On screen: the middle of the reference shown on the gallery page.
        // The page shows it once the reference's file is written and read back, which the savers do off the main
        // thread.
        std::shared_ptr<ui::ImageView> shown;
        ASSERT_TRUE(waitFor([&] {
            return (shown = viewShowing(stored->pixelWidth(), stored->pixelHeight())) != nullptr;
        })) << "the gallery page shows the reference";
        auto frame = shown->convertRectTo(shown->bounds(), nullptr);
        auto window = screenshot(std::string("reference-shown-") + fixture);
        double scale = window.pixelWidth() / host().profile().screenSize.width;
        auto colour = window.pixelColor(int(frame.midX() * scale), int(frame.midY() * scale));
        EXPECT_LE(offBrick(colour), 6) << "shown as " << colour.red() * 255 << ", " << colour.green() * 255 << ", "
                                       << colour.blue() * 255;
    }
}

}
}
