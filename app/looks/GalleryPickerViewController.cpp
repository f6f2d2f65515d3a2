/*
 * Shows the gallery's recent pictures in a grid and passes the chosen shot to openItemClosure.
 * viewDidLoad() builds the holder, the grid and the menu bar, then updateGallery() fills m_data
 * and reloads. The grid's count, cells and taps are all answered from m_data, so the list and the
 * grid have to change together. Choosing a shot does not close the screen here; only the back
 * button asks the presenter to dismiss it.
 */
#include "app/looks/GalleryPickerViewController.h"

#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GalleryCollectionCell.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"

namespace orv {

namespace {

constexpr const char* cellIdentifier = "Cell";

}

std::shared_ptr<MainGalleryCollectionViewFlowLayout> MainGalleryCollectionViewFlowLayout::create()
{
    auto layout = std::shared_ptr<MainGalleryCollectionViewFlowLayout>(new MainGalleryCollectionViewFlowLayout);
    layout->initialize();
    return layout;
}

void MainGalleryCollectionViewFlowLayout::initialize()
{
    minimumInteritemSpacing = 10;
    minimumLineSpacing = 10;
    scrollDirection = ui::ScrollDirection::vertical;
}

// Gives a removed item its ordinary place in the grid as its final state, so the layout itself
// adds no movement or fade.
std::optional<ui::LayoutAttributes> MainGalleryCollectionViewFlowLayout::finalLayoutAttributesForDisappearingItem(
    const ui::IndexPath& indexPath) const
{
    return attributesForItem(indexPath);
}

std::shared_ptr<GalleryPickerViewController> GalleryPickerViewController::create()
{
    return std::shared_ptr<GalleryPickerViewController>(new GalleryPickerViewController);
}

// 150 by about 84.3 points. The layout and the cell factory both take their size from here, so a
// change reaches the two together.
gfx::Size GalleryPickerViewController::itemSize()
{
    return { 150, 150 / 1.78 };
}

void GalleryPickerViewController::viewDidLoad()
{
    // This screen builds its own content holder rather than the base screen's.
    auto& root = view();
    root->setBackgroundColor(universalGreyBack());
    // The longer screen side is used as the width, so the screen is laid out as landscape whatever
    // the current orientation: 812 by 375, for example.
    root->setFrame(gfx::Rect(0, 0, longestLengthOfScreen(), shortestLengthOfScreen()));
    m_holder = ui::View::create(root->bounds());
    m_holder->setBackgroundColor(universalGreyBack());
    m_holder->setClipsToBounds(true);
    root->addSubview(m_holder);
    // Moves the holder 40 points in and so takes the grid along; the menu bar is a child of the
    // root and keeps its own position.
    if (isIphoneX())
        m_holder->setFrame(gfx::Rect(40, 0, deviceUsefulWidth(), deviceUsefulHeight()));

    m_topMenu = TopMenuBar::create("PICK IMAGE");
    m_topMenu->delegate = std::static_pointer_cast<GalleryPickerViewController>(shared_from_this());

    auto layout = MainGalleryCollectionViewFlowLayout::create();
    layout->itemSize = itemSize();
    m_collectionView = ui::CollectionView::create(mainContentFrameWithTopMenu(), layout);
    // shared_from_this() needs an owning shared_ptr to exist already, so this wiring could not be
    // done in the constructor.
    auto self = std::static_pointer_cast<GalleryPickerViewController>(shared_from_this());
    m_collectionView->dataSource = std::static_pointer_cast<ui::CollectionViewDataSource>(self);
    m_collectionView->delegate = std::static_pointer_cast<ui::CollectionViewDelegate>(self);
    m_collectionView->setBackgroundColor(universalGreyBack());
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    m_collectionView->setShowsVerticalScrollIndicator(false);
    m_collectionView->registerCell(cellIdentifier, [] {
        auto size = itemSize();
        return GalleryCollectionCell::create(gfx::Rect(0, 0, size.width, size.height));
    });
    m_holder->addSubview(m_collectionView);
    // Runs once m_collectionView is set; before that, updateGallery() would fill the list but skip
    // the reload.
    updateGallery();
    root->addSubview(m_topMenu);
}

// Without a gallery the list becomes empty and the grid shows no items. The list is replaced
// before the reload, because the reload asks numberOfItems() and cellForItem() for the new
// contents.
void GalleryPickerViewController::updateGallery()
{
    auto gallery = GalleryHandler::fromModel();
    m_data = gallery ? gallery->allRecentPictures() : std::vector<std::shared_ptr<PhotoMetadata>> {};
    if (m_collectionView)
        m_collectionView->reloadData();
}

void GalleryPickerViewController::backWasTouched()
{
    if (auto presenting = presentingViewController())
        presenting->dismiss(true);
}

int GalleryPickerViewController::numberOfItems(ui::CollectionView&, int)
{
    return int(m_data.size());
}

std::shared_ptr<ui::CollectionViewCell> GalleryPickerViewController::cellForItem(
    ui::CollectionView& collection, const ui::IndexPath& indexPath)
{
    auto cell
        = std::static_pointer_cast<GalleryCollectionCell>(collection.dequeueReusableCell(cellIdentifier, indexPath));
    // at() throws on an index outside the list instead of reading past its end.
    const auto& shot = m_data.at(size_t(indexPath.item));
    if (auto thumb = shot->imageThumb())
        cell->updateWithImage(*thumb);
    // Cells are reused, so the label is shown or hidden explicitly for each shot; otherwise a
    // still could inherit a visible duration from a movie.
    cell->durationLabel()->setHidden(!shot->recordMovies());
    cell->durationLabel()->setText(shot->duration());
    cell->lensLabel()->setText(shot->lensMM());
    return cell;
}

void GalleryPickerViewController::didSelectItem(ui::CollectionView&, const ui::IndexPath& indexPath)
{
    // An index that no longer fits the list is ignored.
    if (indexPath.item < 0 || indexPath.item >= int(m_data.size()))
        return;
    auto shot = m_data[size_t(indexPath.item)];
    std::weak_ptr<GalleryPickerViewController> weak
        = std::static_pointer_cast<GalleryPickerViewController>(shared_from_this());
    // The block holds the shot itself rather than its index, so replacing m_data before it runs
    // cannot change which picture is handed over. If the screen is gone or no closure is set by
    // then, the tap has no effect.
    mainThread([weak, shot] {
        auto self = weak.lock();
        if (self && self->openItemClosure)
            self->openItemClosure(shot);
    });
}

}
