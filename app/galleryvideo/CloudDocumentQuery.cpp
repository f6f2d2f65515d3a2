/*
 * Finds the files of one name by reading a folder tree again and again on a timer. `pass` copies
 * what the scan needs, reads the folder on a background queue and brings the items back to the
 * main queue, where `delivered` stores and reports them. Because a scan can outlast the watch that
 * asked for it, each pass carries the generation it was started in, and `stop` raises that number.
 */
#include "app/galleryvideo/CloudDocumentQuery.h"

#include "app/shell/MediaFolders.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Timer.h"

#include <algorithm>
#include <system_error>

namespace orv {

bool CloudMetadataItem::operator==(const CloudMetadataItem& other) const
{
    // Errors are compared by their message alone; no error differs from an error with an empty
    // message.
    auto errorText = [](const std::optional<pf::Error>& error) {
        return error ? std::optional<std::string>(error->message) : std::nullopt;
    };
    return fileSystemName == other.fileSystemName && path == other.path && downloadingStatus == other.downloadingStatus
        && errorText(downloadingError) == errorText(other.downloadingError);
}

std::shared_ptr<CloudDocumentQuery> CloudDocumentQuery::create()
{
    return std::shared_ptr<CloudDocumentQuery>(new CloudDocumentQuery());
}

CloudDocumentQuery::~CloudDocumentQuery()
{
    if (m_timer)
        m_timer->invalidate();
}

std::vector<CloudMetadataItem> CloudDocumentQuery::scan(const std::filesystem::path& scope, const std::string& name)
{
    std::vector<CloudMetadataItem> items;
    if (name.empty())
        return items;
    const auto placeholders = shell::deliveryNames(name);
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(
        scope, std::filesystem::directory_options::skip_permission_denied, error);
    // A read error ends the walk without throwing, and the items found so far are still returned.
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        auto entryName = it->path().filename().string();
        if (entryName == name) {
            items.push_back({ name, it->path(), CloudMetadataItem::DownloadingStatus::current, std::nullopt });
        } else if (std::find(placeholders.begin(), placeholders.end(), entryName) != placeholders.end()) {
            // The item gets the path the finished file will have: `.a.mov.icloud` in a folder is
            // reported as `a.mov` in that folder, not downloaded.
            items.push_back({ name, it->path().parent_path() / name,
                CloudMetadataItem::DownloadingStatus::notDownloaded, std::nullopt });
        }
    }
    return items;
}

void CloudDocumentQuery::start()
{
    stop();
    // The query owns the timer, so a strong pointer in the timer's closure would keep both alive
    // for good.
    std::weak_ptr<CloudDocumentQuery> weak = weak_from_this();
    m_timer = pf::Timer::scheduled(updateIntervalSeconds, pf::Timer::Repeats::yes, [weak](pf::Timer&) {
        if (auto self = weak.lock())
            self->pass(false);
    });
    pass(true);
}

void CloudDocumentQuery::stop()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    ++m_generation;
}

void CloudDocumentQuery::pass(bool gathering)
{
    // Copied on the main thread, so a setter called during the scan does not race with it.
    auto scope = m_scope;
    auto name = m_name;
    unsigned generation = m_generation;
    std::weak_ptr<CloudDocumentQuery> weak = weak_from_this();
    auto work = [weak, scope, name, generation, gathering] {
        auto items = scope ? scan(*scope, name) : std::vector<CloudMetadataItem> {};
        pf::DispatchQueue::main().async([weak, generation, gathering, items = std::move(items)]() mutable {
            if (auto self = weak.lock())
                self->delivered(generation, gathering, std::move(items));
        });
    };
    if (m_queue)
        m_queue->async(std::move(work));
    else
        pf::DispatchQueue::global().async(std::move(work));
}

void CloudDocumentQuery::delivered(unsigned generation, bool gathering, std::vector<CloudMetadataItem> items)
{
    // A first start makes the generation 1 and a stop makes it 2, so a pass that comes back with 1
    // is dropped.
    if (generation != m_generation)
        return;
    if (gathering) {
        // The first pass is reported even when it found nothing, and is what the next pass is
        // compared with.
        m_results = std::move(items);
        if (onFinishGathering)
            onFinishGathering(m_results);
        return;
    }
    if (items == m_results)
        return;
    m_results = std::move(items);
    if (onUpdate)
        onUpdate(m_results);
}

}
