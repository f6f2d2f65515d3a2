#pragma once
// PageControl: a row of dots, one per page, the current one in the tint colour.

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <memory>

namespace orv {

/// Seven-point dots nine points apart, centred in the view; shows what it is told and takes no touches.
/// Main thread only.
class PageControl : public ui::View {
public:
    static std::shared_ptr<PageControl> create(gfx::Rect frame);

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int);
    /// Clamped to the pages there are.
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int);
    const gfx::Color& currentPageIndicatorTintColor() const { return m_currentTint; }
    void setCurrentPageIndicatorTintColor(gfx::Color);
    const gfx::Color& pageIndicatorTintColor() const { return m_tint; }
    void setPageIndicatorTintColor(gfx::Color);

protected:
    explicit PageControl(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    int m_numberOfPages { 0 };
    int m_currentPage { 0 };
    gfx::Color m_currentTint { gfx::Color::white() };
    gfx::Color m_tint { gfx::Color::gray() };
};

}
