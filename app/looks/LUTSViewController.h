#pragma once
// LUTSViewController: the look library, where the live picture's look is chosen and looks are made, imported and
// deleted.

#include "app/ui/DefaultViewController.h"

#include "platform/ui/CollectionView.h"

#include <memory>
#include <string>
#include <vector>

namespace orv {

class LutObject;
class SimpleMenuButton;
class StandardButton;
class TopMenuBar;

/// Entry 0 is "NO LOOK APPLIED", entry n the stored look n − 1, newest first, each over a sample picture graded by
/// it. A choice writes the synced `currentFilter` (the look's id, "" for none) and `filterMix` 1 and closes the
/// screen. Delete mode shows each look's delete button and a tap then only marks the cell. Imports must be 512 by
/// 512 lookup images. Main thread only.
class LUTSViewController : public DefaultViewController,
                           public ui::CollectionViewDataSource,
                           public ui::CollectionViewDelegate {
public:
    static std::shared_ptr<LUTSViewController> create();

    const std::shared_ptr<TopMenuBar>& topMenu() const { return m_topMenu; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return m_collectionView; }
    const std::shared_ptr<StandardButton>& newLutButton() const { return m_newLutButton; }
    const std::shared_ptr<StandardButton>& importLutButton() const { return m_importLutButton; }
    const std::shared_ptr<SimpleMenuButton>& deleteButton() const { return m_deleteButton; }
    const std::vector<std::shared_ptr<LutObject>>& allLuts() const { return m_allLuts; }
    bool deleteMode() const { return m_deleteMode; }
    const std::string topTitle;

    void customSetUp();
    /// Stores the starter looks into an empty store, then reads every look, newest first.
    void updateData();
    static gfx::Size itemSize() { return { 150, 85 }; }
    void toggleDeleteMode();
    /// Asks "SURE?" and deletes the look of the entry.
    void deleteLut(int entry);
    void importLuts();
    void openImagePicker();
    using DefaultViewController::openImagePicker;
    /// A picture of exactly 512 by 512 goes on to be named and stored; any other is refused.
    void externalLut(const gfx::Image&);
    void save(const gfx::Image&);
    void exportLUT();
    void showHelp() override;
    /// Makes the look builder that "CREATE LUT" opens.
    static std::shared_ptr<ui::ViewController> makeBuilder();

    int numberOfItems(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, const ui::IndexPath&) override;
    void didSelectItem(ui::CollectionView&, const ui::IndexPath&) override;

protected:
    LUTSViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<LUTSViewController> me();

    std::shared_ptr<TopMenuBar> m_topMenu;
    std::shared_ptr<ui::CollectionView> m_collectionView;
    std::shared_ptr<StandardButton> m_newLutButton;
    std::shared_ptr<StandardButton> m_importLutButton;
    std::vector<std::shared_ptr<LutObject>> m_allLuts;
    bool m_deleteMode { false };
    std::shared_ptr<SimpleMenuButton> m_deleteButton;
};

}
