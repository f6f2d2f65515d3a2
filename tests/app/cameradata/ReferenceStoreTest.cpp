/*
 * Builds the reference store from its source folder into a temporary home, reopens the result
 * read-only and queries it through the static camera service. Because the sources may be either of
 * two data sets, the checks name only the few records both must carry and otherwise walk whole
 * entities. The build comes first, and a failed one stops the test before anything is opened.
 */
#include "app/cameradata/ReferenceImporter.h"

#include "app/cameradata/Camera.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/LensObject.h"
#include "app/cameradata/RangeExtender.h"
#include "platform/store/Context.h"
#include "tests/app/cameradata/ReferenceFixture.h"

#include <cmath>

namespace {

// The shipped data when this tree has it, else the small fixture in the same format.
std::filesystem::path referenceSources()
{
    // The presence of Camera.json alone picks the folder; the other source files are not looked
    // for here.
    auto shipped = std::filesystem::path(ORV_SOURCE_DIR) / "data" / "reference";
    return std::filesystem::exists(shipped / "Camera.json") ? shipped : test::referenceFixtureFolder();
}

bool positive(double value)
{
    // An infinite value would pass the comparison by itself, so finiteness is tested as well.
    return std::isfinite(value) && value > 0;
}

TEST(ReferenceStoreTest, TheBuiltStoreKeepsItsInvariants)
{
    SCOPED_TRACE(referenceSources().string());
    test::TempHome home;
    auto path = home.path() / "CameraDataiCloudV10.sqlite";
    auto built = orv::buildReferenceStore(referenceSources(), path);
    ASSERT_FALSE(built.isError()) << built.error().message;
    auto container = store::Container::open(orv::makeReferenceModel(), path, { store::OpenMode::readOnly }).value();
    auto service = orv::StaticCameraServiceAndUpdate::create(container->viewContext());

    auto startup = service->fetchCameraWith("c3736493-fdbc-4e98-81d6-82b4146b9eba");
    ASSERT_TRUE(startup) << "the start-up camera";
    auto defaults = service->fetchLensCollectionForSeries("Spherical Primes");
    ASSERT_TRUE(defaults) << "the default series";
    EXPECT_FALSE(defaults->checkedLensesInOrder().empty());
    // Both lists have an order that counts: the first manufacturer offered must be the maker of
    // the first lens in the default series.
    EXPECT_EQ(service->fetchAllDistinctLensManufacturers().front(), defaults->lensesInOrder().front()->manufacturer());

    for (const char* group : { "Digital Motion Picture Cameras", "Film Motion Picture Cameras", "Stills Cameras" })
        EXPECT_FALSE(service->fetchAllDistinctManufacturersFor(group).empty()) << group;
    for (const auto& object : service->fetchEntitiesRequest(orv::EntityType::camera)) {
        auto camera = std::dynamic_pointer_cast<orv::Camera>(object);
        EXPECT_TRUE(positive(camera->horozontalSize()) && positive(camera->verticalSize())) << camera->fullTitle();
    }
    for (const auto& object : service->fetchEntitiesRequest(orv::EntityType::lensCollection)) {
        auto series = std::dynamic_pointer_cast<orv::LensCollection>(object);
        EXPECT_FALSE(series->lenses().empty()) << series->lensSeries();
        EXPECT_TRUE(positive(series->squeezeRatio())) << series->lensSeries();
        for (const auto& lens : series->lenses())
            EXPECT_TRUE(positive(lens->lensMM())) << series->lensSeries();
    }
    for (const auto& object : service->fetchEntitiesRequest(orv::EntityType::extender)) {
        auto extender = std::dynamic_pointer_cast<orv::RangeExtender>(object);
        // A magnification below 1 is allowed, a squeeze below 1 is not: 0.7 with 1.0 passes, 2.0
        // with 0.9 fails.
        EXPECT_TRUE(positive(extender->magnification()) && extender->squeeze() >= 1.0) << extender->model();
    }
}

}
