#pragma once
// ScrollingHelp: the help panel that pages sideways through round pictures with a short text beside each.

#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gfx {
class Image;
}
namespace pf {
class Timer;
}
namespace ui {
class ScrollView;
}

namespace orv {

class PageControl;
class StandardButton;

/// Covers its frame and fades in. The silhouette kind explains the stand-ins over six pages with dots and a close
/// button; the top-tip kind shows one tip for 6 seconds (a tap ends it sooner) with a "Stop Showing" button that
/// turns the tips off in the device's settings. A swipe moves one page; the pages never move on their own.
/// Main thread only.
class ScrollingHelp : public ui::View {
public:
    enum class HelpType { silhouette, randomIntro };

    static std::shared_ptr<ScrollingHelp> create(gfx::Rect frame, HelpType);

    /// The pages' texts.
    static std::vector<std::string> titles(HelpType);
    /// The pages' pictures from the program's resources; a picture that is missing is none.
    static std::vector<std::optional<gfx::Image>> images(HelpType);
    /// The top tip: the first of the built-in list, which depends on the edition.
    static std::string randomQuote();
    /// The whole built-in list of tips, in order.
    static std::vector<std::string> tips();
    static std::vector<std::optional<gfx::Image>> silhouetteImages();
    static std::vector<std::optional<gfx::Image>> randomIntroImages();

    HelpType type() const { return m_type; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return m_scrollView; }
    /// Null with fewer than two pages: then no dots are shown.
    const std::shared_ptr<PageControl>& pageControl() const { return m_pageControl; }
    const std::shared_ptr<pf::Timer>& timer() const { return m_timer; }
    /// The close button (silhouette kind) or the "Stop Showing" button (top tip).
    const std::shared_ptr<StandardButton>& button() const { return m_button; }

    /// The page the scroll view came to rest on becomes the current dot.
    void scrollViewDidEndDecelerating(ui::ScrollView&);

protected:
    ScrollingHelp(gfx::Rect frame, HelpType);

private:
    void build();
    void scrolled(ui::ScrollView&);
    void close();

    HelpType m_type;
    std::shared_ptr<ui::ScrollView> m_scrollView;
    std::shared_ptr<PageControl> m_pageControl;
    std::shared_ptr<pf::Timer> m_timer;
    std::shared_ptr<StandardButton> m_button;
    bool m_wasMoving { false };
    bool m_closing { false };
};

}
