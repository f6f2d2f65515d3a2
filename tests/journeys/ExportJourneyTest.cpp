#include "tests/journeys/JourneyFixture.h"

#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SwiftUIPlainIcon.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/ui/ShareSheet.h"

#include <filesystem>
#include <string>

namespace test {
namespace {

using ExportJourney = JourneyFixture;

TEST_F(ExportJourney, AShotListExportedFromTheGalleryHoldsTheShotsNames)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    auto gallery = orv::GalleryHandler::fromModel();
    auto& shutter = *viewfinder()->overlayView()->proInterfaceOverlay()->swipableCameraButton();
    for (std::size_t count = 1; count <= 2; ++count) {
        tap(shutter);
        ASSERT_TRUE(waitFor(
            [&] { return gallery->allImages().size() >= count && !viewfinder()->overlayView()->savingMedia(); }));
        advance(0.6);
        if (findViewByText("Saving to Gallery"))
            tapText("Saving to Gallery");
        advance(0.5);
    }
    tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
    advance(0.8);
    auto icon = [&](orv::SimpleButtonType type) -> std::shared_ptr<ui::View> {
        for (const auto& view : visibleViews())
            if (auto each = std::dynamic_pointer_cast<orv::SwiftUIPlainIcon>(view);
                each && each->simpleButtonType() == type)
                return each;
        return nullptr;
    };
    // The grid button is drawn as nine small gallery icons, after the one of the single-shot button.
    std::vector<std::shared_ptr<ui::View>> galleryIcons;
    for (const auto& view : visibleViews())
        if (auto each = std::dynamic_pointer_cast<orv::SwiftUIPlainIcon>(view);
            each && each->simpleButtonType() == orv::SimpleButtonType::galleryButton)
            galleryIcons.push_back(each);
    ASSERT_GE(galleryIcons.size(), 10u) << "the single-shot and the grid buttons";
    tap(*galleryIcons[5]);
    advance(0.6);
    ASSERT_TRUE(tapText("Select"));
    advance(0.4);
    ASSERT_TRUE(tapText("All"));
    advance(0.4);
    auto exportIcon = icon(orv::SimpleButtonType::exportImageButton);
    ASSERT_TRUE(exportIcon) << "the gallery's export button";
    tap(*exportIcon);
    advance(0.6);
    screenshot("export-sheet");
    ASSERT_TRUE(tapText("SHOT LIST"));
    std::shared_ptr<ui::ShareSheet> sheet;
    ASSERT_TRUE(waitFor([&] { return (sheet = std::dynamic_pointer_cast<ui::ShareSheet>(topScreen())) != nullptr; }))
        << "the shot list is offered";
    ASSERT_EQ(sheet->items().size(), 1u);
    auto pdf = sheet->items().front();
    EXPECT_EQ(pdf.extension(), ".pdf");
    auto text = pdfText(pdf);
    // Every selected shot by its name, under its project and scene, with the set-up it was taken with.
    for (const char* name : { "My Project", "Sc. 1", "Shot 1", "Shot 2", "Shots 1 - 2 of 2", "ALEXA 35" })
        EXPECT_NE(text.find(name), std::string::npos) << name << " in:\n" << text;
    // No compass here: the shots' bearing is unknown, not north.
    EXPECT_NE(text.find("Bearing: unknown"), std::string::npos) << text;
    EXPECT_EQ(text.find("0° (N)"), std::string::npos) << text;
}

}
}
