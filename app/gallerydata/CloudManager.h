#pragma once
// CloudManager: reads every shot record the gallery's cloud mirror keeps, straight from the private cloud
// database, and can delete them all from the server.

#include "platform/core/Date.h"
#include "platform/core/Mutex.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Result.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {

/// One record of a cloud database: its identifier and its fields by name.
struct CloudRecord {
    std::string recordID;
    pf::PropertyList::Dictionary fields;
};

/// A cloud database's record queries, one page at a time, and deletions. Answers may come on any thread.
class CloudRecordDatabase {
public:
    struct Page {
        std::vector<CloudRecord> records;
        /// Where the next page starts; none after the last.
        std::optional<std::string> cursor;
    };
    using PageHandler = std::function<void(pf::Result<Page>)>;

    virtual ~CloudRecordDatabase() = default;
    /// Every record of the type, from the start (no cursor) or from a cursor of an earlier page.
    virtual void fetch(const std::string& recordType, const std::optional<std::string>& cursor, PageHandler) = 0;
    virtual void deleteRecord(const std::string& recordID, std::function<void(pf::Result<void>)>) = 0;

    /// The private database of the container: while the cloud is a synced folder, the shot records its journals
    /// hold (read again on every fetch); else no cloud is reachable, and every request answers unavailable.
    static std::shared_ptr<CloudRecordDatabase> privateDatabase(const std::string& containerIdentifier);
};

/// One loaded shot record.
struct CloudPhotoMetadata {
    std::optional<CloudRecord> record;
    std::string recordID;
    /// The record's "CD_takenDate" when it holds a date.
    std::optional<pf::Date> takenDate;

    explicit CloudPhotoMetadata(CloudRecord);
};

/// Loads once when made and again on each refresh; a failed load keeps the records of the last good one. Loads are
/// not serialised: the later to finish wins. Thread-safe.
class CloudManager : public std::enable_shared_from_this<CloudManager> {
public:
    static constexpr const char* privateSubscriptionId = "private-changes";

    /// The gallery container's private database unless another is given.
    static std::shared_ptr<CloudManager> create(std::shared_ptr<CloudRecordDatabase> = {});
    CloudManager(const CloudManager&) = delete;
    CloudManager& operator=(const CloudManager&) = delete;

    std::vector<CloudPhotoMetadata> allmetaData() const;
    void refresh(std::function<void()> completion);
    void loadUpUserData();
    /// Calls `result` exactly once: every record of every page, or the error of the page that failed.
    void cloudKitLoadRecords(std::function<void(pf::Result<std::vector<CloudRecord>>)> result);
    void deleteAllServerItems();

protected:
    explicit CloudManager(std::shared_ptr<CloudRecordDatabase>);

private:
    std::shared_ptr<CloudRecordDatabase> m_privateDB;
    mutable pf::Mutex m_mutex;
    std::vector<CloudPhotoMetadata> m_allmetaData ORV_GUARDED_BY(m_mutex);
    std::function<void()> m_reloadData ORV_GUARDED_BY(m_mutex); // Stored only.
};

}
