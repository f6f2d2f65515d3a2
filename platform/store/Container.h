#pragma once
// Container: one store file opened with its model, and the main-thread context over it.

#include "platform/core/Result.h"
#include "platform/store/CloudEnvironment.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pf {
class Timer;
}

namespace store {

class Context;
class Model;
struct StoreConnection;

enum class OpenMode { readWrite, readOnly };
enum class JournalMode { rollbackDelete, writeAhead };

/// How far (in seconds) another machine's change stamp may lie past this machine's clock, as the crew's stamps set
/// it, and still be taken: a change stamped later waits until the clock comes within this of it, and no stamp taken
/// in moves this machine's own stamps further than this past its clock.
inline constexpr double mirrorDriftBound = 60;

struct CloudMirroring {
    std::string containerIdentifier;
    CloudDatabaseScope scope { CloudDatabaseScope::privateScope };
    /// The clock (seconds since 1970) a journal mirror stamps its changes by and judges the other machines' stamps
    /// against; empty: the wall clock (`pf::Date::now`), whose stamps this process's other stores share.
    std::function<double()> clock;
    /// Seconds since the machine started, by a clock no one sets, beside `clock`: where that clock's reading moves
    /// back against it, the clock was set back, while the program ran or not. Empty: the machine's own
    /// (`CLOCK_BOOTTIME`) beside the wall clock, none beside an injected `clock`.
    std::function<double()> sinceBoot;
};

/// What a mirrored store posts (as `notification`, the event under `userInfoKey`) when writing its changes for the
/// other machines fails. The codes are the cloud database's: 1 internal error, 2 partial failure, 25 quota
/// exceeded (the disk or the account is full). An event with a `notice` and no code is no failure: it carries what the
/// user should hear once about the other machines' changes (what was refused, a clock far ahead).
struct MirrorEvent {
    static constexpr const char* notification = "StoreMirrorEventChanged";
    static constexpr const char* userInfoKey = "event";
    static constexpr int internalError = 1;
    static constexpr int partialFailure = 2;
    static constexpr int quotaExceeded = 25;

    std::string containerIdentifier;
    bool succeeded { true };
    std::optional<int> cloudErrorCode;
    std::optional<pf::Error> error;
    std::optional<std::string> notice;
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

    /// Posted (object: this container) after changes the other machines made were brought into the view context.
    static constexpr const char* didImportChangesNotification = "StoreDidImportMirroredChanges";
    /// For a store mirrored through a journal folder: brings in what the other machines' journals hold that this
    /// store has not seen, saves it, and posts `didImportChangesNotification` when anything changed. False when
    /// nothing changed (or the store is not mirrored that way).
    bool importMirroredChanges();
    /// For a store mirrored through a journal folder: appends to this machine's journal what earlier saves could not
    /// write there (the folder was gone or read-only); they stay waiting when it still cannot be written.
    void flushMirroredChanges();
    /// Starts hearing the journal folder, importing each time another machine's journal changes, and whenever a
    /// change held for a clock ahead comes due, on the main run loop's clock (main thread). Hearing starts at once:
    /// what arrives after this call is heard, so an import made after it misses nothing.
    void watchMirroredChanges();
    /// When (the crew's time, seconds since 1970 by the mirror's clock as the crew's stamps set it) the earliest
    /// change held for a clock ahead that is not due yet comes due, or a journal waiting to be read again may be;
    /// none when nothing waits for a time to come, or the store is not mirrored through a journal folder.
    std::optional<double> nextHeldDue() const;
    /// The journal folder of a store mirrored that way.
    std::optional<std::filesystem::path> mirrorJournalFolder() const;

    /// Caps the file at about that many bytes, so a test sees what a full disk does to a save.
    void limitFileSizeForTesting(std::int64_t bytes);

private:
    explicit Container(std::shared_ptr<StoreConnection>);
    /// While hearing the folder: one timer for the next held change to come due, replacing the one before.
    void awaitHeldDue();

    std::shared_ptr<StoreConnection> m_impl;
    std::shared_ptr<Context> m_viewContext;
    std::shared_ptr<void> m_watch;
    std::shared_ptr<pf::Timer> m_heldDue;
    bool m_hearing { false };
    bool m_importing { false };
};

}
