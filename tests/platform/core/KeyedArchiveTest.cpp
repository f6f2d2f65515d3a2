/*
 * Builds keyed archives, reads them back and checks the values, the layout of the object table and
 * the classes recorded in it. An archive keeps its objects in one flat "$objects" list, and
 * containers point at their contents by slot number, with "$null" in slot 0. Some inputs come from
 * the archiver itself, some are tables put together by hand, where push order decides every
 * reference, and some are fixture files. The check that classes survive goes from
 * unarchiveWithKinds through archiveRootObject to classesByPath, then repeats the walk with
 * readers outside this code.
 */
#include "platform/core/KeyedArchive.h"

// GCC 12 takes the property lists built inline below for variants read before they are set.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "platform/core/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <unistd.h>

namespace {

using pf::PropertyList;

// Looks the file up from ORV_SOURCE_DIR rather than from the folder the run was started in.
std::vector<uint8_t> fixture(const char* name)
{
    return pf::readFile(std::filesystem::path(ORV_SOURCE_DIR) / "tests" / "fixtures" / "core" / name).value();
}

// A value that mixes the kinds an archive has to carry: text, integers beside a real, null, a
// date, a boolean, bytes and a nested dictionary. The key "camera" occurs at two levels with
// different values, so a mix-up of levels shows. The fractions .5 and .25 are exact in binary
// floating point, so plain equality is a fair check after a round trip.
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
        // The reader is not told the format; it has to recognise binary or XML from the bytes.
        auto back = pf::unarchiveRootObject(bytes.value());
        ASSERT_FALSE(back.isError()) << back.error();
        EXPECT_EQ(back.value(), setUp());
    }
}

TEST(KeyedArchiveTest, WritesThePlatformLayout)
{
    // The smallest value with one container inside another, so that two class descriptions are
    // written and their order can be seen.
    auto bytes = pf::archiveRootObject(PropertyList(PropertyList::Dictionary { { "key", PropertyList::Array { 7 } } }));
    ASSERT_FALSE(bytes.isError());
    auto archive = PropertyList::parse(bytes.value()).value();
    EXPECT_EQ(*archive.find("$archiver")->asString(), "NSKeyedArchiver");
    EXPECT_EQ(archive.find("$version")->asInteger(), 100000);
    // Slot 0 is taken by "$null", so the root is the first real object, in slot 1.
    EXPECT_EQ(*archive.find("$top")->find("root"), PropertyList(PropertyList::Uid { 1 }));
    const auto& objects = *archive.find("$objects")->asArray();
    // "$null", the dictionary, its key, the array, its number, the array class, the dictionary class.
    ASSERT_EQ(objects.size(), 7u);
    EXPECT_EQ(objects[0], PropertyList("$null"));
    // A container takes its slot before its contents and its class description comes after them.
    // The outer dictionary in slot 1 is therefore finished last and points at class slot 6, while
    // the inner array in slot 3 has its class in slot 5.
    EXPECT_EQ(objects[1],
        PropertyList(PropertyList::Dictionary {
            { "NS.keys", PropertyList::Array { PropertyList(PropertyList::Uid { 2 }) } },
            { "NS.objects", PropertyList::Array { PropertyList(PropertyList::Uid { 3 }) } },
            { "$class", PropertyList(PropertyList::Uid { 6 }) },
        }));
    EXPECT_EQ(objects[2], PropertyList("key"));
    EXPECT_EQ(objects[4], PropertyList(7));
    // "$classes" starts with the class itself and goes on through its ancestors.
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
    // Only plain kinds are expected: whatever classes the fixture's objects name, the caller gets
    // ordinary dictionaries, arrays and text that compare equal to ones built here.
    EXPECT_EQ(value.value(),
        PropertyList(PropertyList::Dictionary {
            { "camera", "c3736493-fdbc-4e98-81d6-82b4146b9eba" },
            { "focalLength", 35.5 },
            { "lenses", PropertyList::Array { 18, 50 } },
            { "saved", pf::Date::fromReferenceDate(788918400) },
            { "extender", PropertyList(PropertyList::Null {}) },
        }));
}

// The object table of an archive as the platform writes a shot's metadata with a UUID, a data object and a set.
PropertyList platformArchive(PropertyList::Data uuid)
{
    using Uid = PropertyList::Uid;
    // Wraps a slot number as a reference. The numbers used below are positions in the objects list
    // and have to follow its push order.
    auto ref = [](uint64_t i) { return PropertyList(Uid { i }); };
    // Makes a class description. The chain runs from the class to its furthest ancestor, and its
    // first name is also the "$classname", so it must not be empty.
    auto cls = [](std::initializer_list<const char*> chain) {
        PropertyList::Array names;
        for (auto name : chain)
            names.push_back(name);
        return PropertyList(PropertyList::Dictionary { { "$classname", *chain.begin() }, { "$classes", names } });
    };
    // Makes an object with a single content key and a reference to its class description.
    auto instance = [&](const char* key, PropertyList value, uint64_t classRef) {
        PropertyList::Dictionary object;
        object.emplace(key, std::move(value));
        object.emplace("$class", ref(classRef));
        return PropertyList(std::move(object));
    };
    // The root pairs keys and values by position: slot 2 "sceneID" with slot 5, slot 3
    // "sharedImage" with slot 7, slot 4 "tags" with slot 9. Each of these three objects is
    // followed directly by its class, in slots 6, 8 and 10. The set's members are in slots 11 and
    // 12, and the root's own class is in slot 13.
    PropertyList::Array keys { ref(2), ref(3), ref(4) }, values { ref(5), ref(7), ref(9) }, tags { ref(11), ref(12) };
    PropertyList::Dictionary root;
    root.emplace("NS.keys", keys);
    root.emplace("NS.objects", values);
    root.emplace("$class", ref(13));
    // From here each push fixes a slot number. An entry added in the middle shifts all later ones,
    // and the references above have to be changed with it.
    PropertyList::Array objects;
    objects.push_back("$null");
    objects.push_back(PropertyList(std::move(root)));
    objects.push_back("sceneID");
    objects.push_back("sharedImage");
    objects.push_back("tags");
    objects.push_back(instance("NS.uuidbytes", PropertyList(std::move(uuid)), 6));
    objects.push_back(cls({ "NSUUID", "NSObject" }));
    objects.push_back(instance("NS.data", PropertyList(PropertyList::Data { 1, 2, 3 }), 8));
    objects.push_back(cls({ "NSMutableData", "NSData", "NSObject" }));
    objects.push_back(instance("NS.objects", PropertyList(tags), 10));
    objects.push_back(cls({ "NSMutableSet", "NSSet", "NSObject" }));
    objects.push_back("wide");
    objects.push_back("night");
    objects.push_back(cls({ "NSMutableDictionary", "NSDictionary", "NSObject" }));
    return PropertyList(PropertyList::Dictionary {
        { "$archiver", "NSKeyedArchiver" },
        { "$version", 100000 },
        { "$top", PropertyList::Dictionary { { "root", ref(1) } } },
        { "$objects", std::move(objects) },
    });
}

// The text form expected below takes these sixteen bytes in order, two hexadecimal digits each:
// the first four give the group E621E1F8.
const PropertyList::Data sceneUuid { 0xE6, 0x21, 0xE1, 0xF8, 0xC3, 0x6C, 0x49, 0x5A, 0x93, 0xFC, 0x0C, 0x24, 0x7A, 0x3E,
    0x6E, 0x5F };

TEST(KeyedArchiveTest, ReadsTheUuidDataAndSetObjectsOfThePlatform)
{
    auto bytes = platformArchive(sceneUuid).serialize(PropertyList::Format::binary).value();
    auto value = pf::unarchiveRootObject(bytes);
    ASSERT_FALSE(value.isError()) << value.error();
    // The objects lose their wrapping on reading: the UUID becomes upper-case text, the data
    // object its bytes, and the set an array in the order its members were listed.
    EXPECT_EQ(value.value(),
        PropertyList(PropertyList::Dictionary {
            { "sceneID", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F" },
            { "sharedImage", PropertyList::Data { 1, 2, 3 } },
            { "tags", PropertyList::Array { "wide", "night" } },
        }));

    // One byte short of a UUID. The archive is otherwise the one just read, so the length alone
    // causes the refusal, and the message has to say so.
    auto shortUuid = platformArchive(PropertyList::Data(15, 0)).serialize(PropertyList::Format::binary).value();
    auto refused = pf::unarchiveRootObject(shortUuid);
    ASSERT_TRUE(refused.isError());
    EXPECT_NE(refused.error().message.find("sixteen bytes"), std::string::npos) << refused.error().message;
}

// Data is taken out of the object table when only one member reaches it; one that several members (or a member and
// the root) share reads whole at every use.
TEST(KeyedArchiveTest, DataSharedByMembersReadsWholeAtEachUse)
{
    using Uid = PropertyList::Uid;
    auto ref = [](uint64_t i) { return PropertyList(Uid { i }); };
    // Three ways for data to sit in the table: bare in slot 7 and used twice, wrapped in an object
    // in slot 8 and used twice, and bare in slot 10 and used once.
    const PropertyList::Data bare { 7, 8, 9 }, wrapped { 1, 2, 3, 4 }, alone { 5 };
    PropertyList::Array objects { "$null",
        PropertyList(PropertyList::Dictionary {
            { "NS.keys", PropertyList::Array { ref(2), ref(3), ref(4), ref(5), ref(6) } },
            { "NS.objects", PropertyList::Array { ref(7), ref(7), ref(8), ref(8), ref(10) } }, { "$class", ref(9) } }),
        "first", "second", "third", "fourth", "fifth", bare,
        PropertyList(PropertyList::Dictionary { { "NS.data", wrapped }, { "$class", ref(11) } }),
        PropertyList(PropertyList::Dictionary {
            { "$classname", "NSDictionary" }, { "$classes", PropertyList::Array { "NSDictionary", "NSObject" } } }),
        alone,
        PropertyList(PropertyList::Dictionary {
            { "$classname", "NSData" }, { "$classes", PropertyList::Array { "NSData", "NSObject" } } }) };
    // If the bytes in slot 7 were moved out for "first", then "second" would come back empty; the
    // same goes for slot 8 with "third" and "fourth". "fifth" covers the data that may be moved.
    const PropertyList expected(PropertyList::Dictionary {
        { "first", bare }, { "second", bare }, { "third", wrapped }, { "fourth", wrapped }, { "fifth", alone } });
    for (auto format : { PropertyList::Format::binary, PropertyList::Format::xml }) {
        // The list of objects is copied into the archive, so the second format starts from the
        // same full table.
        auto bytes = PropertyList(PropertyList::Dictionary {
                                      { "$archiver", "NSKeyedArchiver" },
                                      { "$version", 100000 },
                                      { "$top", PropertyList::Dictionary { { "root", ref(1) } } },
                                      { "$objects", objects },
                                  })
                         .serialize(format)
                         .value();
        auto value = pf::unarchiveRootObject(bytes);
        ASSERT_FALSE(value.isError()) << value.error();
        EXPECT_EQ(value.value(), expected);
        // Both ways of reading are held to the same values, since each has to keep shared data
        // whole.
        auto kept = pf::unarchiveWithKinds(bytes);
        ASSERT_FALSE(kept.isError()) << kept.error();
        EXPECT_EQ(kept.value().root, expected);
    }
}

TEST(KeyedArchiveTest, WritesUuidsAndSetsUnderTheKeysNamedForThem)
{
    // Two pairs that differ in one respect each. "sceneID" and "projectID" are both named as UUIDs
    // below, but only the first holds the text of one; "tags" and "lenses" hold equal arrays, but
    // only the first is named as a set.
    PropertyList shot(PropertyList::Dictionary {
        { "sceneID", "e621e1f8-c36c-495a-93fc-0c247a3e6e5f" },
        { "projectID", "not a uuid" },
        { "tags", PropertyList::Array { "wide" } },
        { "lenses", PropertyList::Array { "wide" } },
    });
    // The first list names the keys whose text is written as a UUID, the second those whose array
    // is written as a set.
    pf::ArchiveKinds kinds { { "sceneID", "projectID" }, { "tags" } };
    auto bytes = pf::archiveRootObject(shot, PropertyList::Format::binary, kinds).value();
    auto archive = PropertyList::parse(bytes).value();
    std::set<std::string> classes;
    PropertyList::Data written;
    for (const auto& object : *archive.find("$objects")->asArray()) {
        // The loop also asks text entries such as "$null" for a key; find gives nothing there and
        // they are passed over.
        if (auto name = object.find("$classname"))
            classes.insert(*name->asString());
        if (auto uuid = object.find("NS.uuidbytes"))
            written = *uuid->getIf<PropertyList::Data>();
    }
    // "NSArray" can come only from "lenses", because "tags" is written as a set. A key that is not
    // named keeps the class of its value.
    EXPECT_EQ(classes, (std::set<std::string> { "NSArray", "NSDictionary", "NSSet", "NSUUID" }));
    // The text was given in lower case, and the bytes are the same as for upper case.
    EXPECT_EQ(written, sceneUuid);
    // Read back, the UUID is its upper-case text, the set an array, and a text that is no UUID stays a text.
    auto back = pf::unarchiveRootObject(bytes).value();
    EXPECT_EQ(*back.find("sceneID")->asString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(*back.find("projectID")->asString(), "not a uuid");
    EXPECT_EQ(*back.find("tags"), PropertyList(PropertyList::Array { "wide" }));
}

namespace {

// "/tags/0 NSString": the $classes of every object of an archive, by its path from the root, one line each, sorted.
std::string classesByPath(const PropertyList& archive)
{
    const auto& objects = *archive.find("$objects")->asArray();
    // The set sorts the lines and drops repeats, which makes the text comparable with that of the
    // Python walk, where a sorted set is printed too.
    std::set<std::string> lines;
    // Reads a reference in either of its forms: a Uid value, or a dictionary holding the number
    // under "CF$UID", as XML property lists carry it. Anything else is no reference and gives
    // nothing.
    auto reference = [](const PropertyList& value) -> std::optional<uint64_t> {
        if (auto uid = value.getIf<PropertyList::Uid>())
            return uid->value;
        if (auto number = value.find("CF$UID"))
            return static_cast<uint64_t>(*number->asInteger());
        return std::nullopt;
    };
    // The lambda calls itself through this variable, which needs a type that can be named before
    // the lambda is complete; hence std::function and the capture by reference.
    std::function<void(const PropertyList&, const std::string&)> walk
        = [&](const PropertyList& ref, const std::string& path) {
              auto index = reference(ref);
              // Slot 0 stands for null, which has no class to report.
              if (!index || *index == 0)
                  return;
              const PropertyList& object = objects[*index];
              // Text, numbers and bare data are stored without a "$class", so the walk ends there
              // and they add no line.
              auto cls = object.find("$class");
              if (!cls)
                  return;
              // The root's path is kept empty and shown as "/". Were it passed on as "/", the
              // members' paths would begin with two slashes.
              std::string line = path.empty() ? "/" : path;
              for (const auto& name : *objects[*reference(*cls)].find("$classes")->asArray())
                  line += " " + *name.asString();
              lines.insert(line);
              // A dictionary names its steps by the text its keys refer to; an array or a set has
              // no "NS.keys" and uses positions. In platformArchive the third member of the root
              // is reached as "/tags", and the set's own members as "/tags/0" and "/tags/1", which
              // are texts and so leave no line.
              auto members = object.find("NS.objects");
              auto keys = object.find("NS.keys");
              for (size_t i = 0; members && i < members->asArray()->size(); i++) {
                  std::string step = keys ? *objects[*reference((*keys->asArray())[i])].asString() : std::to_string(i);
                  walk((*members->asArray())[i], path + "/" + step);
              }
          };
    walk(*archive.find("$top")->find("root"), "");
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// What a command printed, run without a shell's help on its arguments; empty when it could not run.
std::string output(const std::string& command)
{
    std::string text;
    // Error output is dropped, so the text holds only what the command wrote to its standard
    // output.
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        // Appending by count keeps zero bytes and pieces that end anywhere within the buffer.
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

// The same walk as classesByPath, by Python's own property-list reader.
constexpr const char* pythonClassesByPath = R"(
import plistlib, sys
archive = plistlib.load(open(sys.argv[1], "rb"))
objects = archive["$objects"]
def ref(value):
    return value.data if isinstance(value, plistlib.UID) else value["CF$UID"]
lines = set()
def walk(value, path):
    index = ref(value)
    if index == 0 or not isinstance(objects[index], dict) or "$class" not in objects[index]:
        return
    obj = objects[index]
    lines.add(" ".join([path or "/"] + objects[ref(obj["$class"])]["$classes"]))
    keys = obj.get("NS.keys")
    for i, member in enumerate(obj.get("NS.objects", [])):
        walk(member, path + "/" + (objects[ref(keys[i])] if keys else str(i)))
walk(archive["$top"]["root"], "")
sys.stdout.write("".join(line + "\n" for line in sorted(lines)))
)";

}

// Read and written back, an archive another program wrote keeps the class of every object: a UUID stays an
// NSUUID, a mutable set an NSMutableSet, a data object NSMutableData, in binary and in XML, and other readers
// (plistutil, Python's plistlib) find those classes in what was written.
TEST(KeyedArchiveTest, ReadAndWrittenBackAnArchiveKeepsItsClasses)
{
    const PropertyList original = platformArchive(sceneUuid);
    const std::string expected = classesByPath(original);
    // These three checks make sure that the walk finds the classes in the archive built by hand.
    // Without them, a walk that found nothing would agree with itself in every comparison below.
    ASSERT_NE(expected.find("/sceneID NSUUID NSObject"), std::string::npos) << expected;
    ASSERT_NE(expected.find("/tags NSMutableSet NSSet NSObject"), std::string::npos) << expected;
    ASSERT_NE(expected.find("/sharedImage NSMutableData NSData NSObject"), std::string::npos) << expected;

    // The process number keeps runs that go on at the same time out of each other's files.
    auto folder = std::filesystem::temp_directory_path() / ("orvane-archive-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // "command -v" prints where a program is found and prints nothing when there is none.
    bool plistutil = !output("command -v plistutil").empty();
    bool python = !output("command -v python3").empty();
    for (auto format : { PropertyList::Format::binary, PropertyList::Format::xml }) {
        SCOPED_TRACE(format == PropertyList::Format::xml ? "XML" : "binary");
        auto read = pf::unarchiveWithKinds(original.serialize(format).value());
        ASSERT_FALSE(read.isError()) << read.error();
        EXPECT_EQ(*read.value().root.find("sceneID")->asString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
        // The values alone no longer tell that "sceneID" was a UUID or "tags" a set, as they are
        // now a text and an array. The kinds gathered while reading carry that to the writer.
        auto written = pf::archiveRootObject(read.value().root, format, read.value().kinds);
        ASSERT_FALSE(written.isError()) << written.error();
        EXPECT_EQ(classesByPath(PropertyList::parse(written.value()).value()), expected);
        EXPECT_EQ(pf::unarchiveRootObject(written.value()).value(), read.value().root) << "the values stay as read";

        auto file = folder / (format == PropertyList::Format::xml ? "shot.xml.plist" : "shot.plist");
        ASSERT_FALSE(pf::writeFileAtomically(file, written.value()).isError());
        if (plistutil) {
            // Whatever the format of the file, plistutil turns it into XML on standard output, and
            // the result is parsed and walked like the archive itself.
            std::string xml = output("plistutil -f xml -o - -i '" + file.string() + "'");
            auto converted = PropertyList::parse(std::span(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()));
            ASSERT_FALSE(converted.isError()) << "plistutil gave: " << xml;
            EXPECT_EQ(classesByPath(converted.value()), expected) << "as plistutil reads it";
        } else {
            // A missing tool counts as a failure, not as a skip, but does not stop the test, so
            // the remaining checks still run.
            ADD_FAILURE() << "plistutil (libplist-utils) is not installed";
        }
        if (python) {
            auto script = folder / "classes.py";
            ASSERT_FALSE(pf::writeFileAtomically(script, std::string_view(pythonClassesByPath)).isError());
            // The script prints its lines in the form classesByPath gives them, down to the
            // newline after the last, so the two texts can be compared whole.
            EXPECT_EQ(output("python3 '" + script.string() + "' '" + file.string() + "'"), expected)
                << "as Python's plistlib reads it";
        } else {
            ADD_FAILURE() << "python3 is not installed";
        }
    }
    std::filesystem::remove_all(folder);

    // A class that no longer fits the value at its path gives way to the value's own.
    auto read = pf::unarchiveWithKinds(original.serialize(PropertyList::Format::binary).value()).value();
    // Changes a copy of the members. read.kinds is left as it was and still describes "tags" as a
    // set.
    auto members = *read.root.asDictionary();
    members.insert_or_assign("tags", PropertyList("now a text"));
    PropertyList changed(std::move(members));
    auto rewritten
        = PropertyList::parse(pf::archiveRootObject(changed, PropertyList::Format::binary, read.kinds).value());
    // A text is stored without a class and gives no line. Had the remembered set class been
    // applied, a line beginning with "/tags" would be there.
    EXPECT_EQ(classesByPath(rewritten.value()).find("/tags"), std::string::npos);
}

TEST(KeyedArchiveTest, DamagedArchivesAreRefusedWithTheirDefect)
{
    struct Case {
        const char* file;
        const char* defect;
    };
    // The error code is the same for all of these, so the fragment of the message is what tells
    // one defect from another.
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
        // Level n sits in slot n + 1, so the level below it is in slot n + 2. For level 0 that is
        // slot 2, for level 58 slot 60. The last level, 59, gets 0 here and is pointed at slot 61
        // just below.
        PropertyList::Uid below { level + 2 < levels + 1 ? level + 2 : 0 };
        if (level + 1 == levels)
            below = PropertyList::Uid { levels + 1 };
        objects.push_back(PropertyList(PropertyList::Dictionary {
            { "NS.objects", PropertyList::Array { PropertyList(below), PropertyList(below) } },
            { "$class", PropertyList(PropertyList::Uid { levels + 2 }) },
        }));
    }
    // Slot 61, the number at the bottom, followed by slot 62, the class that all the levels share.
    objects.push_back(PropertyList(1));
    objects.push_back(PropertyList(PropertyList::Dictionary { { "$classname", "NSArray" } }));
    PropertyList archive(PropertyList::Dictionary {
        { "$archiver", "NSKeyedArchiver" },
        { "$version", 100000 },
        { "$top", PropertyList::Dictionary { { "root", PropertyList(PropertyList::Uid { 1 }) } } },
        { "$objects", std::move(objects) },
    });
    // The table has just 63 entries and no cycle, so neither its size nor a check for loops gives
    // it away. The reader has to count values as it expands them and stop early.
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
    // Only the archiver's name and the version vary; the table behind them is sound, with a text
    // as its root.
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
    // The same table under the right name and version is read, so the refusals above come from the
    // changed field. It also shows that a root may be a bare text.
    EXPECT_EQ(
        pf::unarchiveRootObject(withTop("NSKeyedArchiver", 100000).serialize(PropertyList::Format::binary).value())
            .value(),
        PropertyList("text"));
}
