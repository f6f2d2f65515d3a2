// The reference-image screen: its source dialog, the pickers, saving and removing, and the screen the gallery pushes.

#include "app/galleryviews/EditReferenceImageViewController.h"

#include "app/foundation/Dispatch.h"
#include "app/foundation/ImageHelpers.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/ReferenceImage.h"
#include "app/galleryviews/SimpleEditReferenceViewController.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/PopupDialogButton.h"

namespace orv {

namespace {

/// Seconds between choosing a picture and the screen closing.
constexpr double closeDelay = 0.5;

}

std::shared_ptr<EditReferenceImageViewController> EditReferenceImageViewController::create(
    std::shared_ptr<PhotoMetadata> metaData, GalleryScroller::HandlerSource handler)
{
    return std::shared_ptr<EditReferenceImageViewController>(
        new EditReferenceImageViewController(std::move(metaData), std::move(handler)));
}

EditReferenceImageViewController::EditReferenceImageViewController(
    std::shared_ptr<PhotoMetadata> metaData, GalleryScroller::HandlerSource handler)
    : m_meta(std::move(metaData))
    , m_handlerSource(std::move(handler))
{
}

void EditReferenceImageViewController::documentPickType()
{
    auto dialog = ui::PopupDialog::create("REFERENCE IMAGE", "");
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto on = [weak](void (EditReferenceImageViewController::*step)()) {
        return [weak, step] {
            if (auto self = std::static_pointer_cast<EditReferenceImageViewController>(weak.lock()))
                ((*self).*step)();
        };
    };
    using Style = ui::PopupButtonStyle;
    double height = ui::PopupDialogButton::standardHeight;
    dialog->addButton(ui::PopupDialogButton::create(
        "iCloud Drive", Style::standard, height, true, on(&EditReferenceImageViewController::openDocumentPicker)));
    dialog->addButton(ui::PopupDialogButton::create("Photo Library", Style::standard, height, true,
        on(&EditReferenceImageViewController::choosePhotoLibraryImages)));
    if (m_meta && m_meta->reference())
        dialog->addButton(ui::PopupDialogButton::create(
            "Remove Existing", Style::standard, height, true, on(&EditReferenceImageViewController::removeReference)));
    dialog->addButton(ui::PopupDialogButton::create(
        "CANCEL", Style::cancel, height, true, on(&EditReferenceImageViewController::cancelImage)));
    m_dialogPending = !present(dialog, true);
}

void EditReferenceImageViewController::openDocumentPicker()
{
    auto self = std::static_pointer_cast<EditReferenceImageViewController>(shared_from_this());
    m_documentPicker
        = DocumentPicker::create(std::weak_ptr<DocumentDelegate>(std::static_pointer_cast<DocumentDelegate>(self)));
}

void EditReferenceImageViewController::addNewImage(const gfx::Image& image, std::optional<loc::Coordinate>)
{
    saveimage(image);
}

void EditReferenceImageViewController::choosePhotoLibraryImages()
{
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    ui::FileChooser::chooseImage("Photo Library", [weak](pf::Result<gfx::Image> chosen) {
        auto self = std::static_pointer_cast<EditReferenceImageViewController>(weak.lock());
        // A cancelled choice or a file that is not a picture leaves the screen as it is.
        if (!self || chosen.isError())
            return;
        self->saveimage(fixOrientation(chosen.value()));
    });
}

void EditReferenceImageViewController::closeOut()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void EditReferenceImageViewController::updateReference()
{
    if (m_meta && m_meta->reference() && m_referenceImage)
        m_referenceImage->setImage(m_meta->theReferenceImage());
}

void EditReferenceImageViewController::saveimage(const gfx::Image& image)
{
    if (!m_meta)
        return;
    if (m_referenceImage)
        m_referenceImage->setImage(image);
    auto name = m_meta->referenceImageName();
    auto gallery = m_handlerSource ? m_handlerSource() : GalleryHandler::fromModel();
    // Written before the reference is named: the gallery page reads the file as soon as this screen closes, and a
    // new reference keeps the old one's name, so nothing would tell the page to read it again once written.
    if (gallery)
        gallery->saveImageToDocumentsDirectoryNow(image, name);
    m_meta->setReference(name);
    (void)m_meta->save(); // discard: a failed save is told to the user by its store
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    delay(closeDelay, [weak] {
        if (auto self = std::static_pointer_cast<EditReferenceImageViewController>(weak.lock()))
            self->closeOut();
    });
}

void EditReferenceImageViewController::removeReference()
{
    if (m_meta)
        m_meta->deleteReference();
    if (m_referenceImage)
        m_referenceImage->setImage(std::nullopt);
    cancelImage();
}

std::shared_ptr<SimpleEditReferenceViewController> SimpleEditReferenceViewController::create(
    std::shared_ptr<PhotoMetadata> metaData, GalleryScroller::HandlerSource handler)
{
    return std::shared_ptr<SimpleEditReferenceViewController>(
        new SimpleEditReferenceViewController(std::move(metaData), std::move(handler)));
}

void SimpleEditReferenceViewController::viewDidLoad()
{
    EditReferenceImageViewController::viewDidLoad();
    documentPickType();
    auto& root = view();
    auto picture = ReferenceImage::create(root->bounds());
    root->addSubview(picture);
    centerInSuperView(*picture);
    setReferenceImage(picture);
    auto tap = ui::TapGestureRecognizer::create();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<SimpleEditReferenceViewController>(weak.lock()))
            self->documentPickType();
    });
    root->addGestureRecognizer(tap);
    updateReference();
}

void SimpleEditReferenceViewController::viewDidAppear(bool animated)
{
    EditReferenceImageViewController::viewDidAppear(animated);
    // The dialog is asked for as the screen loads; a screen not yet in a window shows it once it is on screen.
    if (m_dialogPending)
        documentPickType();
}

}
