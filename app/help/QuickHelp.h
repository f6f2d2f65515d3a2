#pragma once
// QuickHelp: the one-off hint that dims a screen but for one control and explains it in a blue box.

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace orv {

/// Over the whole frame: the dimming with one rounded hole over the cut-out, and in the middle a 400-point wide
/// box with a bold title and the explanation below it, as tall as the text needs. Fades in when made; any tap on
/// it, in the hole too, fades it out and removes it. Tells its creator nothing; showing it once is the creator's
/// business. Main thread only.
class QuickHelp : public ui::View {
public:
    /// `cutOut` is in the hint's own coordinates.
    static std::shared_ptr<QuickHelp> create(
        gfx::Rect frame, const std::string& title, const std::string& explanation, gfx::Rect cutOut);

    /// The gallery hint over the view, the cut-out on the gallery button, once per user: while the synced setting
    /// `homeGalleryShown` is off it adds the hint, turns the setting on and returns true; afterwards it returns false
    /// and shows nothing.
    static bool showSavingToGalleryOnce(const std::shared_ptr<ui::View>& over, gfx::Rect galleryButton);

    /// The blue box.
    const std::shared_ptr<ui::View>& box() const { return m_box; }

protected:
    explicit QuickHelp(gfx::Rect frame);

private:
    std::shared_ptr<ui::View> m_box;
};

}
