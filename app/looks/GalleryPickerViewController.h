#pragma once
// GalleryPickerViewController: "PICK IMAGE", the newest gallery shots as thumbnails, handing a tapped one on.

#include "app/ui/DefaultViewController.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"

#include <functional>
#include <memory>
#include <vector>

namespace orv {

class PhotoMetadata;
class TopMenuBar;

/// The picker's grid: items 10 points apart in rows 10 points apart, scrolling down. Main thread only.
class MainGalleryCollectionViewFlowLayout : public ui::CollectionViewFlowLayout {
public:
    static std::shared_ptr<MainGalleryCollectionViewFlowLayout> create();
    void initialize();
    /// The attributes the item has now, unchanged, so a removed item keeps its place until it goes.
    std::optional<ui::LayoutAttributes> finalLayoutAttributesForDisappearingItem(const ui::IndexPath&) const;

protected:
    MainGalleryCollectionViewFlowLayout() = default;
};

/// The shots are read once, when the screen loads: every shot but the live-settings row, newest first, at most 200.
/// A tap hands the shot to `openItemClosure` in a later turn and leaves the picker open; the caller closes it. The
/// bar's back button has the presenting screen dismiss it without a choice. Main thread only.
class GalleryPickerViewController : public DefaultViewController,
                                    public ui::CollectionViewDataSource,
                                    public ui::CollectionViewDelegate {
public:
    static std::shared_ptr<GalleryPickerViewController> create();

    std::function<void(const std::shared_ptr<PhotoMetadata>&)> openItemClosure;
    const std::vector<std::shared_ptr<PhotoMetadata>>& data() const { return m_data; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return m_collectionView; }

    /// 150 by 150 / 1.78 points.
    static gfx::Size itemSize();
    void updateGallery();
    void loadUpNewThumbs() { updateGallery(); }
    void backWasTouched() override;

    int numberOfItems(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, const ui::IndexPath&) override;
    void didSelectItem(ui::CollectionView&, const ui::IndexPath&) override;

protected:
    GalleryPickerViewController() = default;
    void viewDidLoad() override;

private:
    std::vector<std::shared_ptr<PhotoMetadata>> m_data;
    std::shared_ptr<ui::CollectionView> m_collectionView;
    std::shared_ptr<ui::View> m_holder;
    std::shared_ptr<TopMenuBar> m_topMenu;
};

}
