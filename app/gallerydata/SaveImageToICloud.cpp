/*
 * Writes a picture and its smaller thumbnail as two PNG files in the current media folder, with
 * the encoding and writing done on a queue so that the caller does not wait for them.
 */
#include "app/gallerydata/SaveImageToICloud.h"

#include "app/foundation/ImageHelpers.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/StemText.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Date.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NotificationCenter.h"

namespace orv {

SaveImageToICloud::SaveImageToICloud(const gfx::Image&, std::shared_ptr<pf::DispatchQueue> queue)
    : m_containerIdentifier("iCloud.com.zentrova.Metadata")
    , m_queue(std::move(queue))
{
}

void SaveImageToICloud::saveAndReturnClone(const gfx::Image& image)
{
    // Taken once, so that both files carry the same stem and can be paired by name.
    auto stem = stemText(pf::Date::now().secondsSince1970);
    saveImageToDocumentsDirectory(imageWithWidth(image, thumbnailWidth), stem + "_thumb.png");
    saveImageToDocumentsDirectory(image, stem + ".png");
}

void SaveImageToICloud::saveImageToDocumentsDirectory(const gfx::Image& image, const std::string& imagename)
{
    // The work holds its own image and name and not this object, which may be gone by the time it
    // runs. The folder is looked up then too.
    auto work = [image, imagename] {
        auto data = asPNGData(image);
        if (!data)
            return;
        auto written = pf::writeFileAtomically(shell::getCurrentFolderPath() / imagename, *data);
        if (written.isError())
            pf::NotificationCenter::defaultCenter().post(savingImageErrorNotification);
    };
    if (m_queue)
        m_queue->async(std::move(work));
    else
        pf::DispatchQueue::global().async(std::move(work));
}

}
