/*
 * Checks how coordinates, vectors, quaternions, matrices and a record made of them travel through
 * JSON. Values go out through encoded, or through jsonData for the indented form, and come back
 * through decoded, while dict turns a value straight into a dictionary. Two small converters move
 * between byte vectors and strings, so expectations can be written as literal JSON. Damaged input
 * must surface as an error result, not as a partly filled value.
 */
#include "app/foundation/JsonCoding.h"
#include "app/foundation/JsonForms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An error becomes readable text, so a failed encoding shows its message in the comparison instead
// of having its value read.
std::string text(const pf::Result<std::vector<std::uint8_t>>& bytes)
{
    return bytes.isError() ? "error: " + bytes.error().message
                           : std::string(bytes.value().begin(), bytes.value().end());
}

std::vector<std::uint8_t> bytes(const std::string& json)
{
    return { json.begin(), json.end() };
}

/// A record holding the four forms and a date, as a record of the program would.
struct Placement {
    loc::Coordinate place;
    scene::Vector3 offset;
    scene::Quaternion turn;
    scene::Matrix4 transform;
    pf::Date when;
};

// Each form goes through the jsonValue of its own type. The date is passed on as a date, which
// leaves its written form to the encoder: text from jsonData, seconds from encoded.
pf::PropertyList jsonValue(const Placement& p)
{
    return pf::PropertyList::Dictionary { { "place", loc::jsonValue(p.place) },
        { "offset", scene::jsonValue(p.offset) }, { "turn", scene::jsonValue(p.turn) },
        { "transform", scene::jsonValue(p.transform) }, { "when", p.when } };
}

TEST(JsonCodingTest, TheFormsAreBareArraysInTheirOrder)
{
    EXPECT_EQ(text(orv::encoded(loc::Coordinate { 51.5, -0.12 })), "[-0.12,51.5]") << "longitude first";
    EXPECT_EQ(text(orv::encoded(scene::Vector3 { 1, 2, 3 })), "[1.0,2.0,3.0]");
    EXPECT_EQ(text(orv::encoded(scene::Quaternion { 0, 0, 0, 1 })), "[0.0,0.0,0.0,1.0]");
    // The matrix has one more level than its columns: an outer array with a single element, which
    // holds the four columns.
    EXPECT_EQ(text(orv::encoded(scene::Matrix4::identity())),
        "[[[1.0,0.0,0.0,0.0],[0.0,1.0,0.0,0.0],[0.0,0.0,1.0,0.0],[0.0,0.0,0.0,1.0]]]");

    auto place = orv::decoded<loc::Coordinate>(bytes("[-0.12,51.5]"));
    ASSERT_FALSE(place.isError());
    EXPECT_EQ(place.value().latitude, 51.5) << "read back exactly";
    EXPECT_EQ(place.value().longitude, -0.12);
    // Both orders lie within the valid ranges here, so a swapped pair decodes without an error;
    // the order has to be right in the data.
    auto swapped = orv::decoded<loc::Coordinate>(bytes("[51.5,-0.12]"));
    EXPECT_EQ(swapped.value().latitude, -0.12) << "swapping the elements swaps the two";

    // Whole numbers are accepted for float components, and the fourth element is skipped. The tiny
    // excess in the first is lost when it is narrowed to 0.1f.
    auto rounded = orv::decoded<scene::Vector3>(bytes("[0.1000000000001,2,3,99]"));
    ASSERT_FALSE(rounded.isError()) << "elements after the last are ignored";
    EXPECT_EQ(rounded.value().x, 0.1f) << "components are 32-bit floats";
}

TEST(JsonCodingTest, DamagedFormsFailTheDecode)
{
    // Too few elements is an error, in contrast to the extra element accepted above.
    struct Case {
        const char* json;
        const char* why;
    } vectors[] = {
        { "[1,2]", "an element short" },
        { "[1,\"2\",3]", "an element that is no number" },
        { "{\"x\":1,\"y\":2,\"z\":3}", "an object in place of the array" },
        { "[1,2,", "no JSON at all" },
    };
    for (const auto& c : vectors)
        EXPECT_TRUE(orv::decoded<scene::Vector3>(bytes(c.json)).isError()) << c.why;
    EXPECT_TRUE(orv::decoded<scene::Matrix4>(bytes("[[[1,0,0,0],[0,1,0,0],[0,0,1,0]]]")).isError())
        << "three columns are damaged data";
    // Four columns this time, but the last has three numbers: the length of each column counts
    // too.
    EXPECT_TRUE(orv::decoded<scene::Matrix4>(bytes("[[[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,1]]]")).isError());
}

TEST(JsonCodingTest, JsonDataIsIndentedAndDictReadsItBack)
{
    Placement placement { { 51.5, -0.12 }, { 1, 2, 3 }, {}, scene::Matrix4::identity(),
        pf::Date::fromSecondsSince1970(1700000000) };
    auto pretty = text(orv::jsonData(placement));
    // The key sits two spaces in, at the first level of the record.
    EXPECT_NE(pretty.find("\n  \"offset\": ["), std::string::npos) << pretty;
    EXPECT_NE(pretty.find("\"2023-11-14T22:13:20Z\""), std::string::npos) << "dates as ISO 8601 text";
    // The same instant counted from 2001: 1700000000 − 978307200 = 721692800.
    EXPECT_NE(text(orv::encoded(placement)).find("\"when\":721692800.0"), std::string::npos)
        << "the plain form writes seconds since 2001";

    // The date shows that dict follows the ISO text of jsonData, not the seconds of encoded.
    auto dictionary = orv::dict(placement);
    ASSERT_TRUE(dictionary);
    ASSERT_TRUE(dictionary->count("when"));
    // Asserted before the next line dereferences the text.
    ASSERT_TRUE(dictionary->at("when").asString()) << "a date comes back as its text";
    EXPECT_EQ(*dictionary->at("when").asString(), "2023-11-14T22:13:20Z");
    EXPECT_EQ(dictionary->at("place"), (pf::PropertyList::Array { -0.12, 51.5 }));

    EXPECT_FALSE(orv::dict(std::optional<loc::Coordinate>())) << "an absent value is null, so no dictionary";
    EXPECT_EQ(text(orv::encoded(std::optional<loc::Coordinate>())), "null");
    // A coordinate encodes as a bare array, so there are no keys to build a dictionary from.
    EXPECT_FALSE(orv::dict(loc::Coordinate { 1, 2 })) << "an array is no dictionary";
}

}
