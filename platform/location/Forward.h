#pragma once
// Declarations of the location library's types.

namespace loc {

struct Coordinate;
struct Location;
struct Heading;
struct Vector3;
struct Vector4;
struct Matrix4;
class LocationSource;
class FakeLocationSource;
class MotionSource;
class FakeMotionSource;

}
