#pragma once
// OrvaneStreamHelp: four swipeable pages of looping clips that tell what streaming the live picture is good for.

#include "platform/ui/View.h"

#include <array>
#include <memory>
#include <string>

namespace pf {
class Bundle;
}

namespace ui {
class ScrollView;
}

namespace orv {

class AnimatingCloseButtonFromNothing;
class LoopedPlayer;
class PageControl;
class StandardLabel;

/// The clips "1" to "4" side by side in a 1.78:1 area at the top, centred; a header and the page's explanation
/// over them; page dots at the bottom; a close button that fades the help out and removes it (the caller may
/// replace its closure). A horizontal swipe turns one page. Main thread only.
class OrvaneStreamHelp : public ui::View {
public:
    static constexpr int numberPages = 4;
    static const std::array<std::string, numberPages>& explanations();

    /// `resources`: where the clips are looked up; empty: the program's own resources.
    static std::shared_ptr<OrvaneStreamHelp> create(gfx::Rect frame, std::shared_ptr<const pf::Bundle> resources = {});

    const std::shared_ptr<ui::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<PageControl>& pageControl() const { return m_pageControl; }
    const std::shared_ptr<StandardLabel>& headerLabel() const { return m_headerLabel; }
    const std::shared_ptr<StandardLabel>& explanationLabel() const { return m_explanationLabel; }
    const std::shared_ptr<AnimatingCloseButtonFromNothing>& close() const { return m_close; }

    /// The page has settled: the dots and the explanation follow it.
    void scrollViewDidEndDecelerating();
    /// Scrolls to a page (clamped) and settles there.
    void showPage(int page, bool animated = true);

protected:
    explicit OrvaneStreamHelp(gfx::Rect frame);
    void build(std::shared_ptr<const pf::Bundle>);

private:
    std::shared_ptr<ui::ScrollView> m_scrollView;
    std::shared_ptr<PageControl> m_pageControl;
    std::shared_ptr<StandardLabel> m_headerLabel;
    std::shared_ptr<StandardLabel> m_explanationLabel;
    std::shared_ptr<AnimatingCloseButtonFromNothing> m_close;
};

}
