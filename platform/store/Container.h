#pragma once
// Container: one store file opened with its model, and the main-thread context over it.

#include "platform/core/Result.h"
#include "platform/store/CloudEnvironment.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace store {

class Context;
class Model;
struct StoreConnection;

enum class OpenMode { readWrite, readOnly };
enum class JournalMode { rollbackDelete, writeAhead };

struct CloudMirroring {
    std::string containerIdentifier;
    CloudDatabaseScope scope { CloudDatabaseScope::privateScope };
};

struct ContainerOptions {
    OpenMode mode { OpenMode::readWrite };
    JournalMode journal { JournalMode::rollbackDelete };
    /// When set, opening also starts mirroring through the current cloud environment, and fails when it cannot.
    std::optional<CloudMirroring> mirroring;
};

/// Owns the SQLite connection of one store file. Opening read-write creates the file and the tables of the
/// model (and adds columns that a newer model declares), and marks the file with the model's version; read-only
/// opening changes nothing, and an entity whose table the file lacks reads as empty. A file marked with a later
/// version than the model's was made by a newer program: it is opened read-only, left exactly as it is, and its
/// context keeps no change it cannot save. Main thread only.
class Container : public std::enable_shared_from_this<Container> {
public:
    /// Path ":memory:" opens a store that lives only in memory.
    static pf::Result<std::shared_ptr<Container>> open(Model, const std::filesystem::path&, ContainerOptions = {});
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    const Model& model() const;
    std::shared_ptr<const Model> sharedModel() const;
    const std::filesystem::path& path() const;
    const ContainerOptions& options() const;
    bool isReadOnly() const;
    bool isMirrored() const;
    /// The version a store made by a newer program carries (it is then read-only); none for the others.
    std::optional<int> newerVersion() const;

    /// The one main-thread context, made on first use.
    std::shared_ptr<Context> viewContext();

    /// Caps the file at about that many bytes, so a test sees what a full disk does to a save.
    void limitFileSizeForTesting(std::int64_t bytes);

private:
    explicit Container(std::shared_ptr<StoreConnection>);
    std::shared_ptr<StoreConnection> m_impl;
    std::shared_ptr<Context> m_viewContext;
};

}
