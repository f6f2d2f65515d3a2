#pragma once
// The JSON forms of the vector, matrix and coordinate values: bare arrays of numbers.

#include "platform/core/PropertyList.h"
#include "platform/core/Result.h"
#include "platform/location/Coordinate.h"
#include "platform/scene/Matrix4.h"
#include "platform/scene/Quaternion.h"
#include "platform/scene/Vector3.h"

namespace scene {

/// [x, y, z], 32-bit floats.
pf::PropertyList jsonValue(const Vector3&);
pf::Result<void> fromJsonValue(const pf::PropertyList&, Vector3&);
/// The four-component vector (a quaternion's x, y, z, w): [x, y, z, w], 32-bit floats.
pf::PropertyList jsonValue(const Quaternion&);
pf::Result<void> fromJsonValue(const pf::PropertyList&, Quaternion&);
/// [[column0, column1, column2, column3]], each column [x, y, z, w]; anything but four columns is damaged data.
pf::PropertyList jsonValue(const Matrix4&);
pf::Result<void> fromJsonValue(const pf::PropertyList&, Matrix4&);

}

namespace loc {

/// [longitude, latitude], doubles in degrees.
pf::PropertyList jsonValue(const Coordinate&);
pf::Result<void> fromJsonValue(const pf::PropertyList&, Coordinate&);

}
