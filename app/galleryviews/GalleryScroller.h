#pragma once
// GalleryScroller: the camera screen's sideways strip of the current scene's shots, newest at the left.

#include "platform/core/NotificationCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace orv {

class GalleryHandler;
class PhotoMetadata;

/// Reads the gallery only when asked, at creation and at every `updateGallery()`; it does not observe the store, and
/// between two reloads it shows the shots of the last one. A listed shot's thumbnail written after its cell was
/// filled (a new shot's pictures land after the shot is announced) is shown once it is there. Every item is
/// `movieWidth` wide and as high as the strip was when made; later size changes move or stretch neither the list nor
/// its items. A tap hands the shot to the creator's closure from the main queue, after the tap itself has returned; the
/// strip keeps no selection. Main thread only.
class GalleryScroller : public ui::View, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    using OpenItemClosure = std::function<void(const std::shared_ptr<PhotoMetadata>&)>;
    using HandlerSource = std::function<std::shared_ptr<GalleryHandler>()>;

    /// `handler` gives the gallery to list; empty: the shared model's. Without a gallery the strip is empty.
    static std::shared_ptr<GalleryScroller> create(gfx::Rect frame, OpenItemClosure, HandlerSource handler = {});

    const std::vector<std::shared_ptr<PhotoMetadata>>& data() const { return m_data; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return m_collectionView; }
    double movieWidth() const { return m_movieWidth; }
    const OpenItemClosure& openItemClosure() const { return m_openItemClosure; }

    /// `movieWidth` by the strip's current height.
    gfx::Size itemSize() const;
    /// Lists the current scene's shots afresh (which also become the handler's listing) and redisplays every item.
    void updateGallery();
    /// The same as `updateGallery()`; the name the viewfinder calls after its refreshes.
    void loadUpNewThumbs() { updateGallery(); }

    int numberOfItems(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, const ui::IndexPath&) override;
    void didSelectItem(ui::CollectionView&, const ui::IndexPath&) override;

protected:
    GalleryScroller(gfx::Rect frame, OpenItemClosure, HandlerSource);

private:
    void build();
    std::shared_ptr<GalleryHandler> handler() const;

    std::vector<std::shared_ptr<PhotoMetadata>> m_data;
    std::shared_ptr<ui::CollectionView> m_collectionView;
    double m_movieWidth { 120 };
    OpenItemClosure m_openItemClosure;
    HandlerSource m_handlerSource;
    pf::ObserverToken m_thumbnailSaved;
    bool m_refillPending { false };
};

}
