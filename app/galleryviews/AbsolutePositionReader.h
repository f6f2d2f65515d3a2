#pragma once
// AbsolutePositionReader: an invisible view that reports the centre of its frame in a named coordinate space.

#include "platform/decl/Context.h"

#include "platform/graphics/Point.h"

#include <optional>
#include <string>
#include <vector>

namespace orv {

/// The space the readers measure in: a container marks itself with `coordinateSpace(absolutePositionSpace)`.
inline constexpr const char* absolutePositionSpace = "AbsolutePositionReaderSpace";

/// One reader's report: its identifier and the centre of its frame in the named space, in points. A value type.
struct AbsolutePositionValue {
    std::optional<std::string> id;
    gfx::Point absolutePosition;

    bool operator==(const AbsolutePositionValue&) const = default;
};

/// Gathers the reports of every reader inside, in the order the layer folds them; duplicates are kept.
struct AbsolutePositionKey {
    using Value = std::vector<AbsolutePositionValue>;
    static Value defaultValue() { return {}; }
    static void reduce(Value& value, Value next) { value.insert(value.end(), next.begin(), next.end()); }
};

/// Takes all the room it is offered, draws nothing and reports its centre under AbsolutePositionKey after every
/// layout. Main thread only.
struct AbsolutePositionReader {
    std::optional<std::string> id;

    decl::AnyView body(decl::Context&) const;
};

}
