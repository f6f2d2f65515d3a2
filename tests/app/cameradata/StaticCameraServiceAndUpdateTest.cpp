/*
 * Exercises the static camera service over the small reference fixture: distinct lists, look-ups
 * by id and series, generic fetches and counts, and writes. The expected values are the fixture's
 * own records, so a change to that data must be matched here. A look-up that finds nothing gives
 * null or an empty list; a request the store cannot run gives an equally empty result and also
 * prints an error line. Failed writes come back as errors.
 */
#include "app/cameradata/StaticCameraServiceAndUpdate.h"

#include "app/cameradata/Camera.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/LensObject.h"
#include "app/cameradata/RangeExtender.h"
#include "platform/store/Context.h"
#include "tests/app/cameradata/ReferenceFixture.h"
#include "tests/support/ConsoleCapture.h"

#include "platform/core/Environment.h"

namespace {

using Strings = std::vector<std::string>;

class StaticCameraServiceAndUpdateTest : public test::ReferenceFixture { };

TEST_F(StaticCameraServiceAndUpdateTest, PickerLevelsAreDistinctAndSorted)
{
    // One name holds both an apostrophe and double quotes. It must come through whole here and
    // also work as a search value further down, which would break if names were pasted into a
    // query text.
    EXPECT_EQ(m_service->fetchAllDistinctManufacturersFor("Digital Motion Picture Cameras"),
        (Strings { "ARRI", "O'Brien \"Cams\"", "RED" }));
    EXPECT_TRUE(m_service->fetchAllDistinctManufacturersFor("Underwater Cameras").empty());
    EXPECT_EQ(m_service->fetchAllDistinctSensorsFor("ARRI"), (Strings { "ALEXA 35", "ALEXA Mini LF" }));
    EXPECT_EQ(m_service->fetchAllDistinctSensorsFor("RED"), (Strings { "V-RAPTOR 8K VV" }));
    EXPECT_EQ(m_service->fetchAllDistinctSensorsFor("O'Brien \"Cams\""), (Strings { "Quote Cam" }));
    EXPECT_EQ(m_service->fetchAllDistinctCameraFormats(),
        (Strings { "Digital Motion Picture Cameras", "Film Motion Picture Cameras", "Stills Cameras" }));
    // This is not a plain sort: "Generic" comes first and the others follow in order. The extender
    // manufacturers below are sorted plainly, with "Adapters & Co" ahead of "Generic".
    EXPECT_EQ(m_service->fetchAllDistinctLensManufacturers(), (Strings { "Generic", "Angénieux-like", "Cooke-like" }));
    EXPECT_EQ(m_service->fetchAllDistinctLensSeriesFor("Cooke-like"),
        (Strings { "Anamorphic Primes 2x", "O'Brien's \"Primes\"" }));
    EXPECT_EQ(m_service->fetchAllDistinctExtenderManufacturers(), (Strings { "Adapters & Co", "Generic" }));
    auto extenders = m_service->fetchAllExtendersFor("Generic");
    ASSERT_EQ(extenders.size(), 2u);
    EXPECT_EQ(extenders.front()->model(), "1.33x Anamorphic Adapter");
}

TEST_F(StaticCameraServiceAndUpdateTest, FormatsOfASensorIncludeEveryEditionInOrder)
{
    auto formats = m_service->fetchAllDistinctRatiosFor("ALEXA 35");
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_EQ(formats[0]->aspectRatio(), "1.46:1 (4.6K 3:2 Open Gate)");
    EXPECT_EQ(formats[1]->aspectRatio(), "1.78:1 (4K 16:9)");
    auto hidden = m_service->fetchAllDistinctRatiosFor("ALEXA Mini LF");
    ASSERT_EQ(hidden.size(), 1u);
    // A format marked as not shown in pro is still returned, so a caller that wants it hidden has
    // to filter it out.
    EXPECT_FALSE(hidden.front()->showInPro());
    // Either field may match, in any letter case. "alexa" finds the two ALEXA 35 formats and the
    // one of ALEXA Mini LF, and "academy" adds the film camera, which makes four.
    auto search = m_service->fetchAllCamerasForPredicate(
        store::Predicate::contains("sensorName", "alexa", store::TextComparison::caseInsensitive)
        || store::Predicate::contains("aspectRatio", "academy", store::TextComparison::caseInsensitive));
    ASSERT_EQ(search.size(), 4u);
    EXPECT_EQ(search.back()->sensorName(), "Standard 35mm Film");
}

TEST_F(StaticCameraServiceAndUpdateTest, LookUpsByIdAndSeries)
{
    auto camera = m_service->fetchCameraWith("c3736493-fdbc-4e98-81d6-82b4146b9eba");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->sensorName(), "ALEXA 35");
    // Despite the plural in its name this gives one camera, and the very object the other look-up
    // returned, since the pointers are compared.
    EXPECT_EQ(m_service->fetchAllCamerasForUUID("c3736493-fdbc-4e98-81d6-82b4146b9eba"), camera);
    EXPECT_EQ(m_service->fetchCameraWith("no-such-camera"), nullptr);
    // An id of another entity's record is not a camera.
    EXPECT_EQ(m_service->fetchCameraWith("e0000000-0000-4000-8000-000000000001"), nullptr);
    EXPECT_EQ(m_service->fetchRangeExtenderWith("e0000000-0000-4000-8000-000000000001")->magnification(), 2.0);

    auto quoted = m_service->fetchLensCollectionForSeries("O'Brien's \"Primes\"");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->checkedLensesInOrder(), (std::vector<float> { 32.0f }));
    EXPECT_EQ(m_service->fetchLensCollectionForSeries("Missing"), nullptr);
    auto lenses = m_service->fetchAllLensesForLensSeries("Anamorphic Primes 2x");
    std::vector<float> millimetres;
    for (const auto& lens : lenses)
        millimetres.push_back(lens->lensMM());
    // The lenses come back by rising focal length.
    EXPECT_EQ(millimetres, (std::vector<float> { 40, 50, 75, 100 }));
    // The new lens is inserted but does not take the id that was asked for. A caller who wants to
    // find it again must set the uuid.
    auto fresh = m_service->fetchOrCreateLensWithId("no-such-lens");
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->isInserted());
    EXPECT_TRUE(fresh->value("uuid").isNull());
}

TEST_F(StaticCameraServiceAndUpdateTest, WriteInterfaceOnAWritableStore)
{
    // A series that has no lenses gets no collection, and the call says so with false.
    EXPECT_FALSE(m_service->createNewLensCollectionFor("Series Without Lenses"));
    // The fixture already has a collection for this series, and the call adds another without
    // looking for it, hence the count of 2.
    EXPECT_TRUE(m_service->createNewLensCollectionFor("Zoom 24-290"));
    EXPECT_EQ(m_service->countEntitiesRequest(
                  orv::EntityType::lensCollection, store::Predicate::equal("lensSeries", "Zoom 24-290")),
        2u);

    ASSERT_FALSE(m_service->deleteAllObjects(orv::EntityType::lastUpdate).isError());
    // With the record gone the date is absent, not some default date.
    EXPECT_FALSE(m_service->lastUpdateDate().has_value());
    // Setting the clock lets the stored date be compared exactly.
    pf::ScopedEnvironment environment("en_GB", "Europe/London", 1800000000.0);
    ASSERT_FALSE(m_service->updateLastUpdate().isError());
    EXPECT_EQ(m_service->lastUpdateDate(), (pf::Date { 1800000000.0 }));

    ASSERT_FALSE(m_service->deleteEverything().isError());
    EXPECT_EQ(m_service->countEntitiesRequest(orv::EntityType::camera), 0u);
    // Clearing everything takes the cameras but leaves one update record in the store.
    EXPECT_EQ(m_service->countEntitiesRequest(orv::EntityType::lastUpdate), 1u);
}

TEST_F(StaticCameraServiceAndUpdateTest, GenericOperationsFollowTheirRules)
{
    auto fresh = m_service->returnNewObject(orv::EntityType::extender, false, "unknown-id");
    EXPECT_TRUE(fresh->isInserted());
    EXPECT_TRUE(fresh->value("uuid").isNull());
    // A known id returns the stored record, whereas the unknown one above produced a new record
    // with its uuid unset.
    auto found = m_service->returnNewObject(orv::EntityType::extender, false, "e0000000-0000-4000-8000-000000000002");
    EXPECT_FALSE(found->isInserted());
    EXPECT_TRUE(m_service->fetchDictionaryRequest(orv::EntityType::camera, "order").empty());
    // The last argument caps the result, here at one of the fixture's several cameras.
    EXPECT_EQ(m_service->fetchEntitiesRequest(orv::EntityType::camera, {}, {}, 1).size(), 1u);

    test::ConsoleCapture console;
    // Cameras have no such attribute, so the store refuses the predicate. The count turns that
    // into 0 and the fetch into an empty list, each printing one line, hence two lines in all.
    EXPECT_EQ(m_service->countEntitiesRequest(orv::EntityType::camera, store::Predicate::equal("colour", 1)), 0u);
    EXPECT_TRUE(m_service->fetchEntitiesRequest(orv::EntityType::camera, store::Predicate::equal("colour", 1)).empty());
    EXPECT_EQ(console.lines().size(), 2u);
    EXPECT_TRUE(console.contains(" error: "));
}

TEST_F(StaticCameraServiceAndUpdateTest, ASaveFailureIsReportedAndKeepsTheChanges)
{
    // The writable container and its service are let go before the same file is opened again
    // read-only.
    m_container.reset();
    m_service.reset();
    auto readOnly
        = store::Container::open(orv::makeReferenceModel(), m_storePath, { store::OpenMode::readOnly }).value();
    auto service = orv::StaticCameraServiceAndUpdate::create(readOnly->viewContext());
    test::ConsoleCapture console;
    auto saved = service->deleteThisObject(service->fetchCameraWith("c3736493-fdbc-4e98-81d6-82b4146b9eba"));
    ASSERT_TRUE(saved.isError());
    EXPECT_TRUE(console.contains("Unresolved error "));
    // The failed save does not roll back: the deletion stays pending in the context, so the
    // look-up below no longer finds the camera although the file still holds it.
    EXPECT_TRUE(service->context()->hasChanges());
    EXPECT_EQ(service->fetchCameraWith("c3736493-fdbc-4e98-81d6-82b4146b9eba"), nullptr);
}

}
