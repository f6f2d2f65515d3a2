/*
 * Watches for the movie file of one shot and reports whether it is there. `checkMainFileExists`
 * answers directly when the file exists; otherwise it starts a query for the file's name in the
 * cloud folder. The query's first pass comes to `didFinishGathering` and later changes to
 * `didUpdate`; both set `videoDownloaded`, whose observer passes the value on to
 * `finishedClosure`.
 */
#include "app/galleryvideo/MovieDownloader.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"

namespace orv {

std::shared_ptr<MovieDownloader> MovieDownloader::create()
{
    auto made = std::shared_ptr<MovieDownloader>(new MovieDownloader());
    std::weak_ptr<MovieDownloader> weak = made;
    // The observed value is a member of this object, so its observer holds the object weakly; a
    // strong pointer would keep it alive for good.
    made->videoDownloaded.didSet([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        bool value = *self->videoDownloaded;
        if (self->finishedClosure)
            self->finishedClosure(value);
        pf::console(std::string("video downloaded ") + (value ? "true" : "false"));
    });
    return made;
}

MovieDownloader::MovieDownloader()
    : m_operationQueue(pf::DispatchQueue::createSerial(operationQueueName))
    , m_query(CloudDocumentQuery::create())
{
}

void MovieDownloader::checkMainFileExists(const std::shared_ptr<PhotoMetadata>& shot, std::function<void(bool)> closure)
{
    ORV_ASSERT_MAIN_THREAD();
    meta = shot;
    // Replaced before anything is reported, so the verdicts of this check go to the new closure.
    // With no shot it is kept but not called.
    finishedClosure = std::move(closure);
    if (!meta)
        return;
    if (meta->videoFileExists()) {
        if (finishedClosure)
            finishedClosure(true);
        return;
    }
    pf::console("file doesn't exist)");
    // This goes through the observer as well, so the closure can hear false before the query has
    // started.
    videoDownloaded = false;
    dowloadFileIfYouCan();
}

void MovieDownloader::dowloadFileIfYouCan()
{
    ORV_ASSERT_MAIN_THREAD();
    ORV_ASSERT(meta, "the downloader watches the movie of a shot");
    if (!meta)
        return;
    // Name, scope and callbacks are set before `start`, because its first pass copies the name and
    // scope at once.
    m_query->setOperationQueue(m_operationQueue);
    m_query->setFileSystemName(meta->fileName());
    m_query->setSearchScope(shell::iCloudDocumentsURL());
    std::weak_ptr<MovieDownloader> weak = std::static_pointer_cast<MovieDownloader>(shared_from_this());
    m_query->onUpdate = [weak](const std::vector<CloudMetadataItem>& items) {
        if (auto self = weak.lock())
            self->didUpdate(items);
    };
    m_query->onFinishGathering = [weak](const std::vector<CloudMetadataItem>& items) {
        if (auto self = weak.lock())
            self->didFinishGathering(items);
    };
    m_query->start();
}

void MovieDownloader::removeAllNotifictions()
{
    // Silences the query but does not stop it; its timer runs on. The next `dowloadFileIfYouCan`
    // sets both callbacks again.
    m_query->onUpdate = nullptr;
    m_query->onFinishGathering = nullptr;
}

void MovieDownloader::didUpdate(const std::vector<CloudMetadataItem>& items)
{
    ORV_ASSERT_MAIN_THREAD();
    for (const auto& item : items) {
        // An item without a status says nothing either way, so the verdict stays as it was.
        if (!item.downloadingStatus)
            continue;
        if (*item.downloadingStatus == CloudMetadataItem::DownloadingStatus::current) {
            videoDownloaded = true;
            // The file has arrived, so the folder need not be read again; passes still under way
            // are dropped.
            m_query->stop();
        } else if (item.downloadingError) {
            pf::console(item.downloadingError->message);
        } else {
            videoDownloaded = false;
        }
    }
}

void MovieDownloader::didFinishGathering(const std::vector<CloudMetadataItem>& items)
{
    ORV_ASSERT_MAIN_THREAD();
    // A file not downloaded yet changes nothing here, unlike in `didUpdate`: `checkMainFileExists`
    // has already set the value to false.
    for (const auto& item : items) {
        if (!item.downloadingStatus)
            continue;
        if (*item.downloadingStatus == CloudMetadataItem::DownloadingStatus::current)
            videoDownloaded = true;
        else if (item.downloadingError)
            pf::console(item.downloadingError->message);
    }
}

}
