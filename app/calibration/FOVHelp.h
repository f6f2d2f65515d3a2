#pragma once
// FOVHelp and AddLensHelp: the paged help laid over a measurement screen before it measures.

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class ScrollView;
}

namespace orv {

class AnimatingCloseButtonFromNothing;
class PageControl;

/// On the left a plan of the set-up seen from above (the device, its view, the picture on the wall) whose markers
/// follow the page, on the right the page texts turned one by one with a swipe, page dots below them and a close
/// button at the top right. The close button runs `completionHandler` and then fades the help out and removes it.
/// Main thread only.
class FOVHelp : public ui::View {
public:
    /// The field-of-view measurement's five pages.
    static std::shared_ptr<FOVHelp> create(gfx::Rect frame);

    std::function<void()> completionHandler = [] {};

    const std::vector<std::string>& explanation() const { return m_explanation; }
    const std::shared_ptr<ui::View>& sceneView() const { return m_sceneView; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<PageControl>& pageControl() const { return m_pageControl; }
    const std::shared_ptr<AnimatingCloseButtonFromNothing>& closeButton() const { return m_closeButton; }

    /// Scrolls to the page (clamped) and settles there.
    void showPage(int page, bool animated = true);
    /// The scroll has come to rest: the dots and the plan follow the page it rests on.
    void scrollViewDidEndDecelerating();

    /// What the plan marks.
    enum class Marker { none, lines, distance, width, adapter };
    Marker marker() const { return m_marker; }

protected:
    explicit FOVHelp(gfx::Rect frame);
    template <class T> static std::shared_ptr<T> make(gfx::Rect frame)
    {
        std::shared_ptr<T> help(new T(frame));
        help->setUp();
        return help;
    }
    /// Builds the whole overlay; the texts come from `addHelpNotes()`.
    void setUp();
    virtual void addHelpNotes();
    /// The marker a page shows.
    virtual Marker markerForPage(int page) const;
    std::vector<std::string> m_explanation;

private:
    std::shared_ptr<ui::View> m_sceneView;
    std::shared_ptr<ui::ScrollView> m_scrollView;
    std::shared_ptr<PageControl> m_pageControl;
    std::shared_ptr<AnimatingCloseButtonFromNothing> m_closeButton;
    Marker m_marker { Marker::none };
};

/// The supplementary-lens measurement's six pages.
class AddLensHelp final : public FOVHelp {
public:
    static std::shared_ptr<AddLensHelp> create(gfx::Rect frame);

protected:
    using FOVHelp::FOVHelp;
    void addHelpNotes() override;
    Marker markerForPage(int page) const override;
    friend class FOVHelp;
};

}
