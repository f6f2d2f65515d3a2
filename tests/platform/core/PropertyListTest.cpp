/*
 * Checks that property lists survive being written and read back as XML and as binary, and that
 * damaged input ends in an error. Most tests go through serialize() and parse() and compare whole
 * values, so both the kind and the content of each entry count. Dates get a test of their own,
 * which also passes them through a keyed archive. The malformed inputs are partly built byte by
 * byte here and partly read from fixture files.
 */
#include "platform/core/PropertyList.h"

#include "platform/core/FileSystem.h"
#include "platform/core/KeyedArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using pf::PropertyList;

std::string fixture(const char* name)
{
    // The fixtures are looked up under ORV_SOURCE_DIR, so a new one belongs in
    // tests/fixtures/core.
    return pf::readTextFile(std::filesystem::path(ORV_SOURCE_DIR) / "tests" / "fixtures" / "core" / name).value();
}

PropertyList sample()
{
    // The values are picked to be awkward: the text has characters that XML must escape and some
    // outside ASCII, and 1 << 40 doesn't fit 32 bits. The date is a whole second, as an XML date
    // has no place for a fraction. A kind left out here is not covered by the round trip.
    return PropertyList(PropertyList::Dictionary {
        { "name", "Wide \"A\" & <B> ünïcode" },
        { "count", int64_t { -42 } },
        { "big", int64_t { 1 } << 40 },
        { "ratio", 2.39 },
        { "on", true },
        { "when", pf::Date::fromSecondsSince1970(1700000000) },
        { "bytes", PropertyList::Data { 0, 1, 2, 255 } },
        { "list", PropertyList::Array { "a", 1, PropertyList(PropertyList::Dictionary {}) } },
    });
}

}

TEST(PropertyListTest, RoundTripsEveryKindInBothFormats)
{
    for (auto format : { PropertyList::Format::xml, PropertyList::Format::binary }) {
        SCOPED_TRACE(format == PropertyList::Format::xml ? "xml" : "binary");
        auto bytes = sample().serialize(format);
        ASSERT_FALSE(bytes.isError()) << bytes.error();
        auto back = PropertyList::parse(bytes.value());
        ASSERT_FALSE(back.isError()) << back.error();
        EXPECT_EQ(back.value(), sample());
    }
}

TEST(PropertyListTest, BinaryListsAndKeyedArchivesKeepEveryDateExactly)
{
    // Dates with microseconds and below, before and after the reference date, and one beside data of its bytes.
    const double dates[]
        = { 1700000000.123456, 1700000000.1234567, 1733612345.000001, 978307199.999999, 915148800.000123 };
    for (double seconds : dates) {
        SCOPED_TRACE(seconds);
        pf::Date date = pf::Date::fromSecondsSince1970(seconds);
        PropertyList list(PropertyList::Dictionary { { "when", date }, { "also", PropertyList::Array { date, 2.5 } } });
        auto bytes = list.serialize(PropertyList::Format::binary);
        ASSERT_FALSE(bytes.isError());
        auto back = PropertyList::parse(bytes.value());
        ASSERT_FALSE(back.isError());
        // The comparison is exact, so a date rounded on its way through the file would fail here.
        EXPECT_EQ(back.value(), list) << "a plain binary list";

        auto archived = pf::archiveRootObject(list);
        ASSERT_FALSE(archived.isError());
        auto unarchived = pf::unarchiveRootObject(archived.value());
        ASSERT_FALSE(unarchived.isError());
        EXPECT_EQ(unarchived.value(), list) << "a keyed archive";
    }
    // Eight bytes of data that happen to be a date's: both keep their kind, the date to the microsecond at least.
    pf::Date date = pf::Date::fromSecondsSince1970(1700000000.5);
    // The reference date is 978307200 seconds after 1970, so this is 1700000000.5 - 978307200 =
    // 721692800.5.
    double since2001 = date.timeIntervalSinceReferenceDate();
    std::uint64_t bits = 0;
    std::memcpy(&bits, &since2001, sizeof bits);
    PropertyList::Data same;
    // Puts the most significant byte first, the order in which a binary list stores a date: i = 0
    // takes bits 56 to 63 and i = 7 takes bits 0 to 7. A writer that shared objects by their bytes
    // alone would merge this data with the date.
    for (int i = 0; i < 8; ++i)
        same.push_back(std::uint8_t(bits >> (56 - 8 * i)));
    PropertyList both(PropertyList::Array { date, same });
    auto back = PropertyList::parse(both.serialize(PropertyList::Format::binary).value());
    ASSERT_FALSE(back.isError());
    EXPECT_EQ(back.value(), both);
}

TEST(PropertyListTest, ReadsAHandWrittenXmlFile)
{
    auto parsed = PropertyList::parse(std::string_view(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>lens</key><string>Spherical Primes</string><key>zoom</key><real>1.5</real>
<key>columns</key><integer>4</integer><key>help</key><false/><key>when</key><date>2001-01-01T00:01:00Z</date>
<key>empty</key><array/></dict></plist>)"));
    ASSERT_FALSE(parsed.isError()) << parsed.error();
    const auto& value = parsed.value();
    EXPECT_EQ(*value.find("lens")->asString(), "Spherical Primes");
    EXPECT_EQ(value.find("zoom")->asReal(), 1.5);
    EXPECT_EQ(value.find("columns")->asInteger(), 4);
    EXPECT_EQ(value.find("help")->asBool(), false);
    // One minute past midnight on 1 January 2001, in UTC, is 60 seconds after the reference date.
    EXPECT_EQ(*value.find("when")->getIf<pf::Date>(), pf::Date::fromReferenceDate(60));
    EXPECT_TRUE(value.find("empty")->asArray()->empty());
}

TEST(PropertyListTest, NumbersConvertOnlyWithoutLoss)
{
    struct Case {
        PropertyList value;
        std::optional<bool> boolean;
        std::optional<int64_t> integer;
        std::optional<double> real;
        const char* why;
    };
    // An empty optional means that the conversion is refused. 1e30 is whole but far above the
    // 64-bit limit of about 9.2e18, so it stays a real only. 3.0 becomes the integer 3 as nothing
    // is lost.
    const Case cases[] = {
        { true, true, 1, 1.0, "a boolean is a number" },
        { 1, true, 1, 1.0, "integer one is true" },
        { 2, std::nullopt, 2, 2.0, "two is no boolean" },
        { 2.5, std::nullopt, std::nullopt, 2.5, "a fraction is no integer" },
        { 3.0, std::nullopt, 3, 3.0, "a whole real is an integer" },
        { 1e30, std::nullopt, std::nullopt, 1e30, "beyond 64 bits" },
        { "1", std::nullopt, std::nullopt, std::nullopt, "text is never a number" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.value.asBool(), c.boolean);
        EXPECT_EQ(c.value.asInteger(), c.integer);
        EXPECT_EQ(c.value.asReal(), c.real);
    }
}

TEST(PropertyListTest, DamagedInputIsMalformed)
{
    // 100000 arrays opened one inside the other. A parser that calls itself for each level needs a
    // limit on depth to return an error here instead of running out of stack.
    std::string deep = "<plist>";
    for (int i = 0; i < 100000; ++i)
        deep += "<array>";
    struct Case {
        std::string bytes;
        const char* why;
    };
    // The binary case with the trailer has one byte after the 8-byte header and then 32 bytes of
    // 0xFF, so each size, count and offset in the trailer is as large as it can be. They have to
    // be checked against the input's length before use.
    const Case cases[] = {
        { "", "empty" },
        { "hello", "not a property list" },
        { "<plist><dict><key>a</key>", "truncated XML" },
        { deep, "nesting that would exhaust the stack" },
        { "bplist00", "binary header only" },
        { std::string("bplist00\x08", 9) + std::string(32, '\xff'), "binary trailer of nonsense" },
        { "<plist><dict><key>a&#0;b</key><true/></dict></plist>", "a NUL in an XML key" },
        { "<plist><string>a&#x000;</string></plist>", "a NUL in an XML text" },
        { fixture("nul_in_key.bplist"), "a NUL in a binary key" },
        { fixture("nul_in_text.bplist"), "a NUL in a binary UTF-16 text" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto parsed = PropertyList::parse(std::string_view(c.bytes));
        ASSERT_TRUE(parsed.isError());
        EXPECT_EQ(parsed.error().code, pf::ErrorCode::malformed);
    }
}

TEST(PropertyListTest, ABinaryListThatContainsItselfIsRefused)
{
    // One array (object 0) whose single member is object 0.
    std::string bytes = "bplist00";
    // 0xA1 marks an array of one member, and the byte after it is the reference to that member,
    // object 0, which is this same array.
    bytes += "\xA1";
    bytes += '\0';
    std::string trailer(32, '\0');
    trailer[6] = 1; // offset size
    trailer[7] = 1; // reference size
    trailer[15] = 1; // one object
    // The header takes bytes 0 to 7 and the array bytes 8 and 9, so the table starts at 10. Its
    // single entry is the array's offset, 8.
    trailer[31] = 10; // offset table right after the object
    bytes += '\x08'; // offset of object 0
    bytes += trailer;
    auto parsed = PropertyList::parse(std::string_view(bytes));
    ASSERT_TRUE(parsed.isError());
    EXPECT_EQ(parsed.error().code, pf::ErrorCode::malformed);
}

TEST(PropertyListTest, TextsThatAreNotUtf8AreRefusedBothWays)
{
    // In order: a lead byte with nothing after it, a NUL, an overlong form of the slash, a
    // surrogate half (U+D800), a code point past U+10FFFF, and a sequence cut short. The NUL is
    // valid UTF-8 but is refused as well.
    for (const std::string& bad : { std::string("caf\xe9"), std::string("a\0b", 3), std::string("\xc0\xaf"),
             std::string("\xed\xa0\x80"), std::string("\xf4\x90\x80\x80"), std::string("cut\xe2\x82") }) {
        SCOPED_TRACE(bad);
        for (auto format : { pf::PropertyList::Format::xml, pf::PropertyList::Format::binary }) {
            EXPECT_TRUE(pf::PropertyList(bad).serialize(format).isError());
            // Keys are checked like values; here the bad text is the key and its value is fine.
            EXPECT_TRUE(pf::PropertyList(pf::PropertyList::Dictionary { { bad, 1 } }).serialize(format).isError());
        }
    }
    std::string xml
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><string>caf\xe9</string></plist>";
    auto read = pf::PropertyList::parse(std::string_view(xml));
    ASSERT_TRUE(read.isError());
    EXPECT_EQ(read.error().code, pf::ErrorCode::malformed);
    // Real UTF-8, in all its lengths, goes through both formats unchanged.
    const std::string good = "caf\u00e9 \u20ac \U0001F3AC";
    for (auto format : { pf::PropertyList::Format::xml, pf::PropertyList::Format::binary }) {
        auto bytes = pf::PropertyList(good).serialize(format);
        ASSERT_FALSE(bytes.isError());
        auto back = pf::PropertyList::parse(std::span<const uint8_t>(bytes.value()));
        ASSERT_FALSE(back.isError());
        EXPECT_EQ(back.value(), pf::PropertyList(good));
    }
}

TEST(PropertyListTest, ANullCannotBeWritten)
{
    // The null sits inside an array, so the writer has to find it while walking the members. The
    // error is invalidArgument, as the fault lies in the value handed over and not in bytes being
    // read.
    PropertyList value(PropertyList::Array { PropertyList(PropertyList::Null {}) });
    auto bytes = value.serialize(PropertyList::Format::xml);
    ASSERT_TRUE(bytes.isError());
    EXPECT_EQ(bytes.error().code, pf::ErrorCode::invalidArgument);
}
