#pragma once
// OverlaysViewController: the list of saved frame-line set-ups, switched on and off, deleted or opened for editing.

#include "app/ui/DefaultViewController.h"

#include "platform/ui/CollectionView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv {

class FramelineMarkings;
class StandardLabel;
class TopMenuBar;

/// "ADD OR EDIT FRAMELINES": one row per stored set-up with its title, "EDIT" and a check switch. A switched-on
/// set-up is drawn over the viewfinder's picture (any number at once); the only channel to the viewfinder is each
/// record's `currentMarkings` flag, saved the moment it changes. The list reloads on every appearance. Main thread
/// only.
class OverlaysViewController : public DefaultViewController,
                               public ui::CollectionViewDataSource,
                               public ui::CollectionViewDelegate {
public:
    /// Makes the frame-line editor for a set-up, or for a new one when given none; the editor's library installs
    /// it. Without it "ADD" and "EDIT" open nothing.
    using EditorMaker = std::function<std::shared_ptr<ui::ViewController>(std::shared_ptr<FramelineMarkings>)>;
    static void setEditorMaker(EditorMaker);

    static std::shared_ptr<OverlaysViewController> create();

    const std::shared_ptr<TopMenuBar>& topMenu() const { return m_topMenu; }
    const std::shared_ptr<ui::CollectionView>& table() const { return m_table; }
    const std::vector<std::shared_ptr<FramelineMarkings>>& data() const { return m_data; }
    const std::string entity = "FramelineMarkings";

    virtual void addTopBar();
    virtual void setUp();
    /// A plain band added to the view with the two separator lines along its bottom.
    virtual std::shared_ptr<ui::View> backSegment(gfx::Rect frame);
    /// A left-aligned caption in capitals, 15 points, letter-spaced; not added anywhere.
    virtual std::shared_ptr<StandardLabel> addLabel(gfx::Rect frame, const std::string& title);
    /// Toggles the row's set-up and saves it.
    virtual void makeSelected(const ui::IndexPath&);
    /// Switches every set-up off, saving each, and reloads.
    virtual void deselectAll();
    virtual std::shared_ptr<FramelineMarkings> itemForRow(int row) const;
    /// Every stored set-up, unsorted, and the list redrawn.
    virtual void updateData();
    /// Asks "SURE?"; "DELETE" removes exactly the switched-on set-ups in one save.
    virtual void deleteSelected();
    /// Pushes the editor for the set-up (a new one when none).
    void openEditor(std::shared_ptr<FramelineMarkings>);

    int numberOfItems(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, const ui::IndexPath&) override;
    void didSelectItem(ui::CollectionView&, const ui::IndexPath&) override;

    // The band's controls, for the screen's owner and tests.
    const std::shared_ptr<ui::View>& band() const { return m_band; }
    const std::shared_ptr<ui::View>& deleteButton() const { return m_deleteButton; }
    const std::shared_ptr<ui::View>& addButton() const { return m_addButton; }
    const std::shared_ptr<ui::View>& deselectAllButton() const { return m_deselectAllButton; }

protected:
    OverlaysViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    template <class T> std::shared_ptr<T> me()
    {
        return std::static_pointer_cast<OverlaysViewController>(shared_from_this());
    }

    std::shared_ptr<TopMenuBar> m_topMenu;
    std::shared_ptr<ui::CollectionView> m_table;
    std::vector<std::shared_ptr<FramelineMarkings>> m_data;
    std::shared_ptr<ui::View> m_band;
    std::shared_ptr<ui::View> m_deleteButton;
    std::shared_ptr<ui::View> m_addButton;
    std::shared_ptr<ui::View> m_deselectAllButton;
};

}
