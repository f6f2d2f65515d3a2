#pragma once
// MovieDownloader: watches one shot's movie file in the cloud Documents folder until it is on the device.

#include "app/galleryvideo/CloudDocumentQuery.h"

#include "platform/decl/Announced.h"
#include "platform/decl/ObservableObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace pf {
class DispatchQueue;
}

namespace orv {

class PhotoMetadata;

/// Gives verdicts (is the movie file on the device in its current version?) to the closure of the last check. A
/// movie that is current gets true at once; otherwise false at once, then the watch reports true once the file is
/// current (and then stops), false again on each change that leaves it not current, and only logs a download error.
/// The folder is read on the downloader's serial operation queue; verdicts arrive on the main thread. Nothing
/// cancels a watch but the downloader's release. Main thread only.
class MovieDownloader : public decl::ObservableObject {
public:
    static constexpr const char* operationQueueName = "com.zentrova.Orvane.operationQueueForiCloudDocument";

    static std::shared_ptr<MovieDownloader> create();

    /// The last verdict; every assignment, an equal one included, goes to the closure and then to the console.
    decl::Announced<bool> videoDownloaded { *this, false };
    std::function<void(bool)> finishedClosure = [](bool) {};
    std::shared_ptr<PhotoMetadata> meta;
    const std::shared_ptr<pf::DispatchQueue>& operationQueue() const { return m_operationQueue; }
    const std::shared_ptr<CloudDocumentQuery>& metadataQuery() const { return m_query; }

    void checkMainFileExists(const std::shared_ptr<PhotoMetadata>& meta, std::function<void(bool)> finishedClosure);
    /// Sets the query up for `meta`'s movie and starts it. Needs `meta`.
    void dowloadFileIfYouCan();
    /// Stops hearing the query; nothing in the gallery calls it.
    void removeAllNotifictions();

    // The query's two passes.
    void didUpdate(const std::vector<CloudMetadataItem>&);
    void didFinishGathering(const std::vector<CloudMetadataItem>&);

protected:
    MovieDownloader();

private:
    std::shared_ptr<pf::DispatchQueue> m_operationQueue;
    std::shared_ptr<CloudDocumentQuery> m_query;
};

}
