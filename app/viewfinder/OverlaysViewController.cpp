/*
 * Shows the stored frameline markings as a table whose rows can be switched on or off, edited,
 * added to and deleted. The rows come from m_data, which updateData fills from the camera service
 * before reloading the table; it runs at set-up, at each appearance and after a bulk change. A
 * toggle finds its record by row number, changes its flag and saves it without a reload. The
 * editor is built by a function handed in through setEditorMaker, so this screen does not depend
 * on the editor's class; until one is set, asking for the editor only logs a line.
 */
#include "app/viewfinder/OverlaysViewController.h"

#include "app/foundation/LaunchHooks.h"

#include "app/alerts/AlertView.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/foundation/StringHelpers.h"
#include "app/ui/EditAndSelectFrameCell.h"
#include "app/ui/SpringyCollectionViewFlowLayout.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "platform/core/Console.h"
#include "platform/store/Context.h"
#include "platform/ui/NavigationController.h"

namespace orv {

namespace {

constexpr const char* cellIdentifier = "Cell";
constexpr double topBarHeightHere = 37;
constexpr double bandHeight = 60;

// The maker lives inside the function, so it is constructed on first use and can be set or read
// even while other files' globals are still being initialised.
OverlaysViewController::EditorMaker& editorMaker()
{
    static OverlaysViewController::EditorMaker maker;
    return maker;
}

}

void OverlaysViewController::setEditorMaker(EditorMaker maker)
{
    editorMaker() = std::move(maker);
}

namespace {
// The constant exists for its initialiser, which registers the hook at program start. The hook
// looks at the maker when it is run, so one set after registration still counts.
[[maybe_unused]] const bool frameLineEditorHook
    = registerLaunchHook("OverlaysViewController: frame-line editor", [] { return bool(editorMaker()); });
}

std::shared_ptr<OverlaysViewController> OverlaysViewController::create()
{
    return std::shared_ptr<OverlaysViewController>(new OverlaysViewController());
}

void OverlaysViewController::viewDidLoad()
{
    DefaultViewController::viewDidLoad();
    view()->setBackgroundColor(universalGreyBack());
    setUp();
    addTopBar();
}

void OverlaysViewController::viewWillAppear(bool animated)
{
    DefaultViewController::viewWillAppear(animated);
    // Reloading at each appearance picks up what was changed in the editor once it is closed and
    // this screen returns.
    updateData();
}

void OverlaysViewController::addTopBar()
{
    m_topMenu = TopMenuBar::create("ADD OR EDIT FRAMELINES");
    view()->addSubview(m_topMenu);
    m_topMenu->delegate = me<TopBarProtocol>();
}

// Adds the band to the screen itself and returns it for its contents. Two one-point lines close it
// at the bottom: in a band 60 high, dark at 58 and light at 59.
std::shared_ptr<ui::View> OverlaysViewController::backSegment(gfx::Rect frame)
{
    auto band = ui::View::create(frame);
    view()->addSubview(band);
    double w = frame.width();
    double h = frame.height();
    auto dark = ui::View::create(gfx::Rect(0, h - 2, w, 1));
    dark->setBackgroundColor(gfx::Color::black().withAlpha(0.5));
    auto light = ui::View::create(gfx::Rect(0, h - 1, w, 1));
    light->setBackgroundColor(gfx::Color::white().withAlpha(0.05));
    band->addSubview(dark);
    band->addSubview(light);
    return band;
}

// The label is returned without being placed; the caller has to add it to a view.
std::shared_ptr<StandardLabel> OverlaysViewController::addLabel(gfx::Rect frame, const std::string& title)
{
    auto label = StandardLabel::create(frame, 15, gfx::TextAlignment::left, uppercased(title));
    setKerning(*label, 2);
    return label;
}

void OverlaysViewController::setUp()
{
    double screenWidth = longestLengthOfScreen();
    bool notch = isIphoneX();
    std::weak_ptr<OverlaysViewController> weak = me<OverlaysViewController>();
    // Wraps a method as a button callback through a weak reference. The screen holds these
    // buttons, so a strong one would keep both alive for good.
    auto onSelf = [weak](void (OverlaysViewController::*action)()) {
        return [weak, action] {
            if (auto screen = weak.lock())
                (screen.get()->*action)();
        };
    };

    m_band = backSegment(gfx::Rect(0, topBarHeightHere, orv::width(*view()), bandHeight));
    auto hint = StandardLabel::create(gfx::Rect(notch ? 60 : 20, 0, 400, 20), 13, gfx::TextAlignment::left,
        "Multiple Framelines can be selected at once.");
    m_band->addSubview(hint);
    setCenterY(*hint, bandHeight / 2);

    auto remove = SimpleMenuButton::create(
        gfx::Rect(0, 0, 30, 30), SimpleButtonType::deleteButton, onSelf(&OverlaysViewController::deleteSelected));
    remove->setColorToUse(warningRed());
    m_band->addSubview(remove);
    // The buttons are placed from right to left, each measured from the one before, so their order
    // here matters. With a notch, delete ends 40 points from the edge and starts at 70, ADD spans
    // 90 to 150, and DESELECT ALL ends at 160.
    setRightX(*remove, screenWidth - (notch ? 40 : 20));
    setCenterY(*remove, bandHeight / 2);
    m_deleteButton = remove;

    auto add = StandardButton::create(gfx::Rect(0, 0, 60, 40), "ADD", appColor());
    makeRounded(*add);
    add->setDidTouchUpInside([weak] {
        if (auto screen = weak.lock())
            screen->openEditor(nullptr);
    });
    m_band->addSubview(add);
    setRightX(*add, x(*remove) - 20);
    setCenterY(*add, bandHeight / 2);
    m_addButton = add;

    auto none = StandardButton::create(gfx::Rect(0, 0, 120, 40), "DESELECT ALL", appColor());
    makeRounded(*none);
    none->setDidTouchUpInside(onSelf(&OverlaysViewController::deselectAll));
    m_band->addSubview(none);
    setRightX(*none, x(*add) - 10);
    setCenterY(*none, bandHeight / 2);
    m_deselectAllButton = none;

    view()->setBackgroundColor(universalGreyBack());
    everythingHolder()->setBackgroundColor(universalGreyBack());

    // 37 for the top bar plus 60 for the band puts the table at 97, and the same amount comes off
    // its height.
    double top = topBarHeightHere + bandHeight;
    m_table = ui::CollectionView::create(
        gfx::Rect(0, top, screenWidth, deviceUsefulHeight() - top), SpringyCollectionViewFlowLayout::create());
    m_table->setBackgroundColor(gfx::Color::black().withAlpha(0.2));
    m_table->dataSource = me<ui::CollectionViewDataSource>();
    m_table->delegate = me<ui::CollectionViewDelegate>();
    // Rows are built for their size, which the layout keeps: the table's width, 46 points high.
    m_table->registerCell(cellIdentifier, [screenWidth] {
        return EditAndSelectFrameCell::create(gfx::Rect(0, 0, screenWidth, SpringyCollectionViewFlowLayout::rowHeight));
    });
    view()->addSubview(m_table);
    // Last, because the reload needs the data source and the registered cell to be in place.
    updateData();
}

int OverlaysViewController::numberOfItems(ui::CollectionView&, int)
{
    return int(m_data.size());
}

std::shared_ptr<ui::CollectionViewCell> OverlaysViewController::cellForItem(
    ui::CollectionView& collection, const ui::IndexPath& indexPath)
{
    // Cells are reused from other rows, so the texts, the switch and both button actions are set
    // again each time.
    auto cell
        = std::static_pointer_cast<EditAndSelectFrameCell>(collection.dequeueReusableCell(cellIdentifier, indexPath));
    auto markings = itemForRow(indexPath.item);
    cell->row = indexPath.item;
    cell->headerLabel()->setText(markings->fulltTitle());
    hilightWords(*cell->headerLabel(), { "Aspect Ratio:", "Image Scaling:" }, gfx::Color::white());
    cell->setSwitch(markings->currentMarkings());
    std::weak_ptr<OverlaysViewController> weak = me<OverlaysViewController>();
    // Held weakly so that a cell waiting for reuse does not keep a deleted record alive; its edit
    // button then does nothing.
    std::weak_ptr<FramelineMarkings> record = markings;
    cell->editButton()->setDidTouchUpInside([weak, record] {
        auto screen = weak.lock();
        auto markings = record.lock();
        if (screen && markings)
            screen->openEditor(markings);
    });
    cell->switchButton()->setDidTouchUpInside([weak, indexPath] {
        if (auto screen = weak.lock())
            screen->makeSelected(indexPath);
    });
    return cell;
}

void OverlaysViewController::didSelectItem(ui::CollectionView&, const ui::IndexPath& indexPath)
{
    makeSelected(indexPath);
}

// Toggles one row, whether the row or its switch was touched. The index is checked because a
// callback keeps the one it was made with, while the list may have become shorter.
void OverlaysViewController::makeSelected(const ui::IndexPath& indexPath)
{
    if (indexPath.item < 0 || indexPath.item >= int(m_data.size()))
        return;
    auto cell = std::dynamic_pointer_cast<EditAndSelectFrameCell>(m_table->cellForItem(indexPath));
    auto markings = itemForRow(indexPath.item);
    // A row out of view has no cell: the record's own flag decides then.
    bool on = cell ? !cell->cellSelected() : !markings->currentMarkings();
    if (cell)
        cell->setCellSelected(on);
    markings->setCurrentMarkings(on);
    (void)save(*markings); // discard: a failed save is told to the user by its store
}

// Each record is switched off and saved on its own. The reload afterwards redraws the switches,
// which are not touched here.
void OverlaysViewController::deselectAll()
{
    for (const auto& markings : m_data) {
        markings->setCurrentMarkings(false);
        (void)save(*markings); // discard: a failed save is told to the user by its store
    }
    updateData();
}

std::shared_ptr<FramelineMarkings> OverlaysViewController::itemForRow(int row) const
{
    // The checked access throws for a row outside the list. A negative row turns into a huge
    // size_t and throws as well.
    return m_data.at(size_t(row));
}

void OverlaysViewController::updateData()
{
    m_data = CameraServiceAndUpdate::create()->returnAllFramelineMarkings();
    // The table is missing until setUp has made it; the records are fetched all the same.
    if (m_table)
        m_table->reloadData();
}

void OverlaysViewController::deleteSelected()
{
    std::weak_ptr<OverlaysViewController> weak = me<OverlaysViewController>();
    auto alert = AlertView::create("SURE?", { "DELETE", "CANCEL" }, "Are you sure you want to delete these?", [weak] {
        auto screen = weak.lock();
        if (!screen)
            return;
        auto service = CameraServiceAndUpdate::create();
        // The flags are read when the alert answers, not when it opens. The deletions are gathered
        // in one context and stored by a single save after the loop.
        for (const auto& markings : screen->m_data)
            if (markings->currentMarkings())
                service->context()->deleteObject(markings);
        (void)service->saveContext(*service->context()); // discard: a failed save is told to the user by its store
        // m_data still holds the deleted records until this refill, so it has to follow the save.
        screen->updateData();
    });
    view()->addSubview(alert);
}

// A null record comes from the ADD button, a real one from a row's edit button; the maker gets
// either. If it returns no editor, nothing is pushed.
void OverlaysViewController::openEditor(std::shared_ptr<FramelineMarkings> markings)
{
    auto& maker = editorMaker();
    auto navigation = navigationController();
    if (!maker || !navigation) {
        pf::console("The frame-line editor is not available here.");
        return;
    }
    if (auto editor = maker(std::move(markings)))
        navigation->pushViewController(editor, true);
}

}
