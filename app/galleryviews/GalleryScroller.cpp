// The gallery strip: listing the current scene, filling its thumbnail cells and handing a tapped shot on.

#include "app/galleryviews/GalleryScroller.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ThumbnailCache.h"
#include "app/galleryviews/GalleryCollectionCell.h"
#include "app/galleryviews/GalleryScrollerCollectionViewFlowLayout.h"
#include "app/shell/FileOperations.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/core/Assert.h"
#include "platform/core/DispatchQueue.h"

#include <algorithm>
#include <string>

namespace orv {

std::shared_ptr<GalleryScroller> GalleryScroller::create(
    gfx::Rect frame, OpenItemClosure closure, HandlerSource handler)
{
    auto strip = std::shared_ptr<GalleryScroller>(new GalleryScroller(frame, std::move(closure), std::move(handler)));
    strip->build();
    return strip;
}

GalleryScroller::GalleryScroller(gfx::Rect frame, OpenItemClosure closure, HandlerSource handler)
    : ui::View(frame)
    , m_openItemClosure(std::move(closure))
    , m_handlerSource(std::move(handler))
{
}

void GalleryScroller::build()
{
    auto layout = GalleryScrollerCollectionViewFlowLayout::create();
    gfx::Size size = itemSize();
    layout->itemSize = size;
    m_collectionView = ui::CollectionView::create(bounds(), layout);
    auto self = std::static_pointer_cast<GalleryScroller>(shared_from_this());
    m_collectionView->dataSource = std::static_pointer_cast<ui::CollectionViewDataSource>(self);
    m_collectionView->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.2));
    m_collectionView->delegate = std::static_pointer_cast<ui::CollectionViewDelegate>(self);
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    // Cells are made at the item size, which their set-up lays their overlays out by.
    m_collectionView->registerCell(GalleryCollectionCell::reuseIdentifier, [size] {
        return GalleryCollectionCell::create({ 0, 0, size.width, size.height });
    });
    addSubview(m_collectionView);
    updateGallery();
    // A shot's pictures are written after it is announced, so its cell may have been filled before its thumbnail
    // was there; the cells are filled again once it is. The listing itself is not read again.
    std::weak_ptr<GalleryScroller> weak = self;
    m_thumbnailSaved = pf::NotificationCenter::defaultCenter().addObserver(
        thumbnailSavedNotification, [weak](const pf::Notification& note) {
            auto strip = weak.lock();
            auto name = std::static_pointer_cast<std::string>(note.object);
            if (!strip || !name || strip->m_refillPending)
                return;
            bool listed = std::any_of(strip->m_data.begin(), strip->m_data.end(),
                [&](const auto& shot) { return shot->thumbName() == *name; });
            if (!listed)
                return;
            // Thumbnails written in a burst (a batch save) bring one refill.
            strip->m_refillPending = true;
            pf::DispatchQueue::main().async([weak] {
                if (auto later = weak.lock()) {
                    later->m_refillPending = false;
                    later->m_collectionView->reloadData();
                }
            });
        });
}

std::shared_ptr<GalleryHandler> GalleryScroller::handler() const
{
    return m_handlerSource ? m_handlerSource() : GalleryHandler::fromModel();
}

gfx::Size GalleryScroller::itemSize() const
{
    return { m_movieWidth, bounds().height() };
}

void GalleryScroller::updateGallery()
{
    ORV_ASSERT_MAIN_THREAD();
    auto gallery = handler();
    // Without a current scene the handler lists nothing, so the strip shows only its background.
    m_data = gallery ? gallery->mostRecentPictures() : std::vector<std::shared_ptr<PhotoMetadata>> {};
    m_collectionView->reloadData();
}

int GalleryScroller::numberOfItems(ui::CollectionView&, int)
{
    return int(m_data.size());
}

std::shared_ptr<ui::CollectionViewCell> GalleryScroller::cellForItem(ui::CollectionView&, const ui::IndexPath& path)
{
    auto cell = std::static_pointer_cast<GalleryCollectionCell>(
        m_collectionView->dequeueReusableCell(GalleryCollectionCell::reuseIdentifier, path));
    if (!cell || path.item < 0 || std::size_t(path.item) >= m_data.size())
        return cell;
    const auto& shot = m_data[std::size_t(path.item)];
    bool movie = shot->recordMovies();
    cell->durationLabel()->setHidden(!movie);
    std::string length;
    if (movie) {
        if (auto gallery = handler())
            length = gallery->duration(shot);
        else
            length = shot->duration();
    }
    cell->durationLabel()->setText(length);
    cell->notesIcon()->setHidden(shot->isDefaultTitle());
    cell->lensLabel()->setText(shot->lensMM());
    // The thumbnail is read off the main thread and kept; one that does not load leaves the cell's picture as it
    // was. A cell reused for another shot by the time it arrives is left alone.
    cell->setIndex(path.item);
    auto file = shell::fullPathForItem(shot->thumbName());
    if (auto thumb = ThumbnailCache::shared().cached(file)) {
        cell->updateWithImage(*thumb);
    } else {
        std::weak_ptr<GalleryCollectionCell> weakCell = cell;
        std::weak_ptr<GalleryScroller> weakStrip = std::static_pointer_cast<GalleryScroller>(shared_from_this());
        std::weak_ptr<PhotoMetadata> weakShot = shot;
        int item = path.item;
        ThumbnailCache::shared().load(file, [weakCell, weakStrip, weakShot, item](std::optional<gfx::Image> thumb) {
            auto shown = weakCell.lock();
            auto strip = weakStrip.lock();
            auto wanted = weakShot.lock();
            if (!thumb || !shown || !strip || !wanted || shown->index() != item
                || std::size_t(item) >= strip->m_data.size() || strip->m_data[std::size_t(item)] != wanted)
                return;
            shown->updateWithImage(*thumb);
        });
    }
    return cell;
}

void GalleryScroller::didSelectItem(ui::CollectionView&, const ui::IndexPath& path)
{
    if (path.item < 0 || std::size_t(path.item) >= m_data.size())
        return;
    auto shot = m_data[std::size_t(path.item)];
    mainThread([closure = m_openItemClosure, shot] {
        if (closure)
            closure(shot);
    });
}

}
