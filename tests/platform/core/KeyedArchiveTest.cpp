#include "platform/core/KeyedArchive.h"

#include "platform/core/FileSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pf::PropertyList;

std::vector<uint8_t> fixture(const char* name)
{
    return pf::readFile(std::filesystem::path(ORV_SOURCE_DIR) / "tests" / "fixtures" / "core" / name).value();
}

PropertyList setUp()
{
    return PropertyList(PropertyList::Dictionary {
        { "camera", "c3736493-fdbc-4e98-81d6-82b4146b9eba" },
        { "lensSeries", "Spherical Primes" },
        { "focalLengths", PropertyList::Array { 18, 25, 35.5 } },
        { "extender", PropertyList(PropertyList::Null {}) },
        { "saved", pf::Date::fromReferenceDate(788918400.25) },
        { "anamorphic", false },
        { "thumbnail", PropertyList::Data { 0x89, 'P', 'N', 'G' } },
        { "nested", PropertyList::Dictionary { { "camera", "again" } } },
    });
}

}

TEST(KeyedArchiveTest, RoundTripsASetUpInBothFormats)
{
    for (auto format : { PropertyList::Format::binary, PropertyList::Format::xml }) {
        auto bytes = pf::archiveRootObject(setUp(), format);
        ASSERT_FALSE(bytes.isError()) << bytes.error();
        auto back = pf::unarchiveRootObject(bytes.value());
        ASSERT_FALSE(back.isError()) << back.error();
        EXPECT_EQ(back.value(), setUp());
    }
}

TEST(KeyedArchiveTest, WritesThePlatformLayout)
{
    auto bytes = pf::archiveRootObject(PropertyList(PropertyList::Dictionary { { "key", PropertyList::Array { 7 } } }));
    ASSERT_FALSE(bytes.isError());
    auto archive = PropertyList::parse(bytes.value()).value();
    EXPECT_EQ(*archive.find("$archiver")->asString(), "NSKeyedArchiver");
    EXPECT_EQ(archive.find("$version")->asInteger(), 100000);
    EXPECT_EQ(*archive.find("$top")->find("root"), PropertyList(PropertyList::Uid { 1 }));
    const auto& objects = *archive.find("$objects")->asArray();
    // "$null", the dictionary, its key, the array, its number, the array class, the dictionary class.
    ASSERT_EQ(objects.size(), 7u);
    EXPECT_EQ(objects[0], PropertyList("$null"));
    EXPECT_EQ(objects[1],
        PropertyList(PropertyList::Dictionary {
            { "NS.keys", PropertyList::Array { PropertyList(PropertyList::Uid { 2 }) } },
            { "NS.objects", PropertyList::Array { PropertyList(PropertyList::Uid { 3 }) } },
            { "$class", PropertyList(PropertyList::Uid { 6 }) },
        }));
    EXPECT_EQ(objects[2], PropertyList("key"));
    EXPECT_EQ(objects[4], PropertyList(7));
    EXPECT_EQ(objects[5],
        PropertyList(PropertyList::Dictionary {
            { "$classname", "NSArray" },
            { "$classes", PropertyList::Array { "NSArray", "NSObject" } },
        }));
    EXPECT_EQ(*objects[6].find("$classname")->asString(), "NSDictionary");
}

TEST(KeyedArchiveTest, ReadsMutableClassesAndStringObjects)
{
    auto value = pf::unarchiveRootObject(fixture("mutable_setup_dictionary.bplist"));
    ASSERT_FALSE(value.isError()) << value.error();
    EXPECT_EQ(value.value(),
        PropertyList(PropertyList::Dictionary {
            { "camera", "c3736493-fdbc-4e98-81d6-82b4146b9eba" },
            { "focalLength", 35.5 },
            { "lenses", PropertyList::Array { 18, 50 } },
            { "saved", pf::Date::fromReferenceDate(788918400) },
            { "extender", PropertyList(PropertyList::Null {}) },
        }));
}

TEST(KeyedArchiveTest, DamagedArchivesAreRefusedWithTheirDefect)
{
    struct Case {
        const char* file;
        const char* defect;
    };
    const Case cases[] = {
        { "truncated.bplist", "truncated" },
        { "uid_out_of_range.bplist", "out of range" },
        { "cycle.bplist", "contains itself" },
        { "unknown_class.bplist", "NSURL is not allowed" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto value = pf::unarchiveRootObject(fixture(c.file));
        ASSERT_TRUE(value.isError());
        EXPECT_EQ(value.error().code, pf::ErrorCode::malformed);
        EXPECT_NE(value.error().message.find(c.defect), std::string::npos) << value.error().message;
    }
}

TEST(KeyedArchiveTest, SharedObjectsCannotMultiplyWithoutBound)
{
    // Each level's array lists the level below twice: 2^60 values once expanded.
    PropertyList::Array objects { "$null" };
    const uint64_t levels = 60;
    for (uint64_t level = 0; level < levels; ++level) {
        PropertyList::Uid below { level + 2 < levels + 1 ? level + 2 : 0 };
        if (level + 1 == levels)
            below = PropertyList::Uid { levels + 1 };
        objects.push_back(PropertyList(PropertyList::Dictionary {
            { "NS.objects", PropertyList::Array { PropertyList(below), PropertyList(below) } },
            { "$class", PropertyList(PropertyList::Uid { levels + 2 }) },
        }));
    }
    objects.push_back(PropertyList(1));
    objects.push_back(PropertyList(PropertyList::Dictionary { { "$classname", "NSArray" } }));
    PropertyList archive(PropertyList::Dictionary {
        { "$archiver", "NSKeyedArchiver" },
        { "$version", 100000 },
        { "$top", PropertyList::Dictionary { { "root", PropertyList(PropertyList::Uid { 1 }) } } },
        { "$objects", std::move(objects) },
    });
    auto value = pf::unarchiveRootObject(archive.serialize(PropertyList::Format::binary).value());
    ASSERT_TRUE(value.isError());
    EXPECT_NE(value.error().message.find("too many"), std::string::npos) << value.error().message;
}

TEST(KeyedArchiveTest, RefusesWhatIsNoKeyedArchive)
{
    struct Case {
        PropertyList archive;
        const char* why;
    };
    auto withTop = [](PropertyList archiver, PropertyList version) {
        return PropertyList(PropertyList::Dictionary {
            { "$archiver", std::move(archiver) },
            { "$version", std::move(version) },
            { "$top", PropertyList::Dictionary { { "root", PropertyList(PropertyList::Uid { 1 }) } } },
            { "$objects", PropertyList::Array { "$null", "text" } },
        });
    };
    const Case cases[] = {
        { PropertyList::Array { 1 }, "a plain array" },
        { withTop("SomethingElse", 100000), "another archiver" },
        { withTop("NSKeyedArchiver", 99), "another version" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto value = pf::unarchiveRootObject(c.archive.serialize(PropertyList::Format::binary).value());
        ASSERT_TRUE(value.isError());
        EXPECT_EQ(value.error().code, pf::ErrorCode::malformed);
    }
    EXPECT_EQ(
        pf::unarchiveRootObject(withTop("NSKeyedArchiver", 100000).serialize(PropertyList::Format::binary).value())
            .value(),
        PropertyList("text"));
}
