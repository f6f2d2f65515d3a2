// A closed gallery leaves nothing behind: whichever of its screens was up, and whether the user went back to the
// camera or the whole window went, its state object, its screen, its tree of elements and every view it showed are
// freed. A reference cycle anywhere in them (a closure, binding or back-reference that holds its owner) keeps the
// lot alive and shows here as a survivor.

#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryscreens/FolderScroller.h"
#include "app/galleryscreens/GalleryMenuScreens.h"
#include "app/galleryscreens/SceneOptionsSwiftUI.h"
#include "app/galleryvideo/GalleryVideoPlayer.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/locationpages/MapWithSunPositions.h"
#include "app/locationpages/ShootLocation.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "platform/decl/Element.h"
#include "platform/decl/HostingView.h"
#include "platform/media/MoviePlayerView.h"
#include "tests/app/galleryscreens/GalleryBrowserFixture.h"
#include "tests/app/galleryscreens/TestMovies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace orv {
namespace {

/// How the gallery goes: back to the screen it was opened from (the stack stays), or with its window.
enum class Leaving { backToTheCamera, windowCloses };

class ClosedGallery : public test::GalleryBrowserFixture {
protected:
    ~ClosedGallery() override { shell::GlobalSettingsiCloud::showImagesInGallery().set(true); }

    /// What the gallery was made of while it was up, held weakly.
    struct Remains {
        std::weak_ptr<GallerySettings> settings;
        std::weak_ptr<ui::ViewController> screen;
        std::weak_ptr<decl::Element> rootElement;
        std::vector<std::weak_ptr<ui::View>> views;
        /// The maps the shots keep from their location pages (the pager lays out the neighbours too), for their map
        /// pictures: they stay with the shots.
        std::vector<std::weak_ptr<ui::View>> shotsMaps;
    };

    /// Opens the gallery with its menus and project browser over a first screen, as the viewfinder pushes it on the
    /// program's stack.
    void open(Gallery gallery = {})
    {
        addMenusAndMetadataPages(gallery.screens);
        gallery.screens.folderScroller = [] { return decl::AnyView(FolderScroller {}); };
        gallery.screens.sceneOptions = [](const std::shared_ptr<SceneFolder>& scene) {
            return decl::AnyView(SceneOptionsSwiftUI { false, scene });
        };
        gallery.screens.shootLocation = [](const std::shared_ptr<PhotoMetadata>& shot) {
            return decl::AnyView(ShootLocation { shot, nullptr });
        };
        show(std::move(gallery));
        navigation->setViewControllers({ ui::ViewController::create(), controller }, false);
        run(0.3);
    }

    /// The gallery's screen and what it presents, and every view shown under them.
    Remains remains() const
    {
        Remains kept { settings, controller, controller->hostingView()->rootElement(), {}, {} };
        for (const auto& shot : *settings->galleryData)
            kept.shotsMaps.push_back(currentMapView(*shot));
        std::function<void(const std::shared_ptr<ui::View>&)> keep = [&](const std::shared_ptr<ui::View>& view) {
            kept.views.push_back(view);
            for (const auto& child : view->subviews())
                keep(child);
        };
        keep(controller->view());
        for (auto shown = controller->presentedViewController(); shown; shown = shown->presentedViewController())
            keep(shown->view());
        return kept;
    }

    /// Leaves the gallery and lets the slides, timers and queued work run out. The test lets go of everything it
    /// held of the gallery first, as the program holds nothing of it but its place on the stack.
    void leave(Leaving how)
    {
        std::weak_ptr<GallerySettings> gallerySettings = settings;
        settings.reset();
        controller.reset();
        if (how == Leaving::backToTheCamera) {
            // The home button of the gallery's top menu.
            if (auto shown = gallerySettings.lock())
                shown->backToHome();
            run(1);
            EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the gallery went back to the camera";
        } else {
            navigation.reset();
            host.reset();
        }
        for (int i = 0; i < 3; ++i) {
            drain();
            loop.advance(1);
            loop.runUntilIdle();
        }
    }

    static void expectGone(const Remains& remains)
    {
        EXPECT_TRUE(remains.settings.expired()) << "the gallery's state object survives";
        EXPECT_TRUE(remains.screen.expired()) << "the gallery's screen survives";
        EXPECT_TRUE(remains.rootElement.expired()) << "the gallery's tree of elements survives";
        std::vector<const ui::View*> keptWithTheShot;
        std::function<void(const ui::View&)> keep = [&](const ui::View& view) {
            keptWithTheShot.push_back(&view);
            for (const auto& child : view.subviews())
                keep(*child);
        };
        for (const auto& weak : remains.shotsMaps)
            if (auto map = weak.lock())
                keep(*map);
        std::vector<std::string> survivors;
        for (const auto& weak : remains.views)
            if (auto view = weak.lock();
                view && std::ranges::find(keptWithTheShot, view.get()) == keptWithTheShot.end())
                survivors.push_back(typeid(*view).name());
        EXPECT_TRUE(survivors.empty()) << survivors.size() << " of " << remains.views.size()
                                       << " views survive, the first a " << survivors.front();
    }

    std::vector<std::shared_ptr<PhotoMetadata>> stills()
    {
        std::vector<std::shared_ptr<PhotoMetadata>> shots;
        for (int i = 0; i < 3; ++i)
            shots.push_back(saveStill(3 * 3600 - i * 3600));
        return shots;
    }
    std::optional<gfx::Rect> where(const std::string& text) const
    {
        auto found = labels(text);
        if (found.empty())
            return std::nullopt;
        return frameOf(*found.front());
    }

public:
    void gridAfterADrag()
    {
        stills();
        open();
        settings->galleryViewOption = GalleryViewOption::grid;
        settings->galleryDataType = GalleryDataType::sort;
        run(0.3);
        auto before = *settings->galleryData;
        auto first = where("1");
        auto third = where("3");
        ASSERT_TRUE(first && third) << "the cells are numbered in shot sequence";
        gfx::Point from { first->minX() + 120, first->minY() + 60 };
        gfx::Point to { third->minX() + 120, third->minY() + 60 };
        host->touchDown(from);
        host->advance(0.6);
        turn();
        for (auto point : { gfx::Point { (from.x + to.x) / 2, from.y }, to }) {
            host->touchMove(point);
            host->advance(1.0 / 60);
            turn();
        }
        host->touchUp(to);
        run(0.3);
        ASSERT_NE(*settings->galleryData, before) << "the drop moved the first shot";
    }
    void fullScreenPicture()
    {
        auto shots = stills();
        Gallery gallery;
        gallery.jumpTo = shots[1]->takenDate();
        open(gallery);
        waitForPictures();
        auto size = screenSize();
        tapAt({ size.width / 2, size.height / 2 });
        run(0.5);
        ASSERT_TRUE(*settings->showFullScreen) << "a tap on the picture shows it full screen";
    }
    void closeFullScreen()
    {
        // The cross in the top right corner.
        tapAt({ screenSize().width - 45, 45 });
        run(0.5);
        ASSERT_FALSE(*settings->showFullScreen);
    }
    void playingMovie()
    {
        shell::GlobalSettingsiCloud::showImagesInGallery().set(false);
        auto shot = addMovieRow(3600);
        test::writeTestMovie(shot->moviePath(), test::steppingBarMovie(320, 180, 48));
        shot->setMeasuredDuration(2);
        Gallery gallery;
        gallery.jumpTo = shot->takenDate();
        open(gallery);
        auto players = all<GalleryVideoPlayer>();
        ASSERT_EQ(players.size(), 1u) << "the movie page shows its player";
        tap(*players.front());
        run(0.2);
        ASSERT_TRUE(players.front()->player()->isPlaying()) << "the movie plays as the gallery goes";
    }
    void mapOfShots()
    {
        stills();
        open();
        settings->galleryViewOption = GalleryViewOption::map;
        run(0.5);
        ASSERT_EQ(*settings->galleryViewOption, GalleryViewOption::map);
    }
    /// The pages of one shot: its metadata, its shoot location.
    void shotPage(GalleryViewOption layout)
    {
        auto shots = stills();
        Gallery gallery;
        gallery.jumpTo = shots[0]->takenDate();
        open(gallery);
        settings->galleryViewOption = layout;
        run(0.5);
        ASSERT_EQ(*settings->currentDetail, shots[0]);
    }
    void metadataPage() { shotPage(GalleryViewOption::metaData); }
    void shootLocationPage() { shotPage(GalleryViewOption::location); }
    void settingsScreen()
    {
        stills();
        open();
        settings->showGallerySettings = true;
        run(1);
        ASSERT_TRUE(*settings->showGallerySettings);
    }
    void closeSettingsScreen()
    {
        settings->showGallerySettings = false;
        run(1);
    }
    void sceneEditor()
    {
        stills();
        open();
        settings->sceneToEdit = handler->currentFolder();
        settings->showSceneSettings = true;
        run(1);
        ASSERT_TRUE(controller->presentedViewController()) << "the scene editor covers the gallery";
    }
    void closeSceneEditor()
    {
        settings->showSceneSettings = false;
        run(1);
        ASSERT_FALSE(controller->presentedViewController());
    }
    void projectSheets()
    {
        stills();
        open();
        settings->showFolders = true;
        run(1);
        settings->newProject = true;
        run(1);
        ASSERT_FALSE(labels("ADD NEW PROJECT").empty()) << "the new project sheet is up over the projects panel";
    }
    void closeProjectSheets()
    {
        settings->newProject = false;
        run(1);
        settings->showFolders = false;
        run(1);
        ASSERT_TRUE(labels("ADD NEW PROJECT").empty());
    }
};

struct Screen {
    const char* name;
    /// Brings the gallery to the screen, as a user would, and checks it is up.
    void (ClosedGallery::*reach)();
    /// What the user closes before going back to the camera, if anything.
    void (ClosedGallery::*close)();
};

class ClosedGalleryTest : public ClosedGallery, public ::testing::WithParamInterface<std::tuple<Screen, Leaving>> { };

TEST_P(ClosedGalleryTest, LeavesNothingBehind)
{
    auto [screen, how] = GetParam();
    (this->*screen.reach)();
    if (HasFatalFailure())
        return;
    auto kept = remains();
    ASSERT_GT(kept.views.size(), 10u);
    if (how == Leaving::backToTheCamera && screen.close) {
        (this->*screen.close)();
        if (HasFatalFailure())
            return;
    }
    leave(how);
    expectGone(kept);
}

const Screen screens[] = {
    { "GridAfterADrag", &ClosedGallery::gridAfterADrag, nullptr },
    { "FullScreenPicture", &ClosedGallery::fullScreenPicture, &ClosedGallery::closeFullScreen },
    { "PlayingMovie", &ClosedGallery::playingMovie, nullptr },
    { "MapOfShots", &ClosedGallery::mapOfShots, nullptr },
    { "MetadataPage", &ClosedGallery::metadataPage, nullptr },
    { "ShootLocationPage", &ClosedGallery::shootLocationPage, nullptr },
    { "SettingsScreen", &ClosedGallery::settingsScreen, &ClosedGallery::closeSettingsScreen },
    { "SceneEditor", &ClosedGallery::sceneEditor, &ClosedGallery::closeSceneEditor },
    { "ProjectSheets", &ClosedGallery::projectSheets, &ClosedGallery::closeProjectSheets },
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}
void PrintTo(Leaving how, std::ostream* out)
{
    *out << (how == Leaving::backToTheCamera ? "back to the camera" : "the window closes");
}

INSTANTIATE_TEST_SUITE_P(Screens, ClosedGalleryTest,
    ::testing::Combine(
        ::testing::ValuesIn(screens), ::testing::Values(Leaving::backToTheCamera, Leaving::windowCloses)),
    [](const ::testing::TestParamInfo<ClosedGalleryTest::ParamType>& info) {
        bool back = std::get<1>(info.param) == Leaving::backToTheCamera;
        return std::string(std::get<0>(info.param).name) + (back ? "_BackToTheCamera" : "_WindowCloses");
    });

TEST_F(ClosedGallery, ADeletedShotLetsGoOfTheMapItsLocationPageShowed)
{
    shootLocationPage();
    ASSERT_FALSE(HasFatalFailure());
    std::weak_ptr<PhotoMetadata> shot = *settings->currentDetail;
    std::weak_ptr<ui::View> map = currentMapView(*shot.lock());
    ASSERT_FALSE(map.expired()) << "the location page leaves its map with the shot, for its map picture";
    // The bottom menu's delete, on the shot's page.
    settings->deleteCurrentMedia();
    run(0.5);
    ASSERT_NE(*settings->currentDetail, shot.lock()) << "the deleted shot has left the gallery";
    leave(Leaving::backToTheCamera);
    EXPECT_TRUE(shot.expired()) << "the deleted shot is freed";
    EXPECT_TRUE(map.expired()) << "and its map with it";
}

}
}
