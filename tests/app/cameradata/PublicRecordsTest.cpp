/*
 * Checks the path of public camera, lens and extender records from a source through the updater
 * into typed values. The mapper tests build records by hand and look at which fields count as a
 * problem, what is written back and what equality ignores. The updater tests run its chains of
 * queries over a fake database with small batches, where each step starts only after the one
 * before it succeeded. The source tests feed the same updater from a JSON document served over
 * HTTP or read from a file. Callbacks need the manual run loop to be turned before results are
 * read.
 */
#include "app/cameradata/CloudCamera.h"
#include "app/cameradata/CloudExtender.h"
#include "app/cameradata/CloudLastUpdate.h"
#include "app/cameradata/CloudLens.h"
#include "app/cameradata/PublicRecordSource.h"
#include "app/cameradata/StaticCloudUpdateManager.h"
#include "app/shell/GlobalSettings.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/http/LocalHttpServer.h"

#include <fmt/core.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

namespace {

using orv::PublicRecord;

// A record that passes the camera check as it stands, so a test can spoil one field and know that
// field caused the result. CD_order is left out because it is not required.
std::shared_ptr<PublicRecord> cameraRecord()
{
    auto record = PublicRecord::create("CD_Camera");
    // The text is made from the field's name, so each one is filled and distinct; an empty text
    // would count as a problem.
    for (const char* field : { "CD_uuid", "CD_cameraManufacturer", "CD_formatName", "CD_aspectRatio", "CD_sensorName" })
        record->setValue(field, store::Value(std::string(field) + " value"));
    for (const char* field :
        { "CD_defaultCamera", "CD_showInImax", "CD_showInTessel", "CD_showInPro", "CD_showInTesselXL" })
        record->setValue(field, store::Value(true));
    record->setValue("CD_sensorOrder", store::Value(3));
    record->setValue("CD_horozontalSize", store::Value(27.99));
    record->setValue("CD_verticalSize", store::Value(19.22));
    return record;
}

// A record that passes the lens check without an id. Tests change single fields on a fresh copy.
std::shared_ptr<PublicRecord> lensRecord()
{
    auto record = PublicRecord::create("CD_LensObject");
    record->setValue("CD_manufacturer", store::Value("Maker"));
    record->setValue("CD_lensSeries", store::Value("Series"));
    record->setValue("CD_order", store::Value(1));
    record->setValue("CD_lensSet", store::Value(true));
    record->setValue("CD_zoom", store::Value(false));
    record->setValue("CD_lensMM", store::Value(35.0));
    record->setValue("CD_squeezeRatio", store::Value(1.0));
    record->setValue("CD_zoomRange", store::Value("24-290"));
    return record;
}

TEST(PublicRecordMappersTest, ACameraNeedsEveryFieldButItsOrder)
{
    struct Case {
        const char* field;
        std::optional<store::Value> value;
        bool problem;
        const char* why;
    };
    // Each row replaces one field of a complete record, and nullopt removes it. The first row
    // removes a field that was not there, so it also shows that the untouched record has no
    // problem.
    const Case cases[] = {
        { "CD_order", std::nullopt, false, "the order is not needed" },
        { "CD_sensorOrder", store::Value("three"), true, "a text where a number belongs" },
        { "CD_horozontalSize", std::nullopt, true, "the size under no field" },
        { "CD_horozontalSize", store::Value(0.0), true, "a zero size" },
        { "CD_showInTesselXL", std::nullopt, true, "an edition flag missing" },
        { "CD_uuid", store::Value(""), true, "an empty id" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new record for every row keeps one row's damage out of the next.
        auto record = cameraRecord();
        record->setValue(c.field, c.value);
        EXPECT_EQ(orv::CloudCamera(record).problem(), c.problem);
    }
    // The size is read only under CD_horozontalSize. Stored under the other spelling it is not
    // found, so both sides of the exchange must keep the key as it is.
    auto record = cameraRecord();
    record->setValue("CD_horizontalSize", store::Value(30.0));
    record->setValue("CD_horozontalSize", std::nullopt);
    EXPECT_FALSE(orv::CloudCamera(record).horizontalSize);
}

TEST(PublicRecordMappersTest, LensesAndExtendersTestTheirOwnFields)
{
    auto lens = lensRecord();
    EXPECT_FALSE(orv::CloudLens(lens).problem()) << "no id is needed";
    // A lens length of 0 is accepted where a camera size of 0 is not, while a missing lens set
    // flag is a problem.
    lens->setValue("CD_lensMM", store::Value(0.0));
    EXPECT_FALSE(orv::CloudLens(lens).problem());
    lens->setValue("CD_lensSet", std::nullopt);
    EXPECT_TRUE(orv::CloudLens(lens).problem());

    auto extender = PublicRecord::create("CD_RangeExtender");
    extender->setValue("CD_manufacturer", store::Value("M"));
    extender->setValue("CD_model", store::Value("X"));
    // Zero passes for the magnification, but the empty model further down does not.
    extender->setValue("CD_magnification", store::Value(0.0));
    extender->setValue("CD_squeeze", store::Value(1.0));
    extender->setValue("CD_uuid", store::Value("u"));
    extender->setValue("CD_order", store::Value(1));
    EXPECT_FALSE(orv::CloudExtender(extender).problem());
    extender->setValue("CD_model", store::Value(""));
    EXPECT_TRUE(orv::CloudExtender(extender).problem());

    // A text in a date field is not converted; the value is left empty.
    auto last = PublicRecord::create("LastUpdate");
    last->setValue("lastUpdate", store::Value("yesterday"));
    EXPECT_FALSE(orv::CloudLastUpdate(*last).lastUpdate);
}

TEST(PublicRecordMappersTest, WritingCarriesTheTableAndEqualityIgnoresWhatItShould)
{
    // Writing carries absence too: the missing zoom range clears the one in the target, while a
    // field the lens does not map stays untouched.
    auto source = lensRecord();
    source->setValue("CD_zoomRange", std::nullopt);
    auto target = lensRecord();
    target->setValue("other", store::Value("kept"));
    orv::CloudLens(source).updateRecord(*target);
    EXPECT_FALSE(target->value("CD_zoomRange"));
    EXPECT_EQ(target->value("other")->asText(), "kept");

    // A camera made without a record has nothing to write into, and the update does not create one
    // for it.
    orv::CloudCamera blank;
    blank.updateRecord(orv::CloudCamera(cameraRecord()));
    EXPECT_FALSE(blank.record);

    // One record has no order and the other has 9, yet they compare equal. The hash must leave the
    // order out as well, or equal cameras could land in different buckets.
    auto a = cameraRecord();
    auto b = cameraRecord();
    b->setValue("CD_order", store::Value(9));
    EXPECT_EQ(orv::CloudCamera(a), orv::CloudCamera(b));
    EXPECT_EQ(orv::CloudCamera(a).hashValue(), orv::CloudCamera(b).hashValue());
    // Lengths of 35 and 85 still compare equal, so equality cannot be used to tell the focal
    // lengths of a series apart.
    auto longer = lensRecord();
    longer->setValue("CD_lensMM", store::Value(85.0));
    EXPECT_EQ(orv::CloudLens(lensRecord()), orv::CloudLens(longer));
}

// Answers from fixed records, in batches of a given size, or fails one record type.
class FakePublicDatabase final : public orv::PublicDatabase {
public:
    // Calls the completion once, before returning, with either an error or a batch. The matching
    // list is built anew on every call, so the records must stay the same between the batches of
    // one query.
    void perform(const orv::PublicQuery& query, std::optional<orv::PublicQueryCursor> cursor,
        std::function<void(orv::PublicQueryBatch)> completion) override
    {
        orv::PublicQueryBatch batch;
        if (query.recordType == failing) {
            batch.error = pf::Error { pf::ErrorCode::unavailable, "refused" };
            completion(std::move(batch));
            return;
        }
        std::vector<std::shared_ptr<PublicRecord>> matching;
        // Indexing the map creates an empty list for a type that was never filled, so such a query
        // succeeds with an empty batch.
        for (const auto& record : records[query.recordType]) {
            // A record dated exactly at the limit is left out.
            if (!query.modifiedAfter
                || record->modificationDate().secondsSince1970 > query.modifiedAfter->secondsSince1970)
                matching.push_back(record);
        }
        // The offset counts within the filtered list, not within all records of the type.
        std::size_t start = cursor ? cursor->offset : 0;
        for (std::size_t i = start; i < matching.size() && i < start + batchSize; ++i)
            batch.records.push_back(matching[i]);
        // A cursor is given only when records remain. Five records in batches of two come as 2, 2
        // and 1; four come as 2 and 2 with no empty batch at the end.
        if (start + batchSize < matching.size())
            batch.cursor = orv::PublicQueryCursor { start + batchSize };
        completion(std::move(batch));
    }

    std::map<std::string, std::vector<std::shared_ptr<PublicRecord>>> records;
    std::size_t batchSize { 2 };
    std::string failing;
};

// Keeps the calls of the updater in order, so tests can compare the whole sequence of statuses and
// see whether the chain reported its end.
class Listener final : public orv::StaticCloudManagerProtocol {
public:
    void downloadsFinished() override { ++finished; }
    void updateWithStatus(const std::string& status) override { statuses.push_back(status); }
    int finished { 0 };
    std::vector<std::string> statuses;
};

class StaticCloudUpdateManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cameras are dated 100 to 104 and the lens 50, so a limit of 102 falls among the cameras
        // and after the lens. There are no extenders, which makes the last step an empty one.
        for (int i = 0; i < 5; ++i)
            m_database->records["CD_Camera"].push_back(PublicRecord::create("CD_Camera", pf::Date { 100.0 + i }));
        m_database->records["CD_LensObject"].push_back(PublicRecord::create("CD_LensObject", pf::Date { 50 }));
        m_manager->delegate = m_listener;
    }

    // Declared first and so destroyed last, after the updater whose callbacks it runs.
    test::ManualRunLoop m_loop;
    std::shared_ptr<FakePublicDatabase> m_database = std::make_shared<FakePublicDatabase>();
    std::shared_ptr<Listener> m_listener = std::make_shared<Listener>();
    std::shared_ptr<orv::StaticCloudUpdateManager> m_manager = orv::StaticCloudUpdateManager::create(m_database);
};

TEST_F(StaticCloudUpdateManagerTest, TheFullChainLoadsEveryTypeAndReportsLaterBatches)
{
    EXPECT_EQ(m_manager->numberleft(), 0u);
    m_manager->loadAllCameras();
    // The chain moves on through queued work, so nothing below can be expected before the loop has
    // run dry.
    m_loop.runUntilIdle();
    EXPECT_EQ(m_manager->cameras.size(), 5u);
    EXPECT_EQ(m_manager->lenses.size(), 1u);
    EXPECT_TRUE(m_manager->extenders.empty());
    // The sum of the three lists: 5 cameras, 1 lens and 0 extenders.
    EXPECT_EQ(m_manager->numberleft(), 6u);
    EXPECT_EQ(m_listener->finished, 1);
    // The first batch is not reported. After it there is one line per record, with a number that
    // counts up from 102 whatever the batch size: three later cameras give 102, 103 and 104. These
    // only look like the dates here; the test with 101 cameras also starts at 102 for a camera
    // dated 200. The texts must match letter for letter.
    EXPECT_EQ(m_listener->statuses,
        (std::vector<std::string> { "DOWNOLOADING CAMERAS", "Retrieved 102", "Retrieved 103", "Retrieved 104",
            "DOWNOLOADING LENSES", "DOWNOLOADING EXTENDERS" }));
}

TEST_F(StaticCloudUpdateManagerTest, AFailedStepEndsTheChainAndStoresNothing)
{
    // Puts one lens in beforehand, so a list left alone can be told from one that was cleared.
    m_manager->lenses.emplace_back();
    m_database->failing = "CD_LensObject";
    test::ConsoleCapture console;
    m_manager->loadAllCameras();
    m_loop.runUntilIdle();
    // The cameras are loaded before the lenses, so their result is already stored when the lens
    // step fails.
    EXPECT_EQ(m_manager->cameras.size(), 5u);
    EXPECT_EQ(m_manager->lenses.size(), 1u) << "the earlier list stays";
    EXPECT_EQ(m_listener->finished, 0);
    EXPECT_TRUE(console.contains("-> cloudKitLoadRecords - initialOperation - error - refused"));
}

TEST_F(StaticCloudUpdateManagerTest, TheIncrementalChainTakesOnlyLaterRecords)
{
    // Of the dates 100 to 104 only 103 and 104 pass.
    m_manager->fetchNewCameras(pf::Date { 102 });
    m_loop.runUntilIdle();
    EXPECT_EQ(m_manager->cameras.size(), 2u) << "strictly later than the date";
    EXPECT_TRUE(m_manager->lenses.empty());
    // This chain does not call the listener at its end, unlike the full one.
    EXPECT_EQ(m_listener->finished, 0);
}

/// A document of `cameras` complete camera records modified at 100, 101, ... and one lens.
std::string recordDocument(int cameras)
{
    std::string records;
    // Doubled braces stand for single ones in a format string. Each camera ends in a comma, which
    // is valid because the lens always follows.
    for (int i = 0; i < cameras; ++i)
        records += fmt::format(R"({{"recordType": "CD_Camera", "modificationDate": {}, "fields": {{
            "CD_uuid": "camera-{}", "CD_cameraManufacturer": "Maker", "CD_formatName": "Open Gate",
            "CD_aspectRatio": "3:2", "CD_sensorName": "Sensor", "CD_defaultCamera": false, "CD_showInImax": true,
            "CD_showInTessel": true, "CD_showInPro": true, "CD_showInTesselXL": false, "CD_sensorOrder": {},
            "CD_horozontalSize": 27.99, "CD_verticalSize": 19.22, "CD_made": {{"date": 1700000000.5}} }}}},)",
            100 + i, i, i);
    // This part does not go through the formatter, so its braces are single. After the lens come a
    // bare number and an object without a record type, two entries a reader has to pass over.
    records += R"({"recordType": "CD_LensObject", "modificationDate": 50, "fields": {"CD_manufacturer": "Maker",
        "CD_lensSeries": "Series", "CD_order": 1, "CD_lensSet": true, "CD_zoom": false, "CD_lensMM": 35.5,
        "CD_squeezeRatio": 1.0, "CD_zoomRange": "24-290"}}, 7, {"fields": {}})";
    return "{\"records\": [" + records + "]}";
}

class PublicRecordSourceTest : public ::testing::Test {
protected:
    /// Runs the main queue until the listener hears the end or the chain stops; bounded, for a chain that never ends.
    void runChain(const std::function<bool()>& ended)
    {
        // Loading may finish on another thread, so the loop is turned repeatedly until the
        // condition holds. After 20 seconds it gives up and leaves the failure to the caller's
        // expectations.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!ended() && std::chrono::steady_clock::now() < deadline) {
            m_loop.runUntilIdle();
            std::this_thread::yield();
        }
        // Runs once more for work queued just before the condition became true.
        m_loop.runUntilIdle();
    }

    test::TempHome m_home;
    test::ManualRunLoop m_loop;
    std::shared_ptr<Listener> m_listener = std::make_shared<Listener>();
};

TEST_F(PublicRecordSourceTest, AnAddressOfThisMachinesServerGivesEveryRecordInBatches)
{
    test::LocalHttpServer server;
    int served = 0;
    // Counts the requests, so the test can tell a reload from a batch cut out of a document
    // already read.
    server.server().Get("/records.json", [&](const httplib::Request&, httplib::Response& response) {
        ++served;
        response.set_content(recordDocument(101), "application/json");
    });
    server.start();
    auto source = orv::PublicRecordSource::create(server.url("/records.json"));
    ASSERT_TRUE(source);
    auto manager = orv::StaticCloudUpdateManager::create(source);
    manager->delegate = m_listener;
    manager->loadAllCameras();
    runChain([&] { return m_listener->finished > 0; });
    // Stops the test if the chain did not finish, because the lines below index into the list.
    ASSERT_EQ(m_listener->finished, 1);
    ASSERT_EQ(manager->cameras.size(), 101u);
    // No problem means that texts, flags and numbers came out of the JSON as the types the camera
    // expects.
    EXPECT_FALSE(manager->cameras[5].problem());
    EXPECT_EQ(manager->cameras[5].uuid, "camera-5");
    // An exact comparison works because the document and the test write the same decimal number.
    EXPECT_EQ(manager->cameras[5].horizontalSize, 27.99);
    ASSERT_EQ(manager->lenses.size(), 1u) << "a record without a type and one that is no object are passed over";
    EXPECT_TRUE(manager->extenders.empty());
    EXPECT_EQ(m_listener->statuses,
        (std::vector<std::string> {
            "DOWNOLOADING CAMERAS", "Retrieved 102", "DOWNOLOADING LENSES", "DOWNOLOADING EXTENDERS" }))
        << "the 101st camera comes in a second batch";
    // One read each for cameras, lenses and extenders; the second camera batch adds none.
    EXPECT_EQ(served, 3) << "read once a load, not once a batch";
}

TEST_F(PublicRecordSourceTest, AFileAddressServesTheIncrementalChain)
{
    auto file = m_home.path() / "records.json";
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before the source reads it.
    std::ofstream(file) << recordDocument(5);
    auto manager = orv::StaticCloudUpdateManager::create(orv::PublicRecordSource::create("file://" + file.string()));
    test::ConsoleCapture console;
    manager->fetchNewCameras(pf::Date { 102 });
    // The incremental chain gives the listener no end signal, so a console line of its last step
    // is awaited instead.
    runChain([&] { return console.contains("extenders to update"); });
    EXPECT_EQ(manager->cameras.size(), 2u) << "strictly later than the date";
    EXPECT_TRUE(manager->lenses.empty()) << "the lens is older than the date";
}

TEST_F(PublicRecordSourceTest, ADocumentThatCannotBeReadEndsTheChainWithTheReason)
{
    struct Case {
        std::string body;
        const char* reason;
    };
    // The first body breaks off and cannot be parsed; the second is valid JSON but lacks the
    // records list. Each has its own message.
    const Case cases[] = {
        { "{\"records\": [", "The record source is not JSON" },
        { "{\"cameras\": []}", "The record source holds no list of records." },
    };
    for (const auto& one : cases) {
        auto file = m_home.path() / "bad.json";
        std::ofstream(file, std::ios::trunc) << one.body;
        auto manager
            = orv::StaticCloudUpdateManager::create(orv::PublicRecordSource::create("file://" + file.string()));
        manager->delegate = m_listener;
        // Must exist before the load starts, or the reason would be printed uncaptured.
        test::ConsoleCapture console;
        manager->loadAllCameras();
        // Waits for the message, since a failed chain never reports that it finished.
        runChain([&] { return console.contains(one.reason); });
        EXPECT_TRUE(console.contains(one.reason)) << one.body;
        EXPECT_TRUE(manager->cameras.empty());
        EXPECT_EQ(m_listener->finished, 0);
    }
}

TEST_F(PublicRecordSourceTest, OnlyHttpsFileAndThisMachinesAddressesAreTakenAndNoneSetSaysSo)
{
    // A refused address gives a null source. Plain http is taken only for this machine, and an
    // address without a scheme is refused as well.
    for (const char* refused :
        { "http://records.example.org/records.json", "ftp://example.org/r.json", "records.json" })
        EXPECT_FALSE(orv::PublicRecordSource::create(refused)) << refused;
    for (const char* taken : { "https://records.example.org/records.json", "file:///srv/records.json",
             "http://127.0.0.1:8080/records.json", "http://localhost/records.json" })
        EXPECT_TRUE(orv::PublicRecordSource::create(taken)) << taken;

    // With none set the updater works over the unreachable database, which says so.
    EXPECT_EQ(orv::PublicRecordSource::fromSettings(), orv::PublicDatabase::unavailable());
    auto manager = orv::StaticCloudUpdateManager::create();
    test::ConsoleCapture console;
    manager->loadAllCameras();
    m_loop.runUntilIdle();
    EXPECT_TRUE(console.contains("the public cloud database is not reachable here"));

    auto file = m_home.path() / "records.json";
    std::ofstream(file) << recordDocument(1);
    shell::GlobalSettings::publicRecordSource().set("file://" + file.string());
    // The cast gives null for the unreachable database, so it shows that the stored address now
    // selects a real record source.
    EXPECT_TRUE(std::dynamic_pointer_cast<orv::PublicRecordSource>(orv::PublicRecordSource::fromSettings()));
}

}
