#pragma once
// CloudDocumentQuery: a watch over the cloud Documents folder for the items of one file name and their download state.

#include "platform/core/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf {
class DispatchQueue;
class Timer;
}

namespace orv {

/// One file the query found, with where its download stands.
struct CloudMetadataItem {
    enum class DownloadingStatus { current, notDownloaded };
    std::string fileSystemName;
    std::filesystem::path path;
    std::optional<DownloadingStatus> downloadingStatus;
    std::optional<pf::Error> downloadingError;

    bool operator==(const CloudMetadataItem&) const;
};

/// Matches the files of one name in every folder below the scope. A file on the device is current; a file of the
/// cloud drive that is not downloaded lies there as its placeholder ".<name>.icloud", and one a sync engine is still
/// delivering as the engine's partial file (`shell::deliveryNames`); a file not there at all is not found yet. The
/// folder is read on the query's operation queue; the first pass is reported to `onFinishGathering`, and each later
/// pass whose results differ from the pass before to `onUpdate`, both on the main queue, until the query is stopped or
/// released. Main thread only.
class CloudDocumentQuery : public std::enable_shared_from_this<CloudDocumentQuery> {
public:
    /// How often the folder is read again while the query runs, in seconds.
    static constexpr double updateIntervalSeconds = 1;

    static std::shared_ptr<CloudDocumentQuery> create();
    ~CloudDocumentQuery();
    CloudDocumentQuery(const CloudDocumentQuery&) = delete;
    CloudDocumentQuery& operator=(const CloudDocumentQuery&) = delete;

    void setOperationQueue(std::shared_ptr<pf::DispatchQueue> queue) { m_queue = std::move(queue); }
    void setFileSystemName(std::string name) { m_name = std::move(name); }
    /// None: the query finds nothing (the cloud folder does not resolve).
    void setSearchScope(std::optional<std::filesystem::path> scope) { m_scope = std::move(scope); }

    std::function<void(const std::vector<CloudMetadataItem>&)> onFinishGathering;
    std::function<void(const std::vector<CloudMetadataItem>&)> onUpdate;

    /// Starts again from a first gathering pass when already running.
    void start();
    void stop();
    bool isStarted() const { return m_timer != nullptr; }
    const std::vector<CloudMetadataItem>& results() const { return m_results; }

    /// The items of that name below the folder. Any thread.
    static std::vector<CloudMetadataItem> scan(const std::filesystem::path& scope, const std::string& name);

private:
    CloudDocumentQuery() = default;
    void pass(bool gathering);
    void delivered(unsigned generation, bool gathering, std::vector<CloudMetadataItem>);

    std::shared_ptr<pf::DispatchQueue> m_queue;
    std::string m_name;
    std::optional<std::filesystem::path> m_scope;
    std::vector<CloudMetadataItem> m_results;
    std::shared_ptr<pf::Timer> m_timer;
    /// Passes of an earlier start (or after a stop) are dropped when they come back.
    unsigned m_generation { 0 };
};

}
