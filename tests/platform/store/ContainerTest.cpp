#include "platform/store/Container.h"

#include "tests/platform/store/FakeCloudEnvironment.h"
#include "tests/platform/store/StoreTestModel.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(ContainerTest, AFileThatIsNoStoreIsReportedAsMalformed)
{
    test::TempHome home;
    auto path = home.path() / "damaged.sqlite";
    std::ofstream(path) << "this is not a database, only some words that fill more than a header would need";
    auto opened = store::Container::open(test::makeLensModel(), path);
    ASSERT_TRUE(opened.isError());
    EXPECT_EQ(opened.error().code, pf::ErrorCode::malformed);
}

TEST(ContainerTest, ReadOnlyOpeningOfAMissingFileFailsAndCreatesNothing)
{
    test::TempHome home;
    auto path = home.path() / "missing.sqlite";
    auto opened = store::Container::open(test::makeLensModel(), path, { store::OpenMode::readOnly });
    ASSERT_TRUE(opened.isError());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ContainerTest, ReadOnlyStoreWithoutAnEntitysTableReadsItAsEmpty)
{
    test::TempHome home;
    auto path = home.path() / "older.sqlite";
    {
        store::Model older("TestLenses");
        older.addEntity("Tag").addAttribute("label", store::AttributeType::text);
        ASSERT_FALSE(store::Container::open(std::move(older), path).isError());
    }
    auto container = test::openLensStore(path, { store::OpenMode::readOnly });
    ASSERT_TRUE(container);
    EXPECT_EQ(container->viewContext()->count(store::FetchRequest::of("Lens")).value(), 0u);
    EXPECT_TRUE(container->viewContext()->fetch(store::FetchRequest::of("Maker")).value().empty());
}

TEST(ContainerTest, ANewerModelAddsItsColumnsToAnOlderFile)
{
    test::TempHome home;
    auto path = home.path() / "grow.sqlite";
    {
        store::Model older("TestLenses");
        older.addEntity("Tag");
        auto container = store::Container::open(std::move(older), path).value();
        ASSERT_FALSE(container->viewContext()->insertObject("Tag").isError());
        ASSERT_FALSE(container->viewContext()->save().isError());
    }
    auto container = test::openLensStore(path);
    ASSERT_TRUE(container);
    auto tags = container->viewContext()->fetch(store::FetchRequest::of("Tag")).value();
    ASSERT_EQ(tags.size(), 1u);
    tags.front()->setValue("label", "kept");
    EXPECT_FALSE(container->viewContext()->save().isError());
}

TEST(ContainerTest, ModelsWithBadNamesOrInversesAreRefused)
{
    struct Case {
        store::Model model;
        const char* why;
    };
    std::vector<Case> cases;
    {
        store::Model model("M");
        model.addEntity("Bad Name");
        cases.push_back({ std::move(model), "entity name with a space" });
    }
    {
        store::Model model("M");
        model.addEntity("A").addAttribute("x\"; DROP", store::AttributeType::text);
        cases.push_back({ std::move(model), "attribute name with SQL in it" });
    }
    {
        store::Model model("M");
        model.addEntity("A").addRelationship({ "bs", "B", store::RelationshipKind::toMany, "", {} });
        model.addEntity("B");
        cases.push_back({ std::move(model), "to-many without an inverse" });
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_TRUE(store::Container::open(std::move(c.model), ":memory:").isError());
    }
}

TEST(ContainerTest, MirroringFollowsTheCloudEnvironment)
{
    store::ContainerOptions options;
    options.mirroring = store::CloudMirroring { "iCloud.example", store::CloudDatabaseScope::privateScope };
    auto refused = store::Container::open(test::makeLensModel(), ":memory:", options);
    ASSERT_TRUE(refused.isError());
    EXPECT_EQ(refused.error().code, pf::ErrorCode::unavailable);
    EXPECT_FALSE(store::CloudEnvironment::current()->ubiquityIdentityToken().has_value());

    auto cloud = std::make_shared<test::FakeCloudEnvironment>();
    store::ScopedCloudEnvironment scoped(cloud);
    auto mirrored = store::Container::open(test::makeLensModel(), ":memory:", options);
    ASSERT_FALSE(mirrored.isError());
    EXPECT_TRUE(mirrored.value()->isMirrored());
    EXPECT_EQ(cloud->mirroredContainer, "iCloud.example");
}

}
