#pragma once
// PropertyListStore: a dictionary of settings kept in one (binary) property-list file, read once and written
// atomically.

#include "platform/core/FileSystem.h"
#include "platform/core/Mutex.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Result.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf {

/// Posted, once for each spell of failed writes of a store, when changes could not be written and stay in memory;
/// object: the reason, as a std::string. Posted on the thread that tried to write.
inline constexpr const char* settingsNotSavedNotification = "settingsNotSaved";

/// Thread-safe: every member may be called from any thread. Changes live in memory until synchronize() (or the
/// store's destruction) writes them over what the file holds at that moment, so two stores over one file, in one
/// process or in two, keep each other's keys: each write takes its turn through an advisory lock beside the file,
/// and a file that cannot be read is never written over. The file is replaced atomically, so a crash leaves the
/// old or the new settings.
/// Changes that cannot be written (a full or unwritable folder) stay in memory: the first failure of a spell is a
/// console warning and a settingsNotSavedNotification, and the write is tried again at the next synchronize() and,
/// while the main run loop runs, every retrySeconds on its clock, until it succeeds. A folder that is merely away (a
/// synced share not mounted) is not a failure of that kind: its changes wait for it.
/// The file's folder is made when missing, but not the folders above it.
/// A damaged file is moved aside as "<name>.damaged" and the store starts empty, so nothing is overwritten unseen.
class PropertyListStore : public std::enable_shared_from_this<PropertyListStore> {
public:
    static constexpr double retrySeconds = 5;

    static std::shared_ptr<PropertyListStore> create(std::filesystem::path file, FileAccess = FileAccess::shared);
    virtual ~PropertyListStore();
    PropertyListStore(const PropertyListStore&) = delete;
    PropertyListStore& operator=(const PropertyListStore&) = delete;

    const std::filesystem::path& file() const { return m_file; }

    /// True when any value, of any kind, is stored under the key.
    bool contains(const std::string& key) const;
    std::optional<PropertyList> object(const std::string& key) const;
    // Typed reads: no value when the key is missing or holds another kind (numbers convert when lossless).
    std::optional<bool> boolean(const std::string& key) const;
    std::optional<int64_t> integer(const std::string& key) const;
    std::optional<double> real(const std::string& key) const;
    std::optional<std::string> string(const std::string& key) const;
    std::optional<PropertyList::Data> data(const std::string& key) const;
    std::optional<PropertyList::Array> array(const std::string& key) const;
    std::optional<PropertyList::Dictionary> dictionary(const std::string& key) const;
    std::optional<Date> date(const std::string& key) const;
    PropertyList::Dictionary dictionaryRepresentation() const;

    void set(const std::string& key, PropertyList value);
    void remove(const std::string& key);

    /// Writes pending changes to the file; with nothing pending, reads the file again so that values another
    /// process wrote are seen. Fails (keeping the changes pending) when the file cannot be written.
    Result<void> synchronize();
    /// Whether changes are held in memory that the store could not write yet.
    bool hasUnwrittenChanges() const;

protected:
    explicit PropertyListStore(std::filesystem::path file, FileAccess = FileAccess::shared);

    using Changes = std::map<std::string, std::optional<PropertyList>>;
    /// Where the values are kept: by default the one file. A subclass may keep them elsewhere; both are called
    /// with the store's lock held.
    virtual Result<PropertyList::Dictionary> readStoredLocked() ORV_REQUIRES(m_mutex) { return readFileLocked(); }
    /// `values` is everything the store will hold, `changes` this store's own changes that led there.
    virtual Result<void> writeStoredLocked(const PropertyList::Dictionary& values, const Changes& changes)
        ORV_REQUIRES(m_mutex);
    /// Whether changes that leave the stored values as they are are written all the same (a store that records each
    /// change, not only the values); by default they are not, so a launch that sets what is stored writes nothing.
    virtual bool writesChangesThatChangeNothing() const { return false; }
    Result<PropertyList::Dictionary> readFileLocked();
    Result<void> writeFileLocked(const PropertyList::Dictionary& values);
    /// Reads the stored values again, keeping pending changes over them; returns the keys whose value changed.
    std::vector<std::string> reload();

    /// The store's lock, which a subclass's own state may be guarded by too.
    mutable pf::Mutex m_mutex;

private:
    void loadLocked() ORV_REQUIRES(m_mutex);
    Result<void> writeLocked() ORV_REQUIRES(m_mutex);
    /// After a write of pending changes: says the first failure of a spell and arranges the next try.
    void afterWrite(const Result<void>&);

    std::filesystem::path m_file;
    FileAccess m_access { FileAccess::shared };
    PropertyList::Dictionary m_values ORV_GUARDED_BY(m_mutex);
    // Changes not yet written (no value: removed), applied over the file's content when written.
    std::map<std::string, std::optional<PropertyList>> m_pending ORV_GUARDED_BY(m_mutex);
    bool m_failing ORV_GUARDED_BY(m_mutex) { false }; // The last write of pending changes failed.
    bool m_retryPosted ORV_GUARDED_BY(m_mutex) { false };
};

}
