#pragma once
// EditReferenceImageViewController: gives one shot a reference image from the pictures or from files, replaces it
// or removes it.

#include "app/galleryviews/DocumentPicker.h"
#include "app/galleryviews/GalleryScroller.h"
#include "app/ui/DefaultViewController.h"

#include <memory>

namespace ui {
class PopupDialog;
}

namespace orv {

class PhotoMetadata;
class ReferenceImage;

/// Holds the logic: the source dialog, the two pickers, saving and removing; it is never shown by itself. A chosen
/// picture shows at once, is written as the shot's reference file (its stem, "_reference", ".png", replacing an
/// earlier one) by the gallery on its picture queue, named in the shot's `reference` and saved, and the screen
/// closes half a second later without waiting for the write. Main thread only.
class EditReferenceImageViewController : public DefaultViewController, public DocumentDelegate {
public:
    /// `handler` gives the gallery that writes the file; empty: the shared model's.
    static std::shared_ptr<EditReferenceImageViewController> create(
        std::shared_ptr<PhotoMetadata> metaData, GalleryScroller::HandlerSource handler = {});

    const std::shared_ptr<PhotoMetadata>& meta() const { return m_meta; }
    const std::shared_ptr<ReferenceImage>& referenceImage() const { return m_referenceImage; }
    const std::shared_ptr<DocumentPicker>& documentPicker() const { return m_documentPicker; }

    /// Presents the "REFERENCE IMAGE" dialog: "iCloud Drive", "Photo Library", "Remove Existing" while the shot
    /// names a reference, and "CANCEL".
    virtual void documentPickType();
    /// The file chooser for JPEG and PNG images; a picked image is stored as read.
    virtual void openDocumentPicker();
    void addNewImage(const gfx::Image&, std::optional<loc::Coordinate> location) override;
    virtual void cancelImage() { }
    /// Pops the screen, animated, when it is in a navigation controller.
    virtual void closeOut();
    /// The chooser of one picture; the picture is stored upright.
    virtual void choosePhotoLibraryImages();
    /// Shows the shot's current reference image, when it names one.
    virtual void updateReference();
    virtual void saveimage(const gfx::Image&);
    /// Deletes the reference file and the shot's mention of it, shows the placeholder and cancels.
    virtual void removeReference();

protected:
    EditReferenceImageViewController(std::shared_ptr<PhotoMetadata>, GalleryScroller::HandlerSource);
    void setReferenceImage(std::shared_ptr<ReferenceImage> view) { m_referenceImage = std::move(view); }
    /// Whether the dialog could not be presented yet (the screen was not in a window) and waits for it.
    bool m_dialogPending { false };

private:
    std::shared_ptr<PhotoMetadata> m_meta;
    std::shared_ptr<ReferenceImage> m_referenceImage;
    std::shared_ptr<DocumentPicker> m_documentPicker;
    GalleryScroller::HandlerSource m_handlerSource;
};

}
