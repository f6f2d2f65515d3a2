#pragma once
// BriselPopUp, RoundBriselLogo and RoundDravonLogo: the pop-up that explains the missing sun-position app, and the
// round logos of the maker's two other apps.

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace pf {
class Timer;
}

namespace orv {

class AppIcon;

/// The sun mark in white on the app's colour, turning a degree every twentieth of a second for as long as the
/// logo lives. Square: whoever shows it makes it round. Main thread only.
class RoundBriselLogo : public ui::View {
public:
    static std::shared_ptr<RoundBriselLogo> create(gfx::Rect frame);
    const std::shared_ptr<AppIcon>& briselSun() const { return m_briselSun; }
    void startAnimation();
    /// Turns the mark one degree further.
    void animateRings();

protected:
    explicit RoundBriselLogo(gfx::Rect frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<AppIcon> m_briselSun;
    std::shared_ptr<pf::Timer> m_timer;
};

/// The maker's other app's logo in white on its colour; still.
class RoundDravonLogo : public ui::View {
public:
    static std::shared_ptr<RoundDravonLogo> create(gfx::Rect frame);
    const std::shared_ptr<AppIcon>& dravonLogo() const { return m_dravonLogo; }

protected:
    explicit RoundDravonLogo(gfx::Rect frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<AppIcon> m_dravonLogo;
};

/// Covers a screen: says the sun-position app is missing, what it would do, and offers its store page ("FIND OUT
/// MORE", left out while the store page is not set). Closes itself with its close button; "FIND OUT MORE" leaves
/// it open.
class BriselPopUp : public ui::View {
public:
    static std::shared_ptr<BriselPopUp> create(gfx::Rect frame);
    /// The store page's address from the settings ORVANE_SUN_APP_STORE_HOST and ORVANE_SUN_APP_STORE_ID; empty
    /// when either is unset.
    static std::string storePageAddress();

protected:
    explicit BriselPopUp(gfx::Rect frame)
        : View(frame)
    {
    }
};

}
