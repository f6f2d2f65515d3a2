#pragma once
// FullScreenDownloader: a dimmed overlay with one square per item being fetched, lit as the progress reaches it.

#include "platform/ui/View.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace orv {

/// The creator adds it over its screen and sets `progress` as items arrive; Cancel fades it out and tells the
/// creator at once. Main thread only, but `setProgress` may be called from any thread.
class FullScreenDownloader : public ui::View {
public:
    /// Squares of 10 points with 3-point gaps, in rows of √n (rounded up) columns, at least 50 points wide.
    class GridView : public ui::View {
    public:
        static std::shared_ptr<GridView> create(gfx::Rect frame, int number);
        const std::vector<std::shared_ptr<ui::View>>& gridViews() const { return m_gridViews; }

    protected:
        explicit GridView(gfx::Rect frame)
            : View(frame)
        {
        }

    private:
        std::vector<std::shared_ptr<ui::View>> m_gridViews;
    };

    static std::shared_ptr<FullScreenDownloader> create(
        gfx::Rect frame, int numberItems, std::function<void()> cancelClosure);

    const std::shared_ptr<GridView>& loader() const { return m_loader; }
    int progress() const { return m_progress.load(); }
    /// Lights the square of that index in the accent colour, later on the main queue; lit squares stay lit. An index
    /// outside the grid lights nothing.
    void setProgress(int);

    /// A circle inscribed in a square of that side at the origin.
    static gfx::BezierPath hexagonPath(double width);

protected:
    explicit FullScreenDownloader(gfx::Rect frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<GridView> m_loader;
    std::atomic<int> m_progress { 0 };
};

}
