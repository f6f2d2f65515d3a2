// JSON forms of vectors, matrices and coordinates through nlohmann-json.
#include "app/location/GeometryJson.h"

#include <nlohmann/json.hpp>

namespace orv {

namespace {

using nlohmann::json;

pf::Error malformed(const char* what)
{
    return pf::Error { pf::ErrorCode::malformed, what };
}

pf::Result<json> parse(const std::string& text)
{
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next check turns into an ordinary error result.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded())
        return malformed("not JSON");
    return value;
}

// Reads `count` numbers from the front of an array.
template <class T> bool readNumbers(const json& array, size_t count, T* out)
{
    // The size is checked before any indexing, since reading past the end of a const json array is
    // undefined. Longer arrays pass, and their surplus elements stay unread.
    if (!array.is_array() || array.size() < count)
        return false;
    for (size_t i = 0; i < count; i++) {
        // Integers and decimals both count as numbers; null and true do not. The library dumps a
        // NaN or an infinity as null, so such a component can be written but is refused here.
        // Elements before the refused one are already in `out`, so callers drop it on false.
        if (!array[i].is_number())
            return false;
        out[i] = static_cast<T>(array[i].get<double>());
    }
    return true;
}

json vector4Value(const loc::Vector4& v)
{
    return json::array({ v.x, v.y, v.z, v.w });
}

std::optional<loc::Vector4> vector4From(const json& array)
{
    float values[4];
    if (!readNumbers(array, 4, values))
        return std::nullopt;
    return loc::Vector4 { values[0], values[1], values[2], values[3] };
}

}

std::string vector3Json(const loc::Vector3& v)
{
    // The library stores every decimal as a double, so a component of 0.1 is narrowed to float,
    // widened again and written as 0.10000000149011612.
    return json::array({ static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z) }).dump();
}

std::string vector4Json(const loc::Vector4& v)
{
    return vector4Value(v).dump();
}

std::string matrix4Json(const loc::Matrix4& matrix)
{
    json columns = json::array();
    for (const auto& column : matrix.columns)
        columns.push_back(vector4Value(column));
    // The columns get one more array around them, which matrix4FromJson takes off again through
    // outer[0].
    return json::array({ columns }).dump();
}

std::string coordinateJson(const loc::Coordinate& c)
{
    return json::array({ c.longitude, c.latitude }).dump();
}

pf::Result<loc::Vector3> vector3FromJson(const std::string& text)
{
    auto value = parse(text);
    if (value.isError())
        return value.error();
    float values[3];
    if (!readNumbers(value.value(), 3, values))
        return malformed("a vector needs three numbers");
    return loc::Vector3 { values[0], values[1], values[2] };
}

pf::Result<loc::Vector4> vector4FromJson(const std::string& text)
{
    auto value = parse(text);
    if (value.isError())
        return value.error();
    auto vector = vector4From(value.value());
    if (!vector)
        return malformed("a vector needs four numbers");
    return *vector;
}

pf::Result<loc::Matrix4> matrix4FromJson(const std::string& text)
{
    auto value = parse(text);
    if (value.isError())
        return value.error();
    const json& outer = value.value();
    // The empty check must precede outer[0]. Four bare columns without the outer array get past
    // this test and the count below, as outer[0] is then a column of four numbers, but fail in the
    // loop, where each "column" is a single number.
    if (!outer.is_array() || outer.empty() || !outer[0].is_array())
        return malformed("a matrix is an array holding its array of columns");
    const json& columns = outer[0];
    if (columns.size() != 4)
        return malformed("a matrix needs exactly four columns");
    loc::Matrix4 matrix;
    for (size_t c = 0; c < 4; c++) {
        auto column = vector4From(columns[c]);
        if (!column)
            return malformed("a matrix column needs four numbers");
        matrix.columns[c] = *column;
    }
    return matrix;
}

pf::Result<loc::Coordinate> coordinateFromJson(const std::string& text)
{
    auto value = parse(text);
    if (value.isError())
        return value.error();
    double values[2];
    if (!readNumbers(value.value(), 2, values))
        return malformed("a coordinate needs a longitude and a latitude");
    // The text has longitude first and the struct latitude first, so the two swap: [13.4, 52.5]
    // becomes latitude 52.5, longitude 13.4.
    return loc::Coordinate { values[1], values[0] };
}

}
