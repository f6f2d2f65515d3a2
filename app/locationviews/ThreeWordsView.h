#pragma once
// ThreeWordsView: a white capsule with the three-word service's logo on the left and an address on the right.

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class Label;
}

namespace orv {

class W3wLogo;

/// Shows the sample address "horse.cover.geranium" until the caller sets the label's text; the text shrinks to
/// fit. Main thread only.
class ThreeWordsView : public ui::View {
public:
    static std::shared_ptr<ThreeWordsView> create(gfx::Rect frame);

    const std::shared_ptr<ui::Label>& threeWordsLabel() const { return m_threeWordsLabel; }
    const std::shared_ptr<W3wLogo>& logo() const { return m_logo; }

protected:
    explicit ThreeWordsView(gfx::Rect frame);

private:
    void build();

    std::shared_ptr<W3wLogo> m_logo;
    std::shared_ptr<ui::Label> m_threeWordsLabel;
};

}
