#pragma once
// SimpleEditReferenceViewController: the reference-image screen the gallery pushes for the shot on show.

#include "app/galleryviews/EditReferenceImageViewController.h"

namespace orv {

/// Shows the source dialog as it opens and again at every tap on its picture, and closes on cancel.
/// Main thread only.
class SimpleEditReferenceViewController : public EditReferenceImageViewController {
public:
    static std::shared_ptr<SimpleEditReferenceViewController> create(
        std::shared_ptr<PhotoMetadata> metaData, GalleryScroller::HandlerSource handler = {});

    void cancelImage() override { closeOut(); }

protected:
    using EditReferenceImageViewController::EditReferenceImageViewController;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};

}
