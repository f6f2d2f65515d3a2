#pragma once
// The journal mirror of a store: what a save records for the other machines, and how their journals are brought in.
// Internal to the object store.

#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace store {

class Context;
class Object;
struct StoreConnection;

struct SavedRow {
    std::size_t entity { 0 };
    std::int64_t row { 0 };
    const Object* object { nullptr };
};

/// Every object carries a global identity across machines; every attribute and to-one relationship keeps the
/// stamp and machine of its latest change. A save appends one line to this machine's journal listing the objects it
/// changed with all their fields (so a late reader, or an object brought back, is whole); importing applies a field
/// only when its change is newer than the one held here, so two machines that changed one object end with each
/// field's newest value. A deletion wins only over changes older than itself, so a shot edited elsewhere after it was
/// deleted here comes back rather than being lost. Main thread only.
class StoreMirror {
public:
    StoreMirror(StoreConnection&, std::filesystem::path folder, std::string machine, std::string containerIdentifier);

    /// Makes the mirror's tables, writes out what a kill left in the outbox, and records what changed in the store
    /// while it was not mirrored.
    pf::Result<void> start();
    /// Called inside a save's transaction once its rows are written.
    pf::Result<void> recordSave(const std::vector<SavedRow>& changed, const std::vector<SavedRow>& deleted);
    /// Called after a save committed: appends the recorded lines to the journal.
    void flushOutbox();
    /// Brings in the other machines' journals through the context and saves; true when the store changed.
    bool importChanges(Context&);

    /// Whether any field of the row was last changed by another machine.
    bool writtenElsewhere(std::size_t entity, std::int64_t row);

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path journalPath() const;
    const std::string& containerIdentifier() const { return m_container; }

private:
    struct FieldState {
        std::string value; // The field's value as JSON.
        double stamp { 0 };
        std::string machine;
        bool applied { true }; // False: a relationship whose target has not arrived.
        bool newerThan(double otherStamp, const std::string& otherMachine) const
        {
            return stamp != otherStamp ? stamp > otherStamp : machine > otherMachine;
        }
    };
    struct Import {
        std::map<std::string, std::shared_ptr<Object>> newObjects; // By identity.
        std::map<const Object*, std::string> newIdentities;
        std::set<std::string> deleted;
        std::map<std::string, std::map<std::string, FieldState>> states;
        std::map<std::string, std::uint64_t> offsets;
    };

    std::optional<std::string> identityOf(std::size_t entity, std::int64_t row);
    std::string identityOrNew(std::size_t entity, std::int64_t row);
    std::optional<std::pair<std::size_t, std::int64_t>> rowOf(const std::string& identity);
    std::map<std::string, FieldState> statesOf(const std::string& identity);
    pf::Result<void> writeState(const std::string& identity, const std::string& field, const FieldState&);
    std::shared_ptr<Object> objectOf(Context&, const std::string& identity);
    void post(const pf::Error&) const;

    StoreConnection& m_connection;
    std::filesystem::path m_folder;
    std::string m_machine;
    std::string m_container;
    std::optional<Import> m_import;
};

}
