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
/// deleted here comes back rather than being lost.
///
/// The other machines' journals are outside input: a line is checked for its size and nesting before it is parsed,
/// and a record for its identity, its entity (against the object the identity already names here), its stamps and its
/// links before anything of it is applied. What fails is passed over with a line in the trace, and the read goes on
/// past it, so one bad line costs one message rather than every launch; what was refused is told once as a
/// `MirrorEvent` notice. A change stamped more than a day past this machine's clock is held, and applied once the
/// clock comes within a day of it. This machine's journal begins with a header naming its generation; when it grows
/// well past what its live records need it is written anew as one line a record, and the readers, seeing a new
/// generation, read it from its start. Main thread only.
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
        std::map<std::string, std::pair<std::uint64_t, std::string>> offsets; // Offset and file identity.
        struct Held {
            std::string machine;
            double due { 0 };
            std::string record;
        };
        std::vector<Held> held; // Records stamped too far ahead, kept for later.
        std::vector<std::int64_t> released; // Held records applied in this pass.
        std::vector<std::filesystem::path> conflictCopies; // A sync engine's copies merged in this pass.
        std::vector<std::string> republished; // Their records, written again into this machine's journal.
        std::vector<std::string> refusals; // What was refused, for the notice.
        std::map<std::string, double> ahead; // By machine: how far its newest own stamp lies past the clock.
    };

    std::optional<std::string> identityOf(std::size_t entity, std::int64_t row);
    std::string identityOrNew(std::size_t entity, std::int64_t row);
    std::optional<std::pair<std::size_t, std::int64_t>> rowOf(const std::string& identity);
    std::map<std::string, FieldState> statesOf(const std::string& identity);
    pf::Result<void> writeState(const std::string& identity, const std::string& field, const FieldState&);
    std::shared_ptr<Object> objectOf(Context&, const std::string& identity);
    void post(const pf::Error&) const;
    void postNotice(const std::string& text) const;

    /// One pass over the journals: at most a bounded read of each. `more` tells whether a journal has lines left.
    bool importPass(Context&, bool& more);
    /// The record line of an object as this machine holds it: every field with its value, stamp and machine.
    std::optional<std::string> recordOf(const std::string& identity, const std::string& entity);
    /// Writes this machine's journal anew: a header, then one line a live object and one a recent deletion.
    pf::Result<void> compact();
    std::string header(std::uint64_t base) const;
    /// Where this machine's journal ended, and which file it was, after this machine last wrote it.
    std::optional<std::pair<std::uint64_t, std::string>> ownJournalState();
    void noteOwnJournal();
    void refuse(const std::string& machine, const std::string& what, const std::string& detail);
    std::string nameOf(const std::string& machine) const;
    void noteClock(const std::string& machine, double stamp);

    StoreConnection& m_connection;
    std::filesystem::path m_folder;
    std::string m_machine;
    std::string m_container;
    std::optional<Import> m_import;
    std::map<std::string, std::string> m_names; // Machine identifier to the name its journal's header gives.
    std::set<std::string> m_toldFiles; // Journals whose refusal was told this run.
    std::map<std::string, bool> m_toldClocks; // Machines whose clock was told this run (true: held).
};

}
