#pragma once
// PageControl: a row of dots telling which of a few pages shows.

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

namespace orv {

/// Draws `numberOfPages` dots centred in its bounds, the current one in `currentPageIndicatorTintColor`. The
/// current page stays within 0 and the last page. Takes no touches. Main thread only.
class PageControl : public ui::View {
public:
    static std::shared_ptr<PageControl> create(gfx::Rect frame);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int);
    int currentPage() const { return m_current; }
    void setCurrentPage(int);
    gfx::Color currentPageIndicatorTintColor() const { return m_currentColor; }
    void setCurrentPageIndicatorTintColor(gfx::Color);
    gfx::Color pageIndicatorTintColor() const { return m_color; }
    void setPageIndicatorTintColor(gfx::Color);

    /// The dot of a page, in the control's own space.
    gfx::Rect dotRect(int page) const;

protected:
    explicit PageControl(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    int m_pages { 0 };
    int m_current { 0 };
    gfx::Color m_currentColor { gfx::Color::white() };
    gfx::Color m_color { gfx::Color::white().withAlpha(0.3) };
};

}
