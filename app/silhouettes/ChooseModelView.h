#pragma once
// ChooseModelView: the full-screen panel from which the user picks a stand-in figure by category, or a saved
// character.

#include "app/silhouettes/SavedModels.h"
#include "app/silhouettes/SilhouetteType.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace orv {

class StandardButton;

/// What the chooser tells the scene it picks for; at most one of them, once.
struct ChoosemodelDelegate {
    std::function<void(int currentModel, ModelType)> loadAndSaveModel;
    std::function<void(const SavedModel&)> loadCharacter;
};

/// A grid of figure pictures on the left, the category buttons and "LOAD CHARACTER" (hidden while no character
/// was saved when it opened) down the right, a title and a close button at the top. Opens on MEN. A pick tells the
/// delegate and the chooser fades out and removes itself; so does the close button. The pictures are the figures
/// themselves, drawn once per figure and kept. Main thread only.
class ChooseModelView : public ui::View {
public:
    static std::shared_ptr<ChooseModelView> create(gfx::Rect frame);

    ChoosemodelDelegate delegate;
    SilhouetteType type() const { return m_type; }
    /// The figure numbers of the category shown.
    const std::vector<int>& data() const { return silhouetteItems(m_type); }
    const std::shared_ptr<ui::ScrollView>& collectionView() const { return m_collectionView; }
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
    void build();
    void reloadData();

    SilhouetteType m_type { SilhouetteType::men };
    SavedModels m_characters;
    std::shared_ptr<ui::ScrollView> m_collectionView;
    std::vector<std::shared_ptr<StandardButton>> m_categoryButtons;
    std::shared_ptr<StandardButton> m_loadCharactersButton;
};

}
