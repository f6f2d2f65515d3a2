// The gallery's grid scrolled by the mouse wheel as a user scrolls it: each turn moves the pixels shown and draws
// only the row it brings into view and the rims of the bars around the grid, and the frames between the turns (the
// grid building its next rows, the scroll position told to the gallery) draw nothing; a cell keeps its picture only
// while its shot's thumbnail stays the same. A turn that brings rows into view updates nothing but those rows of the
// grid, and an update of the gallery that leaves its bars as they are keeps their views. A gallery of ten thousand
// shots opens again on the shots its grid was left at, at the grid's end.

#include "tests/journeys/JourneyFixture.h"

#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SwiftUIPlainIcon.h"
#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/shell/FileOperations.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "platform/decl/Element.h"
#include "platform/decl/HostingView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {
namespace {

struct GalleryScrollJourney : JourneyFixture {
    void SetUp() override
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
        ASSERT_TRUE(takeStills(1));
        // Enough shots for the grid to scroll several screens: copies of the still, a second apart.
        auto handler = orv::GalleryHandler::fromModel();
        ASSERT_TRUE(handler && handler->currentMetaData());
        for (int i = 0; i < shotsAdded(); ++i) {
            auto shot = handler->metaDataClone(*handler->currentMetaData());
            shot->setTakenDate(startOfJourney + 60 + i);
            shot->setSavedImageTitle("Shot " + std::to_string(i));
            shot->setFolder(handler->currentFolder());
            shot->setFolderOrder(i + 1);
        }
        ASSERT_FALSE(handler->coreDataManager()->saveContext().isError());
        openGrid();
        // It opens on the latest shots, at its end: the wheel takes it to its top, a long turn at a time.
        for (int turn = 0; turn < 200 && grid && grid->contentOffset().y > 0; ++turn) {
            host().wheel(gridInWindow().center(), { 0, 25 });
            advance(0.05);
            host().frame();
        }
        ASSERT_TRUE(grid && grid->contentOffset().y == 0) << "the grid at its top";
        advance(1); // The thumbnails of its first rows in.
    }
    virtual int shotsAdded() const { return 119; }

    /// Opens the gallery from the viewfinder and picks its grid of small pictures.
    void openGrid()
    {
        tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
        ASSERT_TRUE(waitFor([&] { return topScreen() != viewfinder(); })) << "the gallery is up";
        advance(1.5);
        // The grid of small pictures, by the middle one of the layout switches.
        std::vector<std::shared_ptr<orv::SwiftUIPlainIcon>> layouts;
        for (const auto& view : visibleViews())
            if (auto icon = std::dynamic_pointer_cast<orv::SwiftUIPlainIcon>(view);
                icon && icon->simpleButtonType() == orv::SimpleButtonType::galleryButton)
                layouts.push_back(icon);
        ASSERT_GE(layouts.size(), 2u) << "the gallery's layout switches";
        tap(*layouts[layouts.size() / 2]);
        bool found = waitFor([&] { return bool(grid = findGrid()); });
        screenshot("gallery-grid");
        ASSERT_TRUE(found) << "the grid";
        advance(2); // Its entrance over and its thumbnails in.
    }

    // The scroll view whose content is several times its height: the grid of the shots.
    std::shared_ptr<ui::ScrollView> findGrid() const
    {
        return findView<ui::ScrollView>(
            [](const ui::ScrollView& scroll) { return scroll.contentSize().height > 3 * scroll.bounds().height(); });
    }
    gfx::Rect gridInWindow() const { return grid->convertRectTo(grid->bounds(), nullptr); }
    ui::Window& window() const { return *host().window(); }
    static std::string describe(const std::vector<gfx::Rect>& parts)
    {
        std::string text;
        for (const auto& part : parts)
            text += std::to_string(part.minX()) + "," + std::to_string(part.minY()) + " " + std::to_string(part.width())
                + "x" + std::to_string(part.height()) + "; ";
        return text;
    }
    static double area(const std::vector<gfx::Rect>& parts)
    {
        double sum = 0;
        for (const auto& part : parts)
            sum += part.width() * part.height();
        return sum;
    }

    /// Turns the wheel a step at a time over the grid, a frame drawn after each.
    void turn(int steps)
    {
        for (int i = 0; i < std::abs(steps); ++i) {
            host().wheel(gridInWindow().center(), { 0, steps > 0 ? 1.0 : -1.0 });
            advance(0.1);
            host().frame();
        }
    }
    /// The colour shown in the middle of the grid's first cell's picture.
    gfx::Color firstPictureColour()
    {
        std::shared_ptr<ui::ImageView> first;
        gfx::Rect at;
        for (const auto& view : visibleViews())
            if (auto picture = std::dynamic_pointer_cast<ui::ImageView>(view);
                picture && picture->isDescendantOf(*grid)) {
                gfx::Rect frame = picture->convertRectTo(picture->bounds(), nullptr);
                if (!first || frame.minY() < at.minY() - 1
                    || (frame.minY() < at.minY() + 1 && frame.minX() < at.minX())) {
                    first = picture;
                    at = frame;
                }
            }
        EXPECT_TRUE(first) << "a picture in the grid";
        auto shot = host().frame();
        return shot.pixelColor(int(at.center().x * shot.scale()), int(at.center().y * shot.scale()));
    }

    /// Every mounted element of the gallery's declarative tree, outer first.
    std::vector<decl::Element*> galleryElements() const
    {
        auto host = findView<decl::HostingView>(
            [&](const decl::HostingView& view) { return view.rootElement() && grid->isDescendantOf(view); });
        EXPECT_TRUE(host) << "the gallery's hosting view";
        std::vector<decl::Element*> elements;
        std::function<void(decl::Element&)> walk = [&](decl::Element& element) {
            elements.push_back(&element);
            for (const auto& child : element.children())
                walk(*child);
        };
        if (host)
            walk(*host->rootElement());
        return elements;
    }
    std::shared_ptr<orv::GallerySettings> gallerySettings() const
    {
        for (auto* element : galleryElements())
            if (auto settings = element->environment().object<orv::GallerySettings>())
                return settings;
        return nullptr;
    }
    bool insideGrid(const decl::Element& element) const
    {
        return element.uiView().get() != grid.get() && element.uiView()->isDescendantOf(*grid);
    }
    /// The cell of the grid the element is or lies in: the outermost element inside the grid shorter than it (the
    /// grid's own containers span its content). Null for those containers and outside the grid.
    decl::Element* cellOf(decl::Element& element) const
    {
        decl::Element* cell = nullptr;
        for (auto* at = &element; at && insideGrid(*at); at = at->parent())
            if (at->uiView()->bounds().height() < grid->bounds().height())
                cell = at;
        return cell;
    }
    bool shownInGrid(const ui::View& view) const
    {
        return view.convertRectTo(view.bounds(), nullptr).intersects(gridInWindow());
    }
    /// The shots whose cells show in the grid, by their cells' ids (their places in the listing), in grid order.
    std::vector<std::string> shownShots() const
    {
        std::vector<std::string> shown;
        for (auto* element : galleryElements()) {
            auto id = element->view().explicitId();
            if (!id || !insideGrid(*element) || cellOf(*element) != element || !shownInGrid(*element->uiView()))
                continue;
            shown.push_back(id->value);
        }
        return shown;
    }

    std::shared_ptr<ui::ScrollView> grid;
};

TEST_F(GalleryScrollJourney, AWheelTurnDrawsOnlyTheRowItBringsIntoView)
{
    const gfx::Rect shown = gridInWindow();
    // Drawn frame by frame, as a host draws them, until the thumbnails are all in and nothing changes.
    ASSERT_TRUE(waitFor([&] {
        host().frame();
        return window().lastRepaintedParts().empty();
    }));
    const double rowOfATurn = shown.width() * 20; // A turn scrolls 20 points.
    const double whole = window().bounds().width() * window().bounds().height();
    // Along the turns: past several rows, so the grid builds new ones and tells the gallery where it stands.
    for (int turn = 0; turn < 24; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        double offset = grid->contentOffset().y;
        host().wheel(shown.center(), { 0, -1 });
        bool moved = false;
        for (int frame = 0; frame < 6; ++frame) {
            advance(1.0 / 30);
            host().frame();
            if (grid->contentOffset().y != offset && !moved) {
                moved = true;
                EXPECT_EQ(grid->contentOffset().y, offset + 20);
                EXPECT_EQ(window().lastMovedArea().isNull(), false) << "the pixels shown are moved";
                // The row coming in, the rims of the bars that reach over the grid's edges and what the gallery
                // puts up again beside them: a small part of the window.
                const auto& parts = window().lastRepaintedParts();
                EXPECT_LE(area(parts), 0.15 * whole) << describe(parts);
                gfx::Rect comingIn(shown.minX(), shown.maxY() - 20, shown.width(), 20);
                EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const gfx::Rect& part) {
                    return part.contains(comingIn);
                })) << describe(parts);
            } else {
                EXPECT_LE(area(window().lastRepaintedParts()), 0.1 * rowOfATurn) << "frame " << frame;
            }
        }
        EXPECT_TRUE(moved);
    }
    // What the moved pixels show is what the window drawn whole shows: nothing smeared at the grid's edges or under
    // the bars.
    auto scrolledPixels = host().frame().rgbaBytes();
    window().setTracksDamage(false);
    auto drawnWhole = host().frame().rgbaBytes();
    window().setTracksDamage(true);
    EXPECT_TRUE(scrolledPixels == drawnWhole) << "the scrolled window differs from one drawn whole";
    screenshot("gallery-grid-scrolled");
}

TEST_F(GalleryScrollJourney, ACellShowsItsShotsNewPictureWhenScrolledBackTo)
{
    const gfx::Color before = firstPictureColour();
    // Scrolled away and back, the cell shows the picture it kept.
    turn(-12);
    turn(12);
    EXPECT_EQ(firstPictureColour(), before);
    // Every shot's picture changes (as an edited still's thumbnail is written again) while the grid is scrolled away.
    turn(-12);
    const gfx::Color red = gfx::Color::rgba(1, 0, 0);
    std::vector<std::uint8_t> pixels(64 * 36 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = pixels[i + 3] = 255;
    auto picture = gfx::Image::fromRGBA(pixels.data(), 64, 36, 64 * 4);
    for (const auto& shot : orv::GalleryHandler::fromModel()->allImages())
        ASSERT_FALSE(picture.writePng(shell::localPathForItem(shot->thumbName())).isError());
    turn(12);
    EXPECT_TRUE(waitFor([&] { return firstPictureColour() == red; })) << "the cell shows the new picture";
    screenshot("gallery-grid-new-picture");
}

TEST_F(GalleryScrollJourney, ATurnUpdatesOnlyTheRowsItBringsIntoView)
{
    ASSERT_TRUE(waitFor([&] {
        host().frame();
        return window().lastRepaintedParts().empty();
    }));
    const gfx::Rect shown = gridInWindow();
    int turnsBuildingRows = 0;
    for (int turn = 0; turn < 24; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        // What each element had applied and whether it showed in the grid, before the turn.
        struct Before {
            size_t updates;
            bool shown;
        };
        std::map<decl::Element*, Before> before;
        for (auto* element : galleryElements())
            before[element] = { element->updateCount(), shownInGrid(*element->uiView()) };
        host().wheel(shown.center(), { 0, -1 });
        for (int frame = 0; frame < 3; ++frame) {
            advance(1.0 / 30);
            host().frame();
        }
        bool built = false;
        for (auto* element : galleryElements()) {
            auto was = before.find(element);
            if (was == before.end()) {
                // Built by this turn: a cell of the grid's window.
                EXPECT_TRUE(insideGrid(*element)) << "a view outside the grid was mounted";
                built = true;
                continue;
            }
            if (element->updateCount() == was->second.updates)
                continue;
            EXPECT_TRUE(insideGrid(*element)) << "a view of the gallery outside the grid was updated";
            // The grid's own containers span its content; a cell, and what is in it, is updated only as the cell
            // comes into view.
            if (auto* cell = cellOf(*element)) {
                EXPECT_FALSE(before[cell].shown) << "a cell shown before the turn was updated";
                EXPECT_TRUE(shownInGrid(*cell->uiView())) << "a cell out of view was updated";
            }
        }
        turnsBuildingRows += built;
    }
    EXPECT_GT(turnsBuildingRows, 0) << "the turns brought new rows into the grid's window";
}

TEST_F(GalleryScrollJourney, AnUpdateOfTheGalleryKeepsTheViewsOfItsBars)
{
    auto settings = gallerySettings();
    ASSERT_TRUE(settings);
    // The views outside the grid, held weakly.
    std::vector<std::weak_ptr<ui::View>> outside;
    for (const auto& view : visibleViews())
        if (view.get() != grid.get() && !view->isDescendantOf(*grid) && !grid->isDescendantOf(*view))
            outside.push_back(view);
    ASSERT_FALSE(outside.empty());
    // And the elements describing them.
    std::vector<std::weak_ptr<decl::Element>> elements;
    for (auto* element : galleryElements())
        if (!insideGrid(*element) && element->uiView().get() != grid.get())
            elements.push_back(element->weak_from_this());
    // Scrolled past rows, and every view of the gallery told its settings changed, none of what the bars show among
    // the changes.
    turn(-24);
    settings->objectWillChange().send();
    advance(0.1);
    host().frame();
    size_t gone = 0;
    for (const auto& weak : outside) {
        auto view = weak.lock();
        gone += !view || !view->window();
    }
    EXPECT_EQ(gone, 0u) << "views of the header, the side menu or the bottom bar were made again";
    gone = 0;
    for (const auto& weak : elements)
        gone += weak.expired();
    EXPECT_EQ(gone, 0u) << "the gallery's description outside the grid was mounted again";
}

// A gallery of ten thousand shots: the grid lists them in batches, and its lazy grid builds only the rows near
// what it shows.
struct LargeGalleryScrollJourney : GalleryScrollJourney {
    int shotsAdded() const override { return 9999; }
};

TEST_F(LargeGalleryScrollJourney, TheGridOpensAgainOnTheShotsItWasLeftAt)
{
    // Scrolled by the wheel to the end of the grid, a long turn at a time.
    for (int turn = 0; turn < 200; ++turn) {
        const double offset = grid->contentOffset().y;
        host().wheel(gridInWindow().center(), { 0, -25 });
        advance(0.05);
        host().frame();
        if (grid->contentOffset().y == offset)
            break;
    }
    const double end = grid->contentSize().height - grid->bounds().height();
    ASSERT_NEAR(grid->contentOffset().y, end, 1) << "the grid is at its end";
    advance(1);
    const auto left = shownShots();
    ASSERT_FALSE(left.empty());
    screenshot("large-gallery-grid-at-the-end");

    key("Escape");
    ASSERT_TRUE(waitFor([&] { return topScreen() == viewfinder(); })) << "the gallery closed";
    advance(1);
    grid.reset();
    openGrid();
    ASSERT_TRUE(grid);
    EXPECT_NEAR(grid->contentOffset().y, end, 1) << "the grid opened at its end";
    EXPECT_EQ(shownShots(), left) << "the shots shown when the gallery was left";
    screenshot("large-gallery-grid-opened-again");
}

}
}
