/*
 * Asks the user for a picture file and passes the decoded picture to a delegate. Creation opens
 * the chooser at once, and its answer runs through the same delivery step that callers can use
 * directly with a path. Picker and delegate are both held weakly across the wait, so dropping
 * either one ends the pick without a delivery.
 */
#include "app/galleryviews/DocumentPicker.h"

#include "app/gallerydata/ImageLocation.h"
#include "platform/core/Assert.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/FileChooser.h"

namespace orv {

std::shared_ptr<DocumentPicker> DocumentPicker::create(std::weak_ptr<DocumentDelegate> delegate)
{
    ORV_ASSERT_MAIN_THREAD();
    auto picker = std::shared_ptr<DocumentPicker>(new DocumentPicker(std::move(delegate)));
    ui::FileChooserRequest request;
    request.kind = ui::FileChooserKind::image;
    request.extensions = gfx::pictureFileExtensions();
    ui::FileChooser::choose(request, [weak = picker->weak_from_this()](pf::Result<std::filesystem::path> chosen) {
        auto picker = weak.lock();
        if (picker && !chosen.isError())
            picker->deliver(chosen.value());
    });
    return picker;
}

DocumentPicker::DocumentPicker(std::weak_ptr<DocumentDelegate> delegate)
    : m_delegate(std::move(delegate))
{
}

void DocumentPicker::deliver(const std::filesystem::path& path)
{
    ORV_ASSERT_MAIN_THREAD();
    auto bytes = pf::readFile(path);
    if (bytes.isError())
        return;
    // The place is read from the same bytes as the picture and may be empty; that alone does not
    // stop the delivery.
    auto location = gpsLocationOfImageFile(bytes.value());
    auto image = gfx::Image::decode(bytes.value());
    auto delegate = m_delegate.lock();
    if (image.isError() || !delegate)
        return;
    delegate->addNewImage(image.value(), location);
}

}
