// JSON forms of vectors, matrices and coordinates.
#include "app/location/GeometryJson.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(GeometryJsonTest, WritesBareArrays)
{
    // A default matrix is the identity, and its four columns sit inside one extra array, so the
    // text opens with three brackets. Whole numbers keep a decimal point.
    EXPECT_EQ(matrix4Json({}), "[[[1.0,0.0,0.0,0.0],[0.0,1.0,0.0,0.0],[0.0,0.0,1.0,0.0],[0.0,0.0,0.0,1.0]]]");
    EXPECT_EQ(coordinateJson({ 51.5, -0.12 }), "[-0.12,51.5]");
    EXPECT_EQ(vector4Json({ 1, 2, 3, 4 }), "[1.0,2.0,3.0,4.0]");
}

TEST(GeometryJsonTest, ReadsBackAndRoundsToFloat)
{
    // Both parts have more digits than a float could hold, so equality after the round trip shows
    // that coordinates stay doubles, unlike the vector components below.
    loc::Coordinate c { 51.123456789012345, -0.000012345678901 };
    EXPECT_EQ(coordinateFromJson(coordinateJson(c)).value(), c) << "coordinates keep every bit";
    EXPECT_EQ(coordinateFromJson("[1,2]").value(), (loc::Coordinate { 2, 1 })) << "longitude first";

    auto v = vector3FromJson("[0.1, 2, 3, 99]");
    ASSERT_FALSE(v.isError());
    EXPECT_EQ(v.value().x, static_cast<double>(0.1f)) << "32-bit components";
    EXPECT_EQ(v.value().z, 3) << "extra elements ignored";

    // Starts from the identity and changes just the last column; a reader that swapped rows and
    // columns would put 5, 6, 7 in the bottom row and fail.
    loc::Matrix4 m;
    m.columns[3] = { 5, 6, 7, 1 };
    EXPECT_EQ(matrix4FromJson(matrix4Json(m)).value(), m);
}

TEST(GeometryJsonTest, RejectsDamagedForms)
{
    struct Case {
        const char* text;
        const char* why;
    };
    // Each text breaks one part of the form: the column count, a column's length, the outer array,
    // the kind of value, or the end of the text.
    const Case matrices[] = {
        { "[[[1,0,0,0],[0,1,0,0],[0,0,1,0]]]", "three columns" },
        { "[[[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1],[0,0,0,1]]]", "five columns" },
        { "[[[1,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]]]", "short column" },
        { "[[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]]", "columns without the outer array" },
        { "{\"columns\":[]}", "an object" },
        { "[[[1,0,0", "cut short" },
    };
    for (const auto& c : matrices) {
        SCOPED_TRACE(c.why);
        auto result = matrix4FromJson(c.text);
        ASSERT_TRUE(result.isError());
        EXPECT_EQ(result.error().code, pf::ErrorCode::malformed);
    }
    // Too few elements is an error, though too many is accepted for a vector.
    EXPECT_TRUE(vector3FromJson("[1,\"2\",3]").isError());
    EXPECT_TRUE(vector4FromJson("[1,2,3]").isError());
    EXPECT_TRUE(coordinateFromJson("[1]").isError());
    EXPECT_TRUE(coordinateFromJson("null").isError());
}

}
}
