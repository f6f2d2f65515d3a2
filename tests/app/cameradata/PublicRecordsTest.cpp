#include "app/cameradata/CloudCamera.h"
#include "app/cameradata/CloudExtender.h"
#include "app/cameradata/CloudLastUpdate.h"
#include "app/cameradata/CloudLens.h"
#include "app/cameradata/StaticCloudUpdateManager.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using orv::PublicRecord;

std::shared_ptr<PublicRecord> cameraRecord()
{
    auto record = PublicRecord::create("CD_Camera");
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
        auto record = cameraRecord();
        record->setValue(c.field, c.value);
        EXPECT_EQ(orv::CloudCamera(record).problem(), c.problem);
    }
    auto record = cameraRecord();
    record->setValue("CD_horizontalSize", store::Value(30.0));
    record->setValue("CD_horozontalSize", std::nullopt);
    EXPECT_FALSE(orv::CloudCamera(record).horizontalSize);
}

TEST(PublicRecordMappersTest, LensesAndExtendersTestTheirOwnFields)
{
    auto lens = lensRecord();
    EXPECT_FALSE(orv::CloudLens(lens).problem()) << "no id is needed";
    lens->setValue("CD_lensMM", store::Value(0.0));
    EXPECT_FALSE(orv::CloudLens(lens).problem());
    lens->setValue("CD_lensSet", std::nullopt);
    EXPECT_TRUE(orv::CloudLens(lens).problem());

    auto extender = PublicRecord::create("CD_RangeExtender");
    extender->setValue("CD_manufacturer", store::Value("M"));
    extender->setValue("CD_model", store::Value("X"));
    extender->setValue("CD_magnification", store::Value(0.0));
    extender->setValue("CD_squeeze", store::Value(1.0));
    extender->setValue("CD_uuid", store::Value("u"));
    extender->setValue("CD_order", store::Value(1));
    EXPECT_FALSE(orv::CloudExtender(extender).problem());
    extender->setValue("CD_model", store::Value(""));
    EXPECT_TRUE(orv::CloudExtender(extender).problem());

    auto last = PublicRecord::create("LastUpdate");
    last->setValue("lastUpdate", store::Value("yesterday"));
    EXPECT_FALSE(orv::CloudLastUpdate(*last).lastUpdate);
}

TEST(PublicRecordMappersTest, WritingCarriesTheTableAndEqualityIgnoresWhatItShould)
{
    auto source = lensRecord();
    source->setValue("CD_zoomRange", std::nullopt);
    auto target = lensRecord();
    target->setValue("other", store::Value("kept"));
    orv::CloudLens(source).updateRecord(*target);
    EXPECT_FALSE(target->value("CD_zoomRange"));
    EXPECT_EQ(target->value("other")->asText(), "kept");

    orv::CloudCamera blank;
    blank.updateRecord(orv::CloudCamera(cameraRecord()));
    EXPECT_FALSE(blank.record);

    auto a = cameraRecord();
    auto b = cameraRecord();
    b->setValue("CD_order", store::Value(9));
    EXPECT_EQ(orv::CloudCamera(a), orv::CloudCamera(b));
    EXPECT_EQ(orv::CloudCamera(a).hashValue(), orv::CloudCamera(b).hashValue());
    auto longer = lensRecord();
    longer->setValue("CD_lensMM", store::Value(85.0));
    EXPECT_EQ(orv::CloudLens(lensRecord()), orv::CloudLens(longer));
}

// Answers from fixed records, in batches of a given size, or fails one record type.
class FakePublicDatabase final : public orv::PublicDatabase {
public:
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
        for (const auto& record : records[query.recordType]) {
            if (!query.modifiedAfter
                || record->modificationDate().secondsSince1970 > query.modifiedAfter->secondsSince1970)
                matching.push_back(record);
        }
        std::size_t start = cursor ? cursor->offset : 0;
        for (std::size_t i = start; i < matching.size() && i < start + batchSize; ++i)
            batch.records.push_back(matching[i]);
        if (start + batchSize < matching.size())
            batch.cursor = orv::PublicQueryCursor { start + batchSize };
        completion(std::move(batch));
    }

    std::map<std::string, std::vector<std::shared_ptr<PublicRecord>>> records;
    std::size_t batchSize { 2 };
    std::string failing;
};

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
        for (int i = 0; i < 5; ++i)
            m_database->records["CD_Camera"].push_back(PublicRecord::create("CD_Camera", pf::Date { 100.0 + i }));
        m_database->records["CD_LensObject"].push_back(PublicRecord::create("CD_LensObject", pf::Date { 50 }));
        m_manager->delegate = m_listener;
    }

    test::ManualRunLoop m_loop;
    std::shared_ptr<FakePublicDatabase> m_database = std::make_shared<FakePublicDatabase>();
    std::shared_ptr<Listener> m_listener = std::make_shared<Listener>();
    std::shared_ptr<orv::StaticCloudUpdateManager> m_manager = orv::StaticCloudUpdateManager::create(m_database);
};

TEST_F(StaticCloudUpdateManagerTest, TheFullChainLoadsEveryTypeAndReportsLaterBatches)
{
    EXPECT_EQ(m_manager->numberleft(), 0u);
    m_manager->loadAllCameras();
    m_loop.runUntilIdle();
    EXPECT_EQ(m_manager->cameras.size(), 5u);
    EXPECT_EQ(m_manager->lenses.size(), 1u);
    EXPECT_TRUE(m_manager->extenders.empty());
    EXPECT_EQ(m_manager->numberleft(), 6u);
    EXPECT_EQ(m_listener->finished, 1);
    EXPECT_EQ(m_listener->statuses,
        (std::vector<std::string> { "DOWNOLOADING CAMERAS", "Retrieved 102", "Retrieved 103", "Retrieved 104",
            "DOWNOLOADING LENSES", "DOWNOLOADING EXTENDERS" }));
}

TEST_F(StaticCloudUpdateManagerTest, AFailedStepEndsTheChainAndStoresNothing)
{
    m_manager->lenses.emplace_back();
    m_database->failing = "CD_LensObject";
    test::ConsoleCapture console;
    m_manager->loadAllCameras();
    m_loop.runUntilIdle();
    EXPECT_EQ(m_manager->cameras.size(), 5u);
    EXPECT_EQ(m_manager->lenses.size(), 1u) << "the earlier list stays";
    EXPECT_EQ(m_listener->finished, 0);
    EXPECT_TRUE(console.contains("-> cloudKitLoadRecords - initialOperation - error - refused"));
}

TEST_F(StaticCloudUpdateManagerTest, TheIncrementalChainTakesOnlyLaterRecords)
{
    m_manager->fetchNewCameras(pf::Date { 102 });
    m_loop.runUntilIdle();
    EXPECT_EQ(m_manager->cameras.size(), 2u) << "strictly later than the date";
    EXPECT_TRUE(m_manager->lenses.empty());
    EXPECT_EQ(m_listener->finished, 0);
}

}
