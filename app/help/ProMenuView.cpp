/*
 * Adapts the shared menu to this edition by overriding its choices and its help texts, while
 * building and showing stay with the base class.
 */
#include "app/help/ProMenuView.h"

#include "app/help/OrvaneInstructions.h"

#include <algorithm>

namespace orv {

ProMenuView::ProMenuView(gfx::Rect frame)
    : TesselMenuView(frame)
{
}

std::shared_ptr<ProMenuView> ProMenuView::create(gfx::Rect frame)
{
    std::shared_ptr<ProMenuView> menu(new ProMenuView(frame));
    // Runs after construction because virtual calls made inside the base constructor would not
    // reach the overrides below.
    menu->build();
    return menu;
}

std::vector<TesselMenuChoice> ProMenuView::buttonTypes() const
{
    using C = TesselMenuChoice;
    return { C::cameraSettings, C::iPro, C::bugReport, C::resetAll, C::shareSetup, C::orvaneRemote, C::review,
        C::brisel, C::calibration };
}

// Matched by position: these eight texts follow the first eight choices of buttonTypes(), so
// reorder both lists together, and the highlights with them.
std::vector<std::string> ProMenuView::coachMarkTexts() const
{
    return { "Orvane Settings", "Add and calibrate supplementary lenses",
        "Report any bugs or issues, or make suggestions", "Reset Exposure and overlays",
        "Share camera setup woth other users", "Share your screen or settings live with other Orvane Users",
        "If you get a moment, review us here. It makes all the difference.", "Open Brisel Pro" };
}

void ProMenuView::showHelp()
{
    TesselMenuView::showHelp();
}

std::optional<std::vector<std::vector<std::string>>> ProMenuView::coachMarkHighlights() const
{
    // The empty word leaves the first text without a highlight, as OrvaneInstructions drops empty
    // words; the entry still has to be there to keep the later ones in step.
    return std::vector<std::vector<std::string>> { { "" }, { "supplementary lenses" }, { "bugs" }, { "Reset" },
        { "Share" }, { "Share" }, { "review" }, { "Brisel Pro" } };
}

}
