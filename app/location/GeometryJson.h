#pragma once
// The JSON forms of vectors, matrices and coordinates: bare arrays of numbers, never objects with keys.

#include "platform/core/Result.h"
#include "platform/location/Coordinate.h"
#include "platform/location/Vector.h"

#include <string>

namespace orv {

/// [x, y, z] of 32-bit floats.
std::string vector3Json(const loc::Vector3&);
/// [x, y, z, w].
std::string vector4Json(const loc::Vector4&);
/// [[column0, column1, column2, column3]], each column [x, y, z, w]: the identity reads
/// [[[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]]].
std::string matrix4Json(const loc::Matrix4&);
/// [longitude, latitude], longitude first, 64-bit.
std::string coordinateJson(const loc::Coordinate&);

/// Each reader takes its elements in order from the array, ignores any after the last one it needs and fails with
/// malformed for a missing element, one that is not a number, or text that is not JSON. Vector and matrix
/// components come back rounded to 32-bit floats.
pf::Result<loc::Vector3> vector3FromJson(const std::string&);
pf::Result<loc::Vector4> vector4FromJson(const std::string&);
/// Fails unless the array of columns holds exactly four.
pf::Result<loc::Matrix4> matrix4FromJson(const std::string&);
pf::Result<loc::Coordinate> coordinateFromJson(const std::string&);

}
