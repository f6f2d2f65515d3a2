/*
 * Holds settings in two maps behind one mutex: the values readers see, and the changes not yet
 * written. Setting or removing a key touches both maps, so a read sees a change before it reaches
 * the disk. Synchronizing takes a turn on a lock file, reads the stored values again, lays the
 * pending changes over them, writes the result and adopts it. After a failed write the changes
 * stay pending, and a closure on the main run loop synchronizes again later. Destroying the store
 * makes one last attempt.
 */
#include "platform/core/PropertyListStore.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Mutex.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pf {

std::shared_ptr<PropertyListStore> PropertyListStore::create(std::filesystem::path file, FileAccess access)
{
    // The constructor is protected, so std::make_shared could not reach it. A shared owner is
    // needed because afterWrite() takes a weak pointer to the store.
    return std::shared_ptr<PropertyListStore>(new PropertyListStore(std::move(file), access));
}

PropertyListStore::PropertyListStore(std::filesystem::path file, FileAccess access)
    : m_file(std::move(file))
    , m_access(access)
{
    pf::MutexLocker lock(m_mutex);
    // While this constructor runs, virtual calls reach this class's own versions, so this reads
    // m_file even for a subclass that overrides readStoredLocked().
    loadLocked();
}

PropertyListStore::~PropertyListStore()
{
    pf::MutexLocker lock(m_mutex);
    if (!m_pending.empty()) {
        // No retry can follow here, since weak pointers to the store have already expired; a
        // failure is only reported. Virtual calls again reach this class's versions, so the
        // changes go to m_file.
        if (auto written = writeLocked(); written.isError())
            warning("Settings were not saved: " + written.error().message);
    }
}

Result<PropertyList::Dictionary> PropertyListStore::readFileLocked()
{
    // A missing file counts as empty settings, not as an error, so a first run starts empty and
    // its first write creates the file.
    if (!fileExists(m_file))
        return PropertyList::Dictionary {};
    auto bytes = readFile(m_file);
    if (bytes.isError()) {
        console("Settings could not be read: " + bytes.error().message);
        return bytes.error();
    }
    auto parsed = PropertyList::parse(bytes.value());
    // Data that parses but has another kind at its top, such as an array, falls through and is
    // treated as damaged too.
    if (!parsed.isError() && parsed.value().asDictionary())
        return *parsed.value().asDictionary();
    std::filesystem::path aside = m_file;
    aside += ".damaged";
    std::error_code ignored;
    // Only the latest damaged copy is kept: "a.plist" becomes "a.plist.damaged", in place of an
    // earlier one. Finding none to remove is normal, so the error is ignored.
    std::filesystem::remove(aside, ignored);
    auto moved = moveItem(m_file, aside);
    std::string reason = parsed.isError() ? parsed.error().message : std::string("no dictionary");
    console("Settings file " + m_file.string() + " is damaged (" + reason + ")"
        + (moved.isError() ? "; it could not be moved aside" : "; kept as " + aside.string()));
    // loadLocked() and writeLocked() look for this code to tell damaged content from a file that
    // could not be read.
    return Error { ErrorCode::malformed, "Settings file " + m_file.string() + " is damaged: " + reason };
}

void PropertyListStore::loadLocked()
{
    // This replaces m_values without regard to m_pending, so callers either have nothing pending
    // or, like reload(), lay the changes on again. After a read error other than malformed, the
    // values already in memory stay.
    auto stored = readStoredLocked();
    if (!stored.isError())
        m_values = std::move(stored).value();
    else if (stored.error().code == ErrorCode::malformed)
        m_values.clear();
}

namespace {

// An advisory lock on a hidden file beside the settings, held across one read-merge-write, so that two processes
// writing one file take turns and each merges over what the other wrote; released however the process ends.
class FileTurn {
public:
    explicit FileTurn(const std::filesystem::path& file)
    {
        // For "dir/a.plist" the lock is "dir/.a.plist.lock". It is a separate file because the
        // settings file is replaced on each write, and a lock on the replaced file would not hold
        // back someone opening the new one.
        auto lockFile = file.parent_path() / ("." + file.filename().string() + ".lock");
        // Each turn opens the file for itself, so two stores in one process exclude each other as
        // well. Without O_CLOEXEC a program started meanwhile would inherit the descriptor and
        // could keep the lock after it is closed here.
        m_fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            m_error = fileError(std::error_code(errno, std::generic_category()), "Could not open the lock", lockFile);
            return;
        }
        // Waits as long as another holder keeps its turn; a signal that interrupts the wait only
        // starts it again.
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                m_error = fileError(std::error_code(errno, std::generic_category()), "Could not lock", lockFile);
                return;
            }
        }
    }
    ~FileTurn()
    {
        if (m_fd >= 0)
            ::close(m_fd); // Closing releases the lock.
    }
    // A copy would close the same descriptor a second time.
    FileTurn(const FileTurn&) = delete;
    FileTurn& operator=(const FileTurn&) = delete;

    const std::optional<Error>& error() const { return m_error; }

private:
    int m_fd { -1 };
    std::optional<Error> m_error;
};

}

Result<void> PropertyListStore::writeLocked()
{
    // Only the store's own folder is made: a program home that has gone away is not brought back.
    std::error_code error;
    // An existing folder is no error here. This comes before the turn is taken because the lock
    // file lives in the same folder.
    std::filesystem::create_directory(m_file.parent_path(), error);
    if (error)
        return fileError(error, "Could not create the folder", m_file.parent_path());
    // The turn lasts until this function returns, covering the read, the merge and the write. The
    // store's mutex is held throughout, so other threads' reads wait too.
    FileTurn turn(m_file);
    if (turn.error())
        return *turn.error();
    // Apply this store's own changes to what the file holds now, so that keys another writer stored meanwhile
    // survive. A damaged file has been moved aside: the changes go over what this store holds. A file that cannot
    // be read is not written over, since the values it holds would be lost unseen.
    auto stored = readStoredLocked();
    PropertyList::Dictionary values;
    bool changesNothing = false;
    if (stored.isError()) {
        if (stored.error().code != ErrorCode::malformed)
            return Error { stored.error().code, "Settings were not saved: " + stored.error().message };
        // m_values already includes the pending changes, since set() and remove() update both
        // maps.
        values = m_values;
    } else {
        values = stored.value();
        // With {a: 1, b: 2, c: 3} in the file and pending changes a = 5 and b removed, the result
        // is {a: 5, c: 3}; c survives even if this store never saw it.
        for (auto& [key, change] : m_pending) {
            if (change)
                values.insert_or_assign(key, *change);
            else
                values.erase(key);
        }
        changesNothing = values == stored.value() && !writesChangesThatChangeNothing();
    }
    // A failed write returns before the two maps are touched, so the same changes can be merged
    // afresh next time.
    if (!changesNothing)
        if (auto written = writeStoredLocked(values, m_pending); written.isError())
            return written;
    // Adopting the merged values also brings in keys that another writer stored.
    m_values = std::move(values);
    m_pending.clear();
    return {};
}

Result<void> PropertyListStore::writeStoredLocked(const PropertyList::Dictionary& values, const Changes&)
{
    return writeFileLocked(values);
}

Result<void> PropertyListStore::writeFileLocked(const PropertyList::Dictionary& values)
{
    // Binary, which keeps dates exactly (XML keeps them to the second); files written as XML are read all the same.
    auto bytes = PropertyList(values).serialize(PropertyList::Format::binary);
    if (bytes.isError())
        return bytes.error();
    // Only the store's own folder is made: a program home that has gone away is not brought back.
    std::error_code error;
    std::filesystem::create_directory(m_file.parent_path(), error);
    if (error)
        return fileError(error, "Could not create the folder", m_file.parent_path());
    return writeFileAtomically(m_file, bytes.value(), m_access);
}

std::vector<std::string> PropertyListStore::reload()
{
    pf::MutexLocker lock(m_mutex);
    auto before = m_values;
    loadLocked();
    // Loading replaced the values, so unwritten changes are laid on again; otherwise they would
    // vanish from reads until the next write.
    for (auto& [key, change] : m_pending) {
        if (change)
            m_values.insert_or_assign(key, *change);
        else
            m_values.erase(key);
    }
    std::vector<std::string> changed;
    for (auto& [key, value] : m_values) {
        auto old = before.find(key);
        if (old == before.end() || !(old->second == value))
            changed.push_back(key);
    }
    // Keys that disappeared are found only from the old side. Going from {a: 1, b: 2} to {a: 1, c:
    // 3} gives c, then b.
    for (auto& [key, value] : before)
        if (!m_values.contains(key))
            changed.push_back(key);
    return changed;
}

bool PropertyListStore::contains(const std::string& key) const
{
    pf::MutexLocker lock(m_mutex);
    return m_values.contains(key);
}

std::optional<PropertyList> PropertyListStore::object(const std::string& key) const
{
    // The value is returned as a copy, so the caller can use it after the lock is released. The
    // typed reads build on this and convert outside the lock.
    pf::MutexLocker lock(m_mutex);
    auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

std::optional<bool> PropertyListStore::boolean(const std::string& key) const
{
    auto value = object(key);
    return value ? value->asBool() : std::nullopt;
}

std::optional<int64_t> PropertyListStore::integer(const std::string& key) const
{
    auto value = object(key);
    return value ? value->asInteger() : std::nullopt;
}

std::optional<double> PropertyListStore::real(const std::string& key) const
{
    auto value = object(key);
    return value ? value->asReal() : std::nullopt;
}

namespace {

template <class T> std::optional<T> stored(const std::optional<PropertyList>& value)
{
    if (!value)
        return std::nullopt;
    // The pointer leads into the caller's temporary optional, so the value is copied out before
    // that dies. The kind must match T; nothing is converted here.
    if (auto typed = value->getIf<T>())
        return *typed;
    return std::nullopt;
}

}

std::optional<std::string> PropertyListStore::string(const std::string& key) const
{
    return stored<std::string>(object(key));
}
std::optional<PropertyList::Data> PropertyListStore::data(const std::string& key) const
{
    return stored<PropertyList::Data>(object(key));
}
std::optional<PropertyList::Array> PropertyListStore::array(const std::string& key) const
{
    return stored<PropertyList::Array>(object(key));
}
std::optional<PropertyList::Dictionary> PropertyListStore::dictionary(const std::string& key) const
{
    return stored<PropertyList::Dictionary>(object(key));
}
std::optional<Date> PropertyListStore::date(const std::string& key) const
{
    return stored<Date>(object(key));
}

PropertyList::Dictionary PropertyListStore::dictionaryRepresentation() const
{
    pf::MutexLocker lock(m_mutex);
    return m_values;
}

void PropertyListStore::set(const std::string& key, PropertyList value)
{
    pf::MutexLocker lock(m_mutex);
    // The value is copied here and moved on the next line; the other order would record a
    // moved-from value as pending.
    m_pending.insert_or_assign(key, value);
    m_values.insert_or_assign(key, std::move(value));
}

void PropertyListStore::remove(const std::string& key)
{
    pf::MutexLocker lock(m_mutex);
    m_values.erase(key);
    // The removal is recorded even when the key is absent from m_values, because the file may have
    // gained it from another writer. A later set() of the key replaces this entry.
    m_pending.insert_or_assign(key, std::nullopt);
}

Result<void> PropertyListStore::synchronize()
{
    Result<void> written;
    {
        pf::MutexLocker lock(m_mutex);
        if (m_pending.empty()) {
            loadLocked();
            return {};
        }
        written = writeLocked();
    }
    // Called after the lock is released, because afterWrite() takes the mutex itself and runs
    // notification observers, which may call the store.
    afterWrite(written);
    return written;
}

bool PropertyListStore::hasUnwrittenChanges() const
{
    pf::MutexLocker lock(m_mutex);
    // Pending changes alone are the normal state before a synchronize, so a failed write must have
    // come first. A write that ended as unavailable leaves m_failing false.
    return m_failing && !m_pending.empty();
}

void PropertyListStore::afterWrite(const Result<void>& written)
{
    // A share that is away is waited for (its changes are kept in the local copy meanwhile): not a failure to say.
    bool failed = written.isError() && written.error().code != ErrorCode::unavailable;
    bool firstFailure = false;
    bool postRetry = false;
    {
        pf::MutexLocker lock(m_mutex);
        // Must be read before m_failing is overwritten. For writes that fail, fail, succeed and
        // fail, the first and the fourth are announced.
        firstFailure = failed && !m_failing;
        m_failing = failed;
        // At most one retry is queued at a time, however often synchronize() fails before it runs.
        postRetry = failed && !m_retryPosted;
        m_retryPosted = m_retryPosted || postRetry;
    }
    if (firstFailure) {
        warning("Settings could not be saved to " + m_file.string() + " (" + written.error().message
            + "); they are kept and saved once the folder can take them");
        NotificationCenter::defaultCenter().post(
            settingsNotSavedNotification, std::make_shared<std::string>(written.error().message));
    }
    // The closure holds a weak pointer, so a waiting retry does not keep the store alive.
    if (postRetry)
        RunLoop::main().postAfter(retrySeconds, [weak = weak_from_this()] {
            auto store = weak.lock();
            if (!store)
                return;
            {
                pf::MutexLocker lock(store->m_mutex);
                // Cleared before the new attempt, so that its failure can queue the next retry.
                // The lock is released before synchronize() takes it again.
                store->m_retryPosted = false;
                if (store->m_pending.empty())
                    return;
            }
            // discard: a failure is said once above and tried again from here
            (void)store->synchronize();
        });
}

}
