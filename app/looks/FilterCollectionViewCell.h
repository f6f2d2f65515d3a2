#pragma once
// FilterCollectionViewCell: one look of the look library, a graded sample picture over its name.

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"

#include <memory>
#include <string>

namespace orv {

class SimpleMenuButton;
class StandardLabel;

/// The thumbnail fills the top (half as high as the cell is wide), the name sits under it, and a round delete
/// button, hidden unless the library is in delete mode, lies in the top right corner. Main thread only.
class FilterCollectionViewCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<FilterCollectionViewCell> create(gfx::Rect frame);

    const std::shared_ptr<ui::ImageView>& thumb() const { return m_thumb; }
    const std::shared_ptr<StandardLabel>& label() const { return m_label; }
    const std::shared_ptr<SimpleMenuButton>& deleteButton() const { return m_deleteButton; }
    /// Shows the look's name in the cell's letter spacing, which a plain new text would lose.
    void setTitle(const std::string&);

protected:
    explicit FilterCollectionViewCell(gfx::Rect frame);
    void build();

private:
    std::shared_ptr<ui::ImageView> m_thumb;
    std::shared_ptr<StandardLabel> m_label;
    std::shared_ptr<SimpleMenuButton> m_deleteButton;
};

}
