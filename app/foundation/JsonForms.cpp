/*
 * Maps vectors, quaternions, matrices and coordinates to bare number arrays and back. The
 * functions sit in the namespaces of their value types, so argument-dependent lookup finds them
 * from the JSON templates. Readers take their numbers through one shared helper, which checks
 * length and element type, and assign to the target only after that succeeds, so a failed read
 * leaves the caller's value as it was.
 */
#include "app/foundation/JsonForms.h"

#include "app/foundation/JsonCoding.h"

// g++ 12 takes the inlined moves of property-list values into arrays for reads of uninitialised text (a false
// alarm: each value is made whole before it is moved). Clang has no such warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

// Widening a float to double is exact, so reading the number back and narrowing it gives the same
// float.
pf::PropertyList floats(std::initializer_list<float> values)
{
    pf::PropertyList::Array array;
    for (float value : values)
        array.push_back(static_cast<double>(value));
    return array;
}

}

namespace scene {

pf::PropertyList jsonValue(const Vector3& v)
{
    return floats({ v.x, v.y, v.z });
}

pf::Result<void> fromJsonValue(const pf::PropertyList& tree, Vector3& v)
{
    // Three is a minimum: [1, 2, 3, 4] reads as (1, 2, 3), while [1, 2] fails.
    auto numbers = orv::jsonNumbers(tree, 3, true);
    if (numbers.isError())
        return numbers.error();
    const auto& n = numbers.value();
    v = { static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]) };
    return {};
}

pf::PropertyList jsonValue(const Quaternion& v)
{
    return floats({ v.x, v.y, v.z, v.w });
}

pf::Result<void> fromJsonValue(const pf::PropertyList& tree, Quaternion& v)
{
    auto numbers = orv::jsonNumbers(tree, 4, true);
    if (numbers.isError())
        return numbers.error();
    const auto& n = numbers.value();
    v.x = static_cast<float>(n[0]);
    v.y = static_cast<float>(n[1]);
    v.z = static_cast<float>(n[2]);
    v.w = static_cast<float>(n[3]);
    return {};
}

// The columns are wrapped in one more array, so the identity is written as
// [[[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]]]. The reader expects the same extra level.
pf::PropertyList jsonValue(const Matrix4& matrix)
{
    pf::PropertyList::Array columns;
    for (const auto& column : matrix.m)
        columns.push_back(floats({ column[0], column[1], column[2], column[3] }));
    pf::PropertyList::Array outer;
    outer.push_back(pf::PropertyList(std::move(columns)));
    return outer;
}

pf::Result<void> fromJsonValue(const pf::PropertyList& tree, Matrix4& matrix)
{
    const auto* outer = tree.asArray();
    if (!outer || outer->empty())
        return pf::Error { pf::ErrorCode::malformed, "expected the matrix's array of columns" };
    // Only the first outer element is looked at; further ones are ignored.
    const auto* columns = outer->front().asArray();
    // The column count must match exactly, unlike the numbers inside a column, where extras are
    // ignored.
    if (!columns || columns->size() != 4)
        return pf::Error { pf::ErrorCode::malformed, "a matrix has exactly four columns" };
    // Columns are collected in a local matrix, so a bad third column cannot leave the target half
    // overwritten.
    Matrix4 read;
    for (std::size_t c = 0; c < 4; ++c) {
        auto numbers = orv::jsonNumbers((*columns)[c], 4, true);
        if (numbers.isError())
            return numbers.error();
        for (std::size_t r = 0; r < 4; ++r)
            read.m[c][r] = static_cast<float>(numbers.value()[r]);
    }
    matrix = read;
    return {};
}

}

namespace loc {

pf::PropertyList jsonValue(const Coordinate& coordinate)
{
    pf::PropertyList::Array pair;
    // Longitude goes first, the reverse of the order in which the reader below fills the struct.
    // Swapping one side alone would exchange the axes.
    pair.push_back(coordinate.longitude);
    pair.push_back(coordinate.latitude);
    return pair;
}

pf::Result<void> fromJsonValue(const pf::PropertyList& tree, Coordinate& coordinate)
{
    auto numbers = orv::jsonNumbers(tree, 2, false);
    if (numbers.isError())
        return numbers.error();
    // Index 1 is the latitude: [13.4, 52.5] becomes latitude 52.5, longitude 13.4. Doubles are
    // kept without narrowing.
    coordinate = { numbers.value()[1], numbers.value()[0] };
    return {};
}

}
