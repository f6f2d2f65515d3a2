/*
 * Saves stills with coordinates, switches a headless gallery browser to its map option, and then
 * inspects or taps the annotations on the map. Each test stores its stills before the browser is
 * shown. Taps are checked through the shared settings object, which should then hold the new
 * selection and have the grid option set again.
 */
#include "app/locationpages/SwiftUIMapView.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/locationpages/GalleryMapView.h"
#include "platform/map/TileSource.h"
#include "tests/app/galleryscreens/GalleryBrowserFixture.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

class GalleryMapTest : public test::GalleryBrowserFixture {
protected:
    std::shared_ptr<PhotoMetadata> placed(double secondsAgo, double latitude, double longitude)
    {
        auto shot = saveStill(secondsAgo);
        // The position is set after the still was stored, so it needs a save of its own.
        shot->setLatitude(latitude);
        shot->setLongitude(longitude);
        (void)shot->save();
        return shot;
    }
    GalleryMapView* mapView()
    {
        // Null when no map is showing, so a test asserts the result before using it.
        auto maps = all<GalleryMapView>();
        return maps.empty() ? nullptr : maps.front();
    }
    template <class T> std::vector<std::shared_ptr<T>> annotations(GalleryMapView& view)
    {
        std::vector<std::shared_ptr<T>> found;
        // Pins and clusters share one annotation list. The cast picks out one kind and keeps the
        // map's order, which the tests rely on when they take the front pin.
        for (const auto& annotation : view.mapView()->annotations())
            if (auto typed = std::dynamic_pointer_cast<T>(annotation))
                found.push_back(typed);
        return found;
    }
    void showMap()
    {
        show();
        settings->galleryViewOption = GalleryViewOption::map;
        run(0.5);
    }
};

TEST_F(GalleryMapTest, EachPlacedShotHasAPinAndUnplacedOnesNone)
{
    auto paris = placed(5000, 48.8566, 2.3522);
    auto newYork = placed(4000, 40.7128, -74.0060);
    // Both coordinates are zero, which counts as unplaced. The next still has only its latitude at
    // zero and must keep its pin, so four stills give three pins.
    placed(3000, 0, 0);
    auto onTheEquator = placed(2000, 0, 10);
    showMap();
    auto* view = mapView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->photos().size(), 3u) << "latitude and longitude both 0 is no position";
    auto pins = annotations<GalleryPhoto>(*view);
    ASSERT_EQ(pins.size(), 3u) << "far apart, none merge";
    std::vector<std::shared_ptr<PhotoMetadata>> shown;
    for (auto& pin : pins)
        shown.push_back(pin->meta());
    // The comparison is ordered: oldest capture first, at 5000, 4000 and 2000 seconds ago.
    EXPECT_EQ(shown, (std::vector<std::shared_ptr<PhotoMetadata>> { paris, newYork, onTheEquator }));
    EXPECT_TRUE(annotations<GalleryCluster>(*view).empty());
}

TEST_F(GalleryMapTest, ShotsAtOnePlaceMergeIntoACountedClusterThatSelectsThem)
{
    auto first = placed(5000, 45.4408, 12.3155);
    auto second = placed(4000, 45.4408, 12.3155);
    // About 0.004 degrees south and 0.017 degrees east of the pair, which is enough to stay a
    // separate pin here.
    auto elsewhere = placed(3000, 45.4371, 12.3326);
    showMap();
    auto* view = mapView();
    ASSERT_TRUE(view);
    screenshot("gallery-map.png");
    auto clusters = annotations<GalleryCluster>(*view);
    ASSERT_EQ(clusters.size(), 1u);
    EXPECT_EQ(labels("2").size(), 1u) << "the cluster shows its count";
    EXPECT_EQ(annotations<GalleryPhoto>(*view).size(), 1u);

    // Another shot is selected beforehand, so a tap that added to the selection would leave three
    // shots and fail.
    settings->selectedItems = { elsewhere };
    auto cluster = view->mapView()->viewFor(clusters.front());
    ASSERT_TRUE(cluster);
    tap(*cluster);
    run(0.5);
    EXPECT_EQ(*settings->selectedItems, (GallerySettings::Shots { first, second })) << "the selection is replaced";
    EXPECT_EQ(*settings->galleryViewOption, GalleryViewOption::grid);
}

TEST_F(GalleryMapTest, APinSelectsItsShotAlone)
{
    auto shot = placed(5000, 40.4168, -3.7038);
    auto other = placed(4000, 41.3874, 2.1686);
    showMap();
    auto* view = mapView();
    ASSERT_TRUE(view);
    settings->selectedItems = { other };
    auto pins = annotations<GalleryPhoto>(*view);
    ASSERT_EQ(pins.size(), 2u);
    tap(*view->mapView()->viewFor(pins.front()));
    run(0.5);
    EXPECT_EQ(*settings->selectedItems, GallerySettings::Shots { shot });
    EXPECT_EQ(*settings->galleryViewOption, GalleryViewOption::grid);
}

TEST_F(GalleryMapTest, TheMapTypeFollowsTheSetting)
{
    placed(5000, 40.4168, -3.7038);
    showMap();
    auto* view = mapView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->mapView()->mapType(), map::MapType::satellite) << "0 is satellite imagery";
    settings->sateliteMap = 1;
    turn();
    turn();
    EXPECT_EQ(view->mapView()->mapType(), map::MapType::standard);
    // No turn follows the toggle, so it has to change the map type at once.
    view->toggleMapType();
    EXPECT_EQ(view->mapView()->mapType(), map::MapType::satellite);
}

}
}
