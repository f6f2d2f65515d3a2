#pragma once
// RevealingUIImage: a picture and the same picture graded by a look, split by a divider that can be dragged.

#include "platform/graphics/Image.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/ImageView.h"

#include <memory>
#include <optional>
#include <string>

namespace orv {

/// The ungraded picture ("BEFORE") shows left of the divider, the graded one ("AFTER") right of it. The divider
/// moves only sideways, from edge to edge, and keeps its place across picture and look changes. Main thread only.
class RevealingUIImage : public ui::View {
public:
    /// The split line: a ring with the two-way arrows in the middle and a line above and below it, 40 points wide.
    class Divider : public ui::View {
    public:
        static std::shared_ptr<Divider> create(gfx::Rect frame);
        double pathWidth { 2 };

    protected:
        explicit Divider(gfx::Rect frame);
        void build();
    };

    static std::shared_ptr<RevealingUIImage> create(gfx::Rect frame);

    const std::shared_ptr<ui::ImageView>& topImage() const { return m_topImage; }
    const std::shared_ptr<ui::ImageView>& bottomImage() const { return m_bottomImage; }
    const std::shared_ptr<Divider>& divider() const { return m_divider; }
    const std::optional<gfx::Image>& revealedImage() const { return m_revealedImage; }
    /// Shows the picture ungraded on both sides until the next `updateImage`.
    void setRevealedImage(std::optional<gfx::Image>);

    /// Grades the picture through the lookup image and shows it right of the divider; a look that cannot be
    /// rendered, or no picture, leaves the graded side as it was.
    void updateImage(const gfx::Image& lookupImage);
    /// Limits the graded side to the area right of the divider's centre.
    void updateMask();
    /// A caption strip along the bottom of the image view.
    void addLabel(const std::shared_ptr<ui::ImageView>& view, gfx::TextAlignment alignment, const std::string& title);

protected:
    explicit RevealingUIImage(gfx::Rect frame);
    void build();

private:
    std::shared_ptr<ui::ImageView> m_topImage;
    std::shared_ptr<ui::ImageView> m_bottomImage;
    std::shared_ptr<Divider> m_divider;
    std::optional<gfx::Image> m_revealedImage;
    double m_dragStart { 0 };
};

}
