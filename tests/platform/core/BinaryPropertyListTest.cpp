/*
 * Checks the binary form of pf::PropertyList in both directions, with libplist as a second
 * opinion. Values built in code are serialized, compared byte for byte with libplist's output and
 * parsed again, while hand-made byte strings stand for lists that a writer under test would not
 * give. The helpers come in pairs for this: libplistNode, libplistBinary and libplistRead carry
 * values through libplist, and binaryList with object assembles raw files, intact or damaged. The
 * last tests turn to refusal: which values may not be written, which defect each broken file is
 * reported for, and how the reader bears random damage.
 */
#include "platform/core/BinaryPropertyList.h"

// GCC 12 takes the property lists built inline below for variants read before they are set.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "platform/core/KeyedArchive.h"

#include <plist/plist.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using pf::PropertyList;
using Bytes = std::vector<uint8_t>;

// libplist, the reader and writer other programs use, is the judge of what a binary list holds.
struct NodeDeleter {
    // plist_free releases a node with all its children, so only the root of a tree may be held in
    // a Node; wrapping a child as well would free it twice.
    void operator()(void* node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Builds the libplist tree for a value by recursion. The caller owns the returned root, while each
// child passes to the array or dictionary it is added to and is freed with it.
plist_t libplistNode(const PropertyList& value)
{
    switch (value.type()) {
    case PropertyList::Type::boolean:
        return plist_new_bool(*value.getIf<bool>());
    case PropertyList::Type::integer:
        // A negative number goes in as its 64 bits, so -1 becomes 2^64 - 1. The byte comparison
        // therefore holds our writer to the form libplist gives such large unsigned numbers.
        return plist_new_uint(static_cast<uint64_t>(*value.getIf<int64_t>()));
    case PropertyList::Type::real:
        return plist_new_real(*value.getIf<double>());
    case PropertyList::Type::string:
        return plist_new_string(value.asString()->c_str());
    case PropertyList::Type::date: {
        // libplist keeps whole microseconds: the dates given it here have no more.
        double since2001 = value.getIf<pf::Date>()->timeIntervalSinceReferenceDate();
        // Rounding down rather than towards zero keeps the microseconds from going negative before
        // 2001: -86400.5 becomes -86401 seconds and 500000 microseconds, not -86400 and -500000.
        double seconds = std::floor(since2001);
        return plist_new_date(int32_t(seconds), int32_t(std::llround((since2001 - seconds) * 1e6)));
    }
    case PropertyList::Type::data: {
        const auto& data = *value.getIf<PropertyList::Data>();
        return plist_new_data(reinterpret_cast<const char*>(data.data()), data.size());
    }
    case PropertyList::Type::uid:
        return plist_new_uid(value.getIf<PropertyList::Uid>()->value);
    case PropertyList::Type::array: {
        plist_t array = plist_new_array();
        for (const auto& item : *value.asArray())
            plist_array_append_item(array, libplistNode(item));
        return array;
    }
    case PropertyList::Type::dictionary: {
        plist_t dictionary = plist_new_dict();
        // Entries are added in the order our dictionary is walked. The order shows in the bytes
        // written, which are later compared with ours.
        for (const auto& [key, item] : *value.asDictionary())
            plist_dict_set_item(dictionary, key.c_str(), libplistNode(item));
        return dictionary;
    }
    case PropertyList::Type::null:
        // Null gets no node. The values compared with libplist hold none, and the writer's refusal
        // of it is tested separately.
        break;
    }
    return nullptr;
}

// Copies libplist's buffer into a vector and gives the buffer back to libplist, which allocated
// it. The node is only borrowed and stays with its owner.
Bytes libplistBinary(plist_t node)
{
    char* output = nullptr;
    uint32_t length = 0;
    plist_to_bin(node, &output, &length);
    Bytes bytes(output, output + length);
    plist_to_bin_free(output);
    return bytes;
}

// The root stays null when libplist cannot read the bytes, so callers test the returned Node for
// truth before using it.
Node libplistRead(const Bytes& bytes)
{
    plist_t root = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(bytes.data()), uint32_t(bytes.size()), &root);
    return Node(root);
}

// The step of 7 is odd, so the pattern runs through 256 different bytes before it repeats (3, 10,
// 17 and so on). Data read from a wrong offset or cut short then differs from what was expected.
Bytes counted(size_t size)
{
    Bytes data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = uint8_t(i * 7 + 3);
    return data;
}

// The numbers all differ, so none can share a stored object: 300 of them and the array make 301
// objects, more than a one-byte reference can name.
PropertyList numbers(int64_t count)
{
    PropertyList::Array array;
    for (int64_t i = 0; i < count; ++i)
        array.push_back(i * 1000);
    return PropertyList(std::move(array));
}

}

// Every kind of value, and the sizes where the form changes (long counts, wider references and offsets): what we
// write is what libplist writes, libplist reads it back as it wrote it, and we read libplist's files as they were.
TEST(BinaryPropertyListTest, WritesAndReadsAsLibplistDoesForEveryKind)
{
    const int64_t int64Min = std::numeric_limits<int64_t>::min(), int64Max = std::numeric_limits<int64_t>::max();
    struct Case {
        PropertyList value;
        const char* why;
    };
    // Most sizes sit on either side of a change of form. A count up to 14 fits in the marker byte
    // and 15 needs the long form, hence the texts of 14, 15 and 16 characters and the data of 15
    // and 16 bytes. The 70000 and 16777216 bytes of data push the number after them past offsets
    // 65535 and 2^24 - 1, which widens the offsets to three and four bytes.
    const Case cases[] = {
        { PropertyList::Array { true, false }, "booleans" },
        { PropertyList::Array { 0, 1, 255, 256, 65535, 65536, int64_t { 4294967295 }, int64_t { 4294967296 } },
            "integers at each width" },
        { PropertyList::Array { -1, -42, int64_t { 1 } << 40, int64Min, int64Max }, "negative and beyond 2^32" },
        { PropertyList(int64_t(uint64_t { 18446744073709551000u })), "a number of the unsigned 64-bit range" },
        { PropertyList::Array { 0.0, -0.0, 1.5, 2.39, 1e300, -1e-300, std::numeric_limits<double>::infinity() },
            "reals, in four bytes where they fit" },
        { PropertyList::Array { "", "ascii", "fourteen chars", "fifteen chars!!", "sixteen chars!!!" },
            "texts around the long count" },
        { PropertyList::Array { "caf\u00e9", "\u20ac", "\U0001F3AC take", "\u65e5\u672c",
              "a\u00e9b\u00e9c\u00e9d"
              "\u00e9e\u00e9f\u00e9g" },
            "texts beyond ASCII, as UTF-16" },
        { PropertyList::Array { pf::Date::fromReferenceDate(0), pf::Date::fromSecondsSince1970(1700000000.25),
              pf::Date::fromReferenceDate(-86400.5) },
            "dates" },
        { PropertyList::Array { Bytes {}, counted(8), counted(15), counted(16), counted(40000) }, "data" },
        { PropertyList::Array { counted(70000), 1 }, "offsets of three bytes" },
        { PropertyList::Array { counted(16777216), 1 }, "offsets of four bytes" },
        { PropertyList::Array { PropertyList(PropertyList::Uid { 0 }), PropertyList(PropertyList::Uid { 255 }),
              PropertyList(PropertyList::Uid { 256 }), PropertyList(PropertyList::Uid { 70000 }),
              PropertyList(PropertyList::Uid { 4294967295 }) },
            "UIDs" },
        { PropertyList::Array { PropertyList::Array {}, PropertyList::Dictionary {} }, "empty containers" },
        { PropertyList(PropertyList::Dictionary {}), "an empty dictionary at the top" },
        { PropertyList::Dictionary { { "name", "name" }, { "n\u00e4me", 1 },
              { "inner", PropertyList::Dictionary { { "name", 1 }, { "list", PropertyList::Array { 1, 1.0, true } } } },
              { "same", PropertyList::Array { "x", "x", 2.5, 2.5, counted(2), counted(2) } } },
            "nested dictionaries; equal keys, texts and numbers stored once, data not" },
        { numbers(14), "fourteen items" },
        { numbers(300), "references of two bytes" },
    };
    for (const auto& c : cases) {
        // Adds the case's description to every failure reported in this round of the loop, as the
        // checks themselves are the same for all cases.
        SCOPED_TRACE(c.why);
        auto ours = c.value.serialize(PropertyList::Format::binary);
        ASSERT_FALSE(ours.isError()) << ours.error();
        Node node(libplistNode(c.value));
        Bytes theirs = libplistBinary(node.get());
        // Equal bytes ask for more than equal values: the order of the objects, the sharing of
        // equal ones and the width of each number, offset and reference must agree too.
        EXPECT_EQ(ours.value(), theirs) << "the same bytes as libplist's";

        auto readOurs = libplistRead(ours.value());
        ASSERT_TRUE(readOurs) << "libplist reads what we wrote";
        // Having libplist write its reading out again compares two whole trees without walking
        // them: if it had misread one value, the bytes would differ from those of the tree built
        // directly.
        EXPECT_EQ(libplistBinary(readOurs.get()), theirs) << "libplist reads each value as it is";

        auto readTheirs = PropertyList::parse(theirs);
        ASSERT_FALSE(readTheirs.isError()) << readTheirs.error();
        EXPECT_EQ(readTheirs.value(), c.value) << "we read libplist's file as it was";
    }
}

// Two different precisions are checked: our own reader must give back an equal date, while
// libplist's reading need only come close.
TEST(BinaryPropertyListTest, KeepsDatesBelowTheMicrosecondThatLibplistReadsToTheMicrosecond)
{
    // The second date lies one microsecond before the start of 2001 and the last lies in 1938, so
    // these two are checked against our reader alone.
    for (double seconds : { 1700000000.1234567, 978307199.999999, 1733612345.000001, -1e9 + 0.000123 }) {
        SCOPED_TRACE(seconds);
        PropertyList date(pf::Date::fromSecondsSince1970(seconds));
        auto bytes = date.serialize(PropertyList::Format::binary).value();
        EXPECT_EQ(PropertyList::parse(bytes).value(), date);
        // libplist turns dates before the reference date that have a fraction of a second into other times.
        if (seconds < pf::Date::referenceDateOffset)
            continue;
        auto node = libplistRead(bytes);
        ASSERT_TRUE(node);
        int32_t whole = 0, micro = 0;
        plist_get_date_val(node.get(), &whole, &micro);
        // Cutting to whole microseconds loses up to 1e-6 seconds, and doubles of this size are
        // themselves about 1.2e-7 apart. The tolerance leaves room for both.
        EXPECT_NEAR(whole + micro / 1e6, date.getIf<pf::Date>()->timeIntervalSinceReferenceDate(), 1.5e-6);
    }
}

namespace {

// A binary list of the given objects (each its marker and bytes), the first the top one unless told otherwise.
std::string binaryList(const std::vector<std::string>& objects, uint64_t top = 0, uint8_t referenceSize = 1)
{
    // The file is laid out as header, objects, offset table and a trailer of 32 bytes. For the
    // objects A1 01 and 10 07 the header takes bytes 0 to 7, the objects start at 8 and 10, the
    // table at 12 holds 08 0A, and the trailer runs from 14 to 45. Nothing is checked here, so
    // callers can describe broken lists as easily as sound ones.
    std::string bytes = "bplist00";
    std::vector<size_t> offsets;
    for (const auto& object : objects) {
        offsets.push_back(bytes.size());
        bytes += object;
    }
    size_t table = bytes.size();
    // Each object starts before the table, so a table below 256 means that one byte holds any
    // offset. Two bytes reach 65535, and larger lists must not be built with this helper. The 129
    // nested arrays put the table at 267 and so use two.
    uint8_t offsetSize = table < 256 ? 1 : 2;
    for (size_t offset : offsets)
        for (int i = offsetSize - 1; i >= 0; --i)
            bytes += char(offset >> (8 * i));
    // Appends a number as eight bytes, highest first, the form of the last three trailer fields.
    auto eight = [&](uint64_t value) {
        for (int i = 7; i >= 0; --i)
            bytes += char(value >> (8 * i));
    };
    // These six bytes, the two widths and three numbers of eight bytes make up the 32 of the
    // trailer. The damage test finds its fields by counting back from the end, so their order and
    // sizes must stay as they are.
    bytes += std::string(6, '\0');
    bytes += char(offsetSize);
    bytes += char(referenceSize);
    eight(objects.size());
    eight(top);
    eight(table);
    return bytes;
}

// Taking int lets callers write bytes such as 0xA2, or computed references such as i + 1, in
// braces without a narrowing error. Each value is cut to its low byte, and zeros are kept as
// ordinary characters.
std::string object(std::initializer_list<int> bytes)
{
    std::string text;
    for (int byte : bytes)
        text += char(byte);
    return text;
}

// Arrays each holding the next twice, `levels` deep: 2^levels values when expanded.
std::string doublingArrays(int levels)
{
    // Object i refers twice to object i + 1 and the last object is true. Two levels give the
    // objects A2 01 01, A2 02 02 and 09, which expand to [[true, true], [true, true]]. Forty
    // levels take only 41 objects. References are single bytes here, so levels must stay at 255 or
    // below.
    std::vector<std::string> objects;
    for (int i = 0; i < levels; ++i)
        objects.push_back(object({ 0xA2, i + 1, i + 1 }));
    objects.push_back(object({ 0x09 }));
    return binaryList(objects);
}

// The file form of nestedValue for the same number of levels: two levels give A1 01, A1 02 and 09,
// read as [[true]].
std::string nestedArrays(int levels)
{
    std::vector<std::string> objects;
    for (int i = 0; i < levels; ++i)
        objects.push_back(object({ 0xA1, i + 1 }));
    objects.push_back(object({ 0x09 }));
    return binaryList(objects);
}

// True inside `levels` arrays, each the only member of the one around it.
PropertyList nestedValue(int levels)
{
    // Works from the inside out: each round moves the value so far into a new one-member array,
    // which is complete before it is assigned back.
    PropertyList value(true);
    for (int i = 0; i < levels; ++i)
        value = PropertyList(PropertyList::Array { std::move(value) });
    return value;
}

}

TEST(BinaryPropertyListTest, ReadsWhatOtherWritersMayWrite)
{
    struct Case {
        std::string bytes;
        PropertyList expected;
        const char* why;
    };
    // In most markers the low half is a count or a size. For a UID it is the length less one, so
    // 0x82 brings three bytes, read as 0x010203. 0x4F says the count follows as an integer of its
    // own, here 0x11 with the bytes 0 and 2 for two bytes of data. In the dictionary 0xD2 the
    // references 1, 1 are the keys and 2, 3 the values, so "k" is first 1 and then 2. A final byte
    // 0xd6 after a run of 0xff is -42, since 256 - 42 is 214.
    const Case cases[] = {
        { binaryList({ object({ 0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xd6 }) }),
            PropertyList(int64_t { -42 }), "an unsigned 16-byte integer beyond 2^63, as its 64 bits" },
        { binaryList({ object({ 0x14, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
              0xff, 0xff, 0xd6 }) }),
            PropertyList(int64_t { -42 }), "a negative 16-byte integer" },
        { binaryList({ object({ 0x13, 0, 0, 0, 0, 0, 0, 0, 5 }) }), PropertyList(5), "a small number in eight bytes" },
        { binaryList({ object({ 0x23, 0x3f, 0xf8, 0, 0, 0, 0, 0, 0 }) }), PropertyList(1.5), "a real in eight bytes" },
        { binaryList({ object({ 0xC2, 1, 2 }), object({ 0x10, 5 }), object({ 0x51, 'a' }) }),
            PropertyList(PropertyList::Array { 5, "a" }), "a set, read as an array" },
        { binaryList({ object({ 0xD2, 1, 1, 2, 3 }), object({ 0x51, 'k' }), object({ 0x10, 1 }), object({ 0x10, 2 }) }),
            PropertyList(PropertyList::Dictionary { { "k", 2 } }), "a key given twice keeps its last value" },
        { binaryList({ object({ 0x82, 1, 2, 3 }) }), PropertyList(PropertyList::Uid { 0x010203 }), "a 3-byte UID" },
        { binaryList({ object({ 0x8F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7 }) }),
            PropertyList(PropertyList::Uid { 7 }), "a 16-byte UID" },
        { binaryList({ object({ 0x4F, 0x11, 0, 2, 'a', 'b' }) }), PropertyList(Bytes { 'a', 'b' }),
            "a count in two bytes" },
        { binaryList({ object({ 0x62, 0, 'a', 0, 0xe9 }) }), PropertyList("a\u00e9"), "UTF-16 in its shortest form" },
        { binaryList({ object({ 0xA2, 1, 1 }), object({ 0x51, 'x' }) }), PropertyList(PropertyList::Array { "x", "x" }),
            "a shared text" },
        { binaryList({ object({ 0xA2, 1, 1 }), object({ 0xA1, 2 }), object({ 0x09 }) }),
            PropertyList(PropertyList::Array { PropertyList::Array { true }, PropertyList::Array { true } }),
            "a shared array, not inside itself" },
        { nestedArrays(128), nestedValue(128), "nesting as deep as it may be" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto read = PropertyList::parse(std::string_view(c.bytes));
        ASSERT_FALSE(read.isError()) << read.error();
        EXPECT_EQ(read.value(), c.expected);
        Bytes bytes(c.bytes.begin(), c.bytes.end());
        // Only libplist's acceptance is checked, not the values it reads, as it may hold some of
        // these forms differently, such as a set.
        EXPECT_TRUE(libplistRead(bytes)) << "libplist reads it too";
    }
}

TEST(BinaryPropertyListTest, RefusesToWriteWhatCouldNotBeReadBack)
{
    // The deepest nesting allowed must still make the round trip. Together with the refusal of 129
    // levels below, this pins the writer's bound to the one the reader keeps.
    auto deepest = nestedValue(128).serialize(PropertyList::Format::binary);
    ASSERT_FALSE(deepest.isError());
    EXPECT_EQ(PropertyList::parse(deepest.value()).value(), nestedValue(128));
    struct Case {
        PropertyList value;
        const char* why;
    };
    // Each value lies just outside what can be stored: 2^32 is the first number too wide for a
    // UID, and 3e9 seconds is above 2^31, about 2.147e9. The absent value sits inside an array, so
    // one bad member must fail the whole write.
    const Case cases[] = {
        { nestedValue(129), "nesting beyond the bound" },
        { PropertyList(PropertyList::Uid { uint64_t { 1 } << 32 }), "a UID beyond 32 bits" },
        { PropertyList(pf::Date::fromReferenceDate(std::nan(""))), "a date that is no time" },
        { PropertyList(pf::Date::fromReferenceDate(3e9)), "a date beyond 2^31 seconds" },
        { PropertyList::Array { 1, PropertyList(PropertyList::Null {}) }, "an absent value" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto bytes = c.value.serialize(PropertyList::Format::binary);
        ASSERT_TRUE(bytes.isError());
        EXPECT_EQ(bytes.error().code, pf::ErrorCode::invalidArgument);
    }
}

TEST(BinaryPropertyListTest, DamagedInputIsMalformed)
{
    // The 46-byte list traced in binaryList, an array holding the number 7. Each copy below has
    // one spot damaged, found by its distance from the end: the trailer is the last 32 bytes.
    std::string valid = binaryList({ object({ 0xA1, 1 }), object({ 0x10, 7 }) });
    std::string truncatedTrailer = valid.substr(0, valid.size() - 5);
    std::string offsetPastEnd = valid;
    // The byte just before the trailer is the last table entry, the offset of the number. 0xF0 is
    // 240, far past the end of the file.
    offsetPastEnd[offsetPastEnd.size() - 32 - 1] = char(0xF0);
    std::string topOutOfRange = valid;
    // The low byte of the top object's index. With two objects only 0 and 1 exist.
    topOutOfRange[topOutOfRange.size() - 9] = 2;
    std::string tableInTrailer = valid;
    // The low byte of the table's offset becomes 46 - 20 = 26, while the trailer already starts at
    // 14.
    tableInTrailer[tableInTrailer.size() - 1] = char(tableInTrailer.size() - 20);
    std::string tooManyObjects = valid;
    // The low byte of the object count: 50 objects are claimed, but the table has room for two
    // offsets of one byte.
    tooManyObjects[tooManyObjects.size() - 17] = 50;
    std::string noOffsetSize = valid;
    // Bytes 26 and 25 from the end are the two widths, first that of the offsets and then that of
    // the references.
    noOffsetSize[noOffsetSize.size() - 26] = 0;
    std::string wideReferences = valid;
    wideReferences[wideReferences.size() - 25] = 9;
    struct Case {
        std::string bytes;
        const char* defect;
        const char* why;
    };
    // The huge counts are written in full but backed by almost no bytes, so the reader has to hold
    // them against the file's size. A dictionary needs two references for each entry, which takes
    // its claim close to 2^64. The last case is tiny on disk and never contains itself; it is
    // refused for what it would expand to.
    const Case cases[] = {
        { truncatedTrailer, "truncated", "a truncated trailer" },
        { valid.substr(0, 20), "truncated", "shorter than a trailer" },
        { offsetPastEnd, "outside the file", "an offset past the objects" },
        { topOutOfRange, "trailer", "a top object beyond the count" },
        { tableInTrailer, "trailer", "an offset table inside the trailer" },
        { tooManyObjects, "trailer", "more objects than the table has offsets" },
        { noOffsetSize, "trailer", "offsets of no width" },
        { wideReferences, "trailer", "references of nine bytes" },
        { binaryList({ object({ 0xA1, 5 }) }), "does not exist", "a reference out of range" },
        { binaryList({ object({ 0xA1, 0 }) }), "contains itself", "an array holding itself" },
        { binaryList({ object({ 0xA1, 1 }), object({ 0xD1, 2, 0 }), object({ 0x51, 'k' }) }), "contains itself",
            "a dictionary holding its parent" },
        { binaryList({ object({ 0xAF, 0x13, 0x10, 0, 0, 0, 0, 0, 0, 0, 1 }) }), "larger than the file",
            "an array claiming 2^60 members" },
        { binaryList({ object({ 0xDF, 0x13, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff }) }),
            "larger than the file", "a dictionary claiming 2^63 entries" },
        { binaryList({ object({ 0x4F, 0x13, 0, 0, 0, 0, 0x7f, 0xff, 0xff, 0xff }) }), "larger than the file",
            "data claiming 2 GB" },
        { binaryList({ object({ 0x6F, 0x12, 0x10, 0, 0, 0, 'a' }) }), "larger than the file",
            "a text claiming a million characters" },
        { binaryList({ object({ 0x4F, 0x51, 'a' }) }), "damaged count", "a count that is no integer" },
        { binaryList({ object({ 0x4F }) }), "damaged count", "a count cut off" },
        { binaryList({ object({ 0x15, 0, 0 }) }), "width", "an integer of 32 bytes" },
        { binaryList({ object({ 0x13, 0, 0 }) }), "past its end", "an integer cut off" },
        { binaryList({ object({ 0x14, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1 }) }), "beyond 64 bits",
            "an integer beyond 64 bits" },
        { binaryList({ object({ 0x21, 0, 0 }) }), "width", "a real of two bytes" },
        { binaryList({ object({ 0x33, 0x7f, 0xf8, 0, 0, 0, 0, 0, 0 }) }), "no time", "a date that is not a number" },
        { binaryList({ object({ 0x32, 0, 0, 0, 0 }) }), "width", "a date of four bytes" },
        { binaryList({ object({ 0x70 }) }), "unknown kind", "an unknown marker" },
        { binaryList({ object({ 0xE0 }) }), "unknown kind", "another unknown marker" },
        { binaryList({ object({ 0x00 }) }), "unknown kind", "a null" },
        { binaryList({ object({ 0x0F }) }), "unknown kind", "a fill byte" },
        { binaryList({ object({ 0x8F, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }) }), "beyond 32 bits",
            "a UID beyond 64 bits" },
        { binaryList({ object({ 0x84, 1, 0, 0, 0, 0 }) }), "beyond 32 bits", "a UID beyond 32 bits" },
        { binaryList({ object({ 0xD1, 1, 2 }), object({ 0x10, 1 }), object({ 0x10, 2 }) }), "no text",
            "a key that is a number" },
        { binaryList({ object({ 0x61, 0xd8, 0x00 }) }), "half a UTF-16 pair", "a lone surrogate" },
        { binaryList({ object({ 0x62, 0xdc, 0x00, 0, 'a' }) }), "half a UTF-16 pair", "a low surrogate first" },
        { binaryList({ object({ 0x52, 'a', 0 }) }), "NUL", "a NUL in an ASCII text" },
        { binaryList({ object({ 0x52, 0xc3, 0x28 }) }), "not UTF-8", "an ASCII text that is no UTF-8" },
        { nestedArrays(129), "nested too deeply", "nesting beyond the bound" },
        { doublingArrays(40), "multiply", "shared arrays expanding to 2^40 values" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto parsed = PropertyList::parse(std::string_view(c.bytes));
        ASSERT_TRUE(parsed.isError());
        EXPECT_EQ(parsed.error().code, pf::ErrorCode::malformed);
        // The message must name the expected defect. Otherwise a case could pass because the
        // reader stumbled over something else in the same bytes. A change of the reader's wording
        // has to be followed in the table above.
        EXPECT_NE(parsed.error().message.find(c.defect), std::string::npos) << parsed.error().message;
    }
}

TEST(BinaryPropertyListTest, DamagedArchivesNeverCrashTheReader)
{
    // A stream frame's message and a set-up, every byte of them flipped and cut in turn from a fixed seed.
    std::vector<Bytes> archives;
    archives.push_back(pf::archiveRootObject(
        PropertyList::Dictionary { { "video_buffer", counted(300) }, { "video_aspect_ratio", 1.7777 },
            { "session_custom_data",
                PropertyList::Dictionary {
                    { "lens", "Prime \u00e9 35" }, { "on", true }, { "when", pf::Date { 1.7e9 } } } } })
                           .value());
    archives.push_back(numbers(300).serialize(PropertyList::Format::binary).value());
    // The generator's sequence is set by the C++ standard, and its raw numbers are used with a
    // remainder instead of a library distribution, so a failure comes back on every run.
    std::mt19937 random(20240611);
    size_t read = 0;
    for (const auto& archive : archives) {
        // The trailer is found from the end of the input, so every shorter prefix, the empty one
        // included, loses part of it and must be refused.
        for (size_t length = 0; length < archive.size(); ++length)
            EXPECT_TRUE(PropertyList::parse(std::span(archive.data(), length)).isError());
        for (int round = 0; round < 4000; ++round) {
            Bytes damaged = archive;
            // One to four bytes are changed in each round. The mask runs from 1 to 255 and is
            // never 0, so each flip alters its byte, though two flips on one spot may cancel out.
            for (uint32_t flips = 1 + random() % 4; flips > 0; --flips)
                damaged[random() % damaged.size()] ^= uint8_t(1 + random() % 255);
            auto parsed = PropertyList::parse(damaged);
            if (!parsed.isError()) {
                // What was read writes back, and reads and writes again to the same bytes.
                ++read;
                // Whatever the reader accepts, the writer must accept too: a bound that is looser
                // in parse than in serialize shows up here.
                auto again = parsed.value().serialize(PropertyList::Format::binary);
                ASSERT_FALSE(again.isError()) << again.error();
                // The second writing is compared as bytes because a flip can turn a real into NaN,
                // which is unequal to itself as a number.
                EXPECT_EQ(PropertyList::parse(again.value()).value().serialize(PropertyList::Format::binary).value(),
                    again.value());
            } else {
                // Random damage may end in no other error code. The archive reader called
                // afterwards has its answer dropped: it only has to return.
                EXPECT_EQ(parsed.error().code, pf::ErrorCode::malformed);
            }
            (void)pf::unarchiveRootObject(damaged);
        }
    }
    // Flipping a byte of a number or a text leaves a list that still reads.
    EXPECT_GT(read, 0u);
}
