#pragma once
// ChooseModelView: the full-screen panel from which the user picks a stand-in figure by category, or a saved
// character.

#include "app/silhouettes/SavedModels.h"
#include "app/silhouettes/SilhouetteType.h"
#include "platform/graphics/Image.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class ImageView;
}

namespace orv {

class SilhouettesSceneView;
class StandardButton;
class ZoomAndSnapFlowLayout;

/// What the chooser tells the scene it picks for; at most one of them, once.
struct ChoosemodelDelegate {
    std::function<void(int currentModel, ModelType)> loadAndSaveModel;
    std::function<void(const SavedModel&)> loadCharacter;
    /// Both operations sent on to the scene, as long as it lives.
    static ChoosemodelDelegate forScene(std::weak_ptr<SilhouettesSceneView>);
};

/// One thumbnail of the chooser: a picture with a light shadow. `zoomed` is set by the carousel layout while the
/// cell is near the middle. Main thread only.
class CollectionViewCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<CollectionViewCell> create(gfx::Rect frame = {});
    const std::shared_ptr<ui::ImageView>& imageView() const { return m_imageView; }
    bool zoomed { false };

protected:
    explicit CollectionViewCell(gfx::Rect frame);
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> m_imageView;
};

/// The thumbnails of one category, one section, each cell showing the figure's picture. Main thread only.
class CollectionDataSource : public ui::CollectionViewDataSource {
public:
    SilhouetteType type { SilhouetteType::men };
    const std::vector<int>& data() const { return silhouetteItems(type); }
    int numberOfItems(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, const ui::IndexPath&) override;
    /// The picture's name among the resources: "art.scnassets/images/m_05.jpg", "…/v_01.jpg".
    static std::string thumbnailName(int number, SilhouetteType);
};

/// A grid of figure pictures (a collection view) on the left, the category buttons and "LOAD CHARACTER" (hidden while
/// no character was saved when it opened) down the right, a title and a close button at the top. Opens on MEN. A pick
/// tells the delegate and the chooser fades out and removes itself; so does the close button. The pictures are the
/// figures themselves, drawn once per figure and kept. Main thread only.
class ChooseModelView : public ui::View {
public:
    static std::shared_ptr<ChooseModelView> create(gfx::Rect frame);
    /// Opens a chooser over the whole of `host`, as its topmost view, telling `scene` what is picked: how the
    /// viewfinder and the storyboard open it.
    static std::shared_ptr<ChooseModelView> openOver(ui::View& host, std::weak_ptr<SilhouettesSceneView> scene);

    ChoosemodelDelegate delegate;
    SilhouetteType type() const { return m_collectionDataSource->type; }
    /// The figure numbers of the category shown.
    const std::vector<int>& data() const { return m_collectionDataSource->data(); }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return m_collectionView; }
    const std::shared_ptr<CollectionDataSource>& collectionDataSource() const { return m_collectionDataSource; }
    /// The carousel layout the chooser keeps; its grid lays out with a plain flow.
    const std::shared_ptr<ZoomAndSnapFlowLayout>& flowLayout() const { return m_flowLayout; }
    const std::vector<std::shared_ptr<StandardButton>>& categoryButtons() const { return m_categoryButtons; }
    SavedModels& characters() { return m_characters; }
    const std::shared_ptr<StandardButton>& loadCharactersButton() const { return m_loadCharactersButton; }
    /// Opens the list of every saved character over the chooser.
    void loadCharacterSnapShot();

    std::shared_ptr<StandardButton> addButton(const std::string& title);
    /// Shows a category from its first row.
    void select(SilhouetteType);
    /// The thumbnail at `row` of the category shown was tapped.
    void didSelectItem(std::size_t row);
    void loadThis(const SavedModel&);
    void deleteThis(const SavedModel&);
    /// Every thumbnail's size in a grid of that width: a sixth of it less 112 points, 1.333 times as high.
    static gfx::Size thumbnailSize(double gridWidth);
    /// The figure standing in a picture of that size, lit as in the scene.
    static gfx::Image thumbnail(int number, ModelType, gfx::Size);

protected:
    explicit ChooseModelView(gfx::Rect frame);

private:
    struct GridDelegate;
    void build();

    std::shared_ptr<CollectionDataSource> m_collectionDataSource;
    std::shared_ptr<ZoomAndSnapFlowLayout> m_flowLayout;
    std::shared_ptr<GridDelegate> m_gridDelegate;
    SavedModels m_characters;
    std::shared_ptr<ui::CollectionView> m_collectionView;
    std::vector<std::shared_ptr<StandardButton>> m_categoryButtons;
    std::shared_ptr<StandardButton> m_loadCharactersButton;
};

}
