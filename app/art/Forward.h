#pragma once
// Declarations of the art library's types, for headers that only name them.

#include <cstdint>

namespace orv {

class MenuButtons;
class DrawingRegistry;
class GroupPath;
struct DrawingArguments;
struct EdgeTriple;
enum class ResizingBehavior : std::int64_t;

}
