#pragma once
// AsyncImage: a view that reads a picture file in the background and shows what it got so far.

#include "platform/decl/AnyView.h"

#include "platform/core/Result.h"
#include "platform/graphics/Image.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace pf {
class DispatchQueue;
}

namespace decl {

/// Where a load stands: not finished, done with a picture, or failed with the reason.
struct AsyncImagePhase {
    enum class Kind { empty, success, failure };
    Kind kind { Kind::empty };
    std::optional<gfx::Image> image;
    std::optional<pf::Error> error;
};

/// Reads and decodes the file on a background queue (the global one unless told otherwise) when it is mounted at
/// its place, and again when the path changes, and shows `content` of the phase: empty until the read ends,
/// then success or failure. A result that comes back after the view went, or for a path it no longer shows, is
/// dropped. Main thread only.
class AsyncImage : public AnyView {
public:
    AsyncImage(std::filesystem::path path, std::function<AnyView(const AsyncImagePhase&)> content, double scale = 1,
        std::shared_ptr<pf::DispatchQueue> queue = nullptr);
};

}
