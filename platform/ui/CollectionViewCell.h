#pragma once
// CollectionViewCell: one reusable item view of a collection view, with a content view under its own subviews.

#include "platform/ui/View.h"

#include <string>

namespace ui {

/// Subviews added to `contentView()` scroll and style with the cell; subviews added to the cell itself lie above
/// the content view. A reused cell keeps whatever state it had; `prepareForReuse()` is the place to reset it.
/// Main thread only.
class CollectionViewCell : public View {
public:
    static std::shared_ptr<CollectionViewCell> create(gfx::Rect frame = {});

    const std::shared_ptr<View>& contentView();
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected) { m_selected = selected; }
    virtual void prepareForReuse() { }

protected:
    explicit CollectionViewCell(gfx::Rect frame);
    void layoutSubviews() override;

private:
    friend class CollectionView;
    std::shared_ptr<View> m_contentView;
    std::string m_reuseIdentifier;
    bool m_selected { false };
};

}
