/*
 * Shows the stored looks in a grid behind one fixed entry, applies the one tapped, and starts
 * making, importing, exporting and deleting looks. The list in m_allLuts drives everything: item n
 * of the grid is look n - 1, and whatever changes the list has to reload the grid after it. The
 * list is read from the store when the screen appears and again after a deletion or an import. The
 * delete button is made on loading, while the create and import buttons follow a moment later,
 * once the bar's help button has its place. Callbacks that run later hold the screen weakly and do
 * nothing to it once it is gone.
 */
#include "app/looks/LUTSViewController.h"

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewWithTextInput.h"
#include "app/cameradata/BuiltInLooks.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/LutObject.h"
#include "app/capture/LookUpGroup.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/FailureNotices.h"
#include "app/foundation/ImageHelpers.h"
#include "app/help/HelpItem.h"
#include "app/help/HelpOverlay.h"
#include "app/help/HelpSection.h"
#include "app/looks/CustomLUTSViewController.h"
#include "app/looks/FilterCollectionViewCell.h"
#include "app/looks/ImportLUTDialogue.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "platform/core/Bundle.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/PopupDialogButton.h"

namespace orv {

namespace {

// Registering and dequeuing must use the same identifier, so both take it from here.
constexpr const char* cellIdentifier = "Cell";

// The picture every look's thumbnail grades.
std::optional<gfx::Image> samplePicture()
{
    // The picture is read and scaled once, on first use. A failed read is kept as well, and the
    // looks then have no thumbnails for the rest of the run.
    static const std::optional<gfx::Image> picture = []() -> std::optional<gfx::Image> {
        auto read = gfx::Image::readFile(pf::Bundle::main()->pathForResource("images/chimp.jpg"));
        if (read.isError())
            return std::nullopt;
        // Thumbnails are 150 points wide: grade a small copy, not the full picture.
        return imageWithWidth(read.value(), 300);
    }();
    return picture;
}

const gfx::Color& systemRed()
{
    static const gfx::Color red = gfx::Color::rgba(1, 0.231, 0.188, 1);
    return red;
}

}

std::shared_ptr<LUTSViewController> LUTSViewController::create()
{
    return std::shared_ptr<LUTSViewController>(new LUTSViewController);
}

std::shared_ptr<LUTSViewController> LUTSViewController::me()
{
    // Works only while a shared_ptr owns the screen, which create() sees to; it must not be called
    // from the constructor.
    return std::static_pointer_cast<LUTSViewController>(shared_from_this());
}

std::shared_ptr<ui::ViewController> LUTSViewController::makeBuilder()
{
    return CustomLUTSViewController::create();
}

void LUTSViewController::viewDidLoad()
{
    DefaultViewController::viewDidLoad();
    m_topMenu = TopMenuBar::create(topTitle);
    view()->addSubview(m_topMenu);
    m_topMenu->delegate = std::static_pointer_cast<TopBarProtocol>(me());
    everythingHolder()->setBackgroundColor(gfx::Color::clear());
    double barHeight = orv::height(*m_topMenu);

    std::weak_ptr<LUTSViewController> weak = me();
    m_deleteButton = SimpleMenuButton::create(gfx::Rect(0, 0, 30, 30), SimpleButtonType::deleteButton, [weak] {
        if (auto screen = weak.lock())
            screen->toggleDeleteMode();
    });
    m_topMenu->addSubview(m_deleteButton);
    setX(*m_deleteButton, rightX(*m_topMenu->button()) + 20);
    m_deleteButton->setColorToUse(warningRed());
    setCenterY(*m_deleteButton, barHeight / 2);

    auto layout = ui::CollectionViewFlowLayout::create();
    layout->itemSize = itemSize();
    layout->minimumInteritemSpacing = 10;
    layout->sectionInset = { 0, isIpad() ? 50.0 : 10.0, 0, 0 };
    // The grid starts 47 points down and is 57 shorter than the useful height, so it ends 10
    // points above the bottom.
    m_collectionView
        = ui::CollectionView::create(gfx::Rect(0, 47, deviceUsefulWidth(), deviceUsefulHeight() - 57), layout);
    m_collectionView->setBackgroundColor(gfx::Color::clear());
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    m_collectionView->dataSource = std::static_pointer_cast<ui::CollectionViewDataSource>(me());
    m_collectionView->delegate = std::static_pointer_cast<ui::CollectionViewDelegate>(me());
    m_collectionView->registerCell(cellIdentifier, [] {
        auto size = itemSize();
        return FilterCollectionViewCell::create(gfx::Rect(0, 0, size.width, size.height));
    });
    everythingHolder()->addSubview(m_collectionView);
    m_topMenu->addHelpButton();
    // Until this has run, m_newLutButton and m_importLutButton are null, which showHelp() allows
    // for.
    delay(0.1, [weak] {
        if (auto screen = weak.lock())
            screen->customSetUp();
    });
}

void LUTSViewController::viewWillAppear(bool animated)
{
    DefaultViewController::viewWillAppear(animated);
    // Reading again on each appearance brings in a look stored while another screen, such as the
    // builder, was on top. The list is replaced before the reload so that the grid counts the new
    // one.
    updateData();
    if (m_collectionView)
        m_collectionView->reloadData();
}

void LUTSViewController::customSetUp()
{
    // The help button is placed by constraints: read its place after the bar's layout.
    m_topMenu->layoutIfNeeded();
    double barHeight = orv::height(*m_topMenu);
    // The two buttons are placed from right to left, starting at the help button. With its left
    // edge at 700, CREATE LUT spans 510 to 680 and IMPORT LUT 330 to 500. Without a help button, a
    // point 20 from the bar's right end stands in.
    double helpLeft = m_topMenu->helpButton() ? x(*m_topMenu->helpButton()) : orv::width(*m_topMenu) - 20;
    std::weak_ptr<LUTSViewController> weak = me();

    m_newLutButton = StandardButton::create(
        gfx::Rect(0, 0, 170, 30), "CREATE LUT", appColor(), StandardButton::StandArdButtonType::outlined);
    makeRounded(*m_newLutButton);
    m_topMenu->addSubview(m_newLutButton);
    setRightX(*m_newLutButton, helpLeft - 20);
    setCenterY(*m_newLutButton, barHeight / 2);
    m_newLutButton->setDidTouchUpInside([weak] {
        auto screen = weak.lock();
        auto navigation = screen ? screen->navigationController() : nullptr;
        // Without a navigation controller the tap does nothing.
        if (navigation)
            navigation->pushViewController(makeBuilder(), true);
    });

    m_importLutButton = StandardButton::create(
        gfx::Rect(0, 0, 170, 30), "IMPORT LUT", appColor(), StandardButton::StandArdButtonType::outlined);
    makeRounded(*m_importLutButton);
    m_topMenu->addSubview(m_importLutButton);
    setRightX(*m_importLutButton, x(*m_newLutButton) - 10);
    setCenterY(*m_importLutButton, barHeight / 2);
    m_importLutButton->setDidTouchUpInside([weak] {
        if (auto screen = weak.lock())
            screen->importLuts();
    });
}

void LUTSViewController::updateData()
{
    auto service = CameraServiceAndUpdate::create();
    // The starter looks have to be stored before the fetch, or the first visit would show an empty
    // library. The fetch replaces the whole list, so entry numbers worked out earlier may no
    // longer fit, and each caller reloads the grid next.
    service->loadInitialLuts();
    m_allLuts = service->fetchAllLuts();
}

int LUTSViewController::numberOfItems(ui::CollectionView&, int)
{
    // One more than the looks, for the entry without a look; an empty store still gives one item.
    return int(m_allLuts.size()) + 1;
}

std::shared_ptr<ui::CollectionViewCell> LUTSViewController::cellForItem(
    ui::CollectionView& collection, const ui::IndexPath& indexPath)
{
    auto cell
        = std::static_pointer_cast<FilterCollectionViewCell>(collection.dequeueReusableCell(cellIdentifier, indexPath));
    auto sample = samplePicture();
    // Cells are reused, so the title colour, the delete button and the thumbnail are all set back
    // here before the entry's own values go in.
    cell->label()->setTextColor(appColor());
    cell->deleteButton()->setHidden(!m_deleteMode);
    cell->thumb()->setImage(gfx::Image {});
    if (indexPath.item == 0) {
        // The first entry is no stored look, so it shows no delete button even in delete mode.
        cell->deleteButton()->setHidden(true);
        if (sample)
            cell->thumb()->setImage(*sample);
        cell->setTitle("NO LOOK APPLIED");
        return cell;
    }
    // Item 1 is look 0. An item beyond the list makes at() throw instead of reading past the end.
    const auto& look = m_allLuts.at(size_t(indexPath.item - 1));
    if (m_deleteMode) {
        std::weak_ptr<LUTSViewController> weak = me();
        // The button holds the look itself, weakly, and not its index. If the look no longer
        // exists when the button is tapped, nothing happens.
        std::weak_ptr<LutObject> shown = look;
        cell->deleteButton()->setDidTouchUpInside([weak, shown] {
            auto screen = weak.lock();
            auto lut = shown.lock();
            if (!screen || !lut)
                return;
            // The entry is looked up when the button is tapped: earlier deletions move the looks.
            for (size_t i = 0; i < screen->m_allLuts.size(); ++i)
                if (screen->m_allLuts[i] == lut)
                    screen->deleteLut(int(i) + 1);
        });
    }
    cell->setTitle(look->name());
    // A look without a stored picture keeps an empty thumbnail and a title in the app's colour.
    // With one, the title turns white even when the grading gives no image.
    if (auto image = look->savedImage()) {
        auto group = LookUpGroup::create(*image);
        auto graded = group && sample ? group->imageByFiltering(*sample) : std::nullopt;
        if (graded)
            cell->thumb()->setImage(*graded);
        cell->label()->setTextColor(gfx::Color::white());
    }
    return cell;
}

void LUTSViewController::didSelectItem(ui::CollectionView& collection, const ui::IndexPath& indexPath)
{
    if (auto cell = std::dynamic_pointer_cast<FilterCollectionViewCell>(collection.cellForItem(indexPath)))
        cell->label()->setTextColor(gfx::Color::white());
    if (m_deleteMode)
        return;
    // With 3 looks, items 0 to 3 are valid; item 3 is the last look, at index 2.
    if (indexPath.item < 0 || indexPath.item > int(m_allLuts.size()))
        return;
    // The id is copied now, so the delayed step does not depend on the list staying as it is.
    std::string id = indexPath.item == 0 ? std::string() : m_allLuts[size_t(indexPath.item - 1)]->id();
    std::weak_ptr<LUTSViewController> weak = me();
    delay(0.1, [weak, id] {
        // The choice is stored even if the screen has gone by then; only the closing needs the
        // screen.
        shell::GlobalSettingsiCloud::useLook(id);
        if (auto screen = weak.lock())
            screen->backWasTouched();
    });
}

void LUTSViewController::toggleDeleteMode()
{
    m_deleteMode = !m_deleteMode;
    m_deleteButton->setColorToUse(m_deleteMode ? systemRed() : warningRed());
    // cellForItem() reads the mode, so the delete buttons appear or vanish only once the cells are
    // made again.
    m_collectionView->reloadData();
}

void LUTSViewController::deleteLut(int entry)
{
    std::weak_ptr<LUTSViewController> weak = me();
    auto alert
        = AlertView::create("SURE?", { "DELETE", "CANCEL" }, "Are you sure you want to delete this?", [weak, entry] {
              auto screen = weak.lock();
              // The range is tested when the alert answers, not when it is shown, because the list
              // can change while the alert is open.
              if (!screen || entry < 1 || entry > int(screen->m_allLuts.size()))
                  return;
              // This copy keeps the look alive after it leaves the list, since it is still needed
              // to delete its stored item.
              auto look = screen->m_allLuts[size_t(entry - 1)];
              screen->m_allLuts.erase(screen->m_allLuts.begin() + (entry - 1));
              // The grid drops the entry at once, without waiting for the store.
              screen->m_collectionView->reloadData();
              (void)look->deleteThisItem(); // discard: a failed save is told to the user by its store
              std::weak_ptr<LUTSViewController> again = screen;
              // The second reading makes the list match the store again. A look whose deletion did
              // not take effect would come back here.
              delay(0.4, [again] {
                  if (auto later = again.lock()) {
                      later->updateData();
                      later->m_collectionView->reloadData();
                  }
              });
          });
    view()->addSubview(alert);
}

void LUTSViewController::importLuts()
{
    ui::PopupDialogOptions options;
    options.buttonAlignment = ui::PopupButtonAlignment::horizontal;
    options.tapOutsideDismisses = true;
    options.panDismisses = false;
    // The explanation is laid out for its own width; the dialog takes that width where the window has room.
    options.preferredWidth = ImportLUTDialogue::contentWidth;
    auto dialog = ui::PopupDialog::create(ImportLUTDialogue::create(), options);
    std::weak_ptr<LUTSViewController> weak = me();
    dialog->addButtons({
        ui::PopupDialogButton::create("EXPORT", ui::PopupButtonStyle::standard, 60, true,
            [weak] {
                if (auto screen = weak.lock())
                    screen->exportLUT();
            }),
        ui::PopupDialogButton::create("IMPORT", ui::PopupButtonStyle::standard, 60, true,
            [weak] {
                auto screen = weak.lock();
                if (!screen)
                    return;
                // The spinner runs from here until externalLut() stops it, when a picture has been
                // handed over.
                screen->addSpinner();
                std::weak_ptr<LUTSViewController> again = screen;
                delay(0.1, [again] {
                    if (auto later = again.lock())
                        later->openImagePicker();
                });
            }),
    });
    present(dialog, true);
}

void LUTSViewController::openImagePicker()
{
    std::weak_ptr<LUTSViewController> weak = me();
    // The qualified name picks the base class's picker, which takes a callback; the overload
    // without arguments only supplies that callback.
    DefaultViewController::openImagePicker([weak](const gfx::Image& image) {
        if (auto screen = weak.lock())
            screen->externalLut(image);
    });
}

void LUTSViewController::externalLut(const gfx::Image& image)
{
    // Stopped before the size is looked at, so a refused picture ends the spinner too.
    stopSpinner();
    auto size = image.size();
    if (size.width == 512 && size.height == 512) {
        save(image);
        return;
    }
    view()->addSubview(AlertView::create("INVALID IMAGE", { "OK" }, "Looks like this image is not a valid LUT image"));
}

void LUTSViewController::save(const gfx::Image& image)
{
    std::weak_ptr<LUTSViewController> weak = me();
    auto alert = AlertViewWithTextInput::create(
        "FILTER NAME", { "SAVE FILTER", "CANCEL" }, [weak, image](const std::string& name) {
            // An empty name gives false before anything is stored. Every other name gives true,
            // even when storing fails, because that failure is told to the user separately.
            if (name.empty())
                return false;
            if (!CameraServiceAndUpdate::create()->newLUT(image, name))
                tellFailure(FailureKind::fileNotWritten, "the look's picture could not be stored");
            // The list is read again a moment later, whether or not the look was stored, so the
            // grid shows what the store really holds.
            delay(0.1, [weak] {
                if (auto screen = weak.lock()) {
                    screen->updateData();
                    screen->m_collectionView->reloadData();
                }
            });
            return true;
        });
    view()->addSubview(alert);
}

void LUTSViewController::exportLUT()
{
    // Without a mail account only a notice appears and no composer is made.
    if (!ui::MailComposer::canSendMail()) {
        view()->addSubview(AlertView::create("You don't seem to have mail set up", { "OK" }, ""));
        return;
    }
    auto mail = ui::MailComposer::create();
    mail->setSubject("LUT image from Orvane");
    mail->setMessageBody("Process this image in whatever color correction software you like and then save to photo "
                         "library of device. Keep image as PNG thoughout process.",
        true);
    // If the picture cannot be encoded as PNG, the mail still opens, without an attachment.
    if (auto png = identityLookupImage().pngData(); !png.isError())
        mail->addAttachmentData(png.value(), "image/png", "OrvaneLUT");
    // This class does not list the mail delegate among its own bases; it comes through
    // DefaultViewController.
    mail->setMailComposeDelegate(std::static_pointer_cast<ui::MailComposerDelegate>(me()));
    present(mail, true);
}

void LUTSViewController::showHelp()
{
    auto overlay = HelpOverlay::create(everythingHolder()->frame());
    view()->addSubview(overlay);
    std::vector<HelpItem> items;
    items.emplace_back("Delete LUTS", m_deleteButton);
    // Help may be opened before customSetUp() has made these buttons, so each is listed only if it
    // exists.
    if (m_importLutButton)
        items.emplace_back("import Lut graded image from outside", m_importLutButton);
    if (m_newLutButton)
        items.emplace_back("Create new LUT from scratch", m_newLutButton);
    overlay->setHelpSections(std::vector<HelpSection> { HelpSection(HelpSection::HelpOrientation::top, items) });
}

}
