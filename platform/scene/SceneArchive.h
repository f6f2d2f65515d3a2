#pragma once
// SceneArchive: scenes written to and read from files: the node tree with transforms, meshes, materials, cameras
// and lights, and the fields of registered node kinds.

#include "platform/core/Result.h"
#include "platform/scene/ArchiveFields.h"
#include "platform/scene/Scene.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace scene {

/// A node kind that keeps fields of its own in archives. `make` builds an empty node of the kind; `decode` runs
/// once the node's own values and children are read back.
struct ArchivedClass {
    std::function<std::shared_ptr<Node>()> make;
    std::function<void(Node&, const ArchiveFields&)> decode;
    std::function<void(const Node&, ArchiveFields&)> encode;
    /// True for nodes of this kind (the writer asks each registered kind in turn).
    std::function<bool(const Node&)> matches;
};

/// The format is UTF-8 JSON. Reading checks everything it takes: an unknown kind reads as a plain node, a mesh whose
/// indices leave its vertices or whose numbers are not finite is refused with the whole file, and files, nodes and
/// meshes past generous limits are refused. Writing goes through a temporary file moved into place. The class
/// register is for start-up; reading and writing run on the scene's thread.
class SceneArchive {
public:
    /// Kinds are known by a name that must stay the same from version to version.
    static void registerClass(const std::string& name, ArchivedClass);

    static std::vector<std::uint8_t> encode(const Scene&);
    static pf::Result<std::shared_ptr<Scene>> decode(std::span<const std::uint8_t>);
    static pf::Result<void> write(const Scene&, const std::filesystem::path&);
    static pf::Result<std::shared_ptr<Scene>> read(const std::filesystem::path&);
};

}
