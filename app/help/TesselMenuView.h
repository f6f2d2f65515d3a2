#pragma once
// TesselMenuView: the main menu over the viewfinder, a grid of round entries that hands the touched one on.

#include "app/help/MainMenuProtocol.h"
#include "app/help/MenuChoices.h"

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class ScrollView;
}

namespace orv {

class MainMenuButton;
class OrvaneInstructions;
class OrvaneTesselLogo;
class SimpleMenuButton;

/// Fills its frame on the panel grey: the offered entries of `buttonTypes()` in two columns on small phones and three
/// elsewhere, in a vertical scroller, popping up one after the other, and a close button at the top right. A touched
/// entry stays while the others fall away, and 0.4 s later the delegate hears of it once and the menu fades out
/// and removes itself; the close button removes it without a word to the delegate. Holds the delegate weakly.
/// Main thread only.
class TesselMenuView : public ui::View {
public:
    /// The base menu's entries.
    static std::shared_ptr<TesselMenuView> create(gfx::Rect frame);

    /// Where the sun-position entry goes when the app is installed: the app's link for the current place and
    /// today, "briselPro://?location=…". The program sets it at launch; empty, the entry opens nothing.
    static void setCurrentLocationLink(std::function<std::string()>);
    /// The maker's page about the sun-position app on the maker's site (a setting); empty while that is unset.
    static std::string sunAppWebPage();

    std::weak_ptr<MainMenuProtocol> delegate;

    const std::shared_ptr<OrvaneInstructions>& orvaneInstructions() const { return m_orvaneInstructions; }
    const std::vector<std::shared_ptr<ui::View>>& helpViews() const { return m_helpViews; }
    const std::shared_ptr<OrvaneTesselLogo>& topLogo() const { return m_topLogo; }
    const std::vector<std::shared_ptr<MainMenuButton>>& buttons() const { return m_buttons; }
    const std::shared_ptr<ui::ScrollView>& scroller() const { return m_scroller; }
    /// Made but not shown: nothing on screen starts the tour.
    const std::shared_ptr<SimpleMenuButton>& helpButton() const { return m_helpButton; }
    const std::shared_ptr<ui::View>& closeButton() const { return m_closeButton; }
    /// The synced movie-mode setting.
    bool recordMovies() const;

    /// Starts the coach-mark tour over the entries, replacing an earlier one.
    virtual void showHelp();
    /// Opens the sun-position app at the current place, or the maker's page about it.
    virtual void jumpToBrisel();
    /// The entries in display order.
    virtual std::vector<TesselMenuChoice> buttonTypes() const;
    /// Whether the entry has somewhere to go on this machine: the review page and the sun-position app's page need
    /// their addresses set, help and feedback a help topic that is offered. Every other entry is always offered.
    static bool offers(TesselMenuChoice);
    /// The entries of `buttonTypes()` that are offered, in display order: the menu's grid, closed up.
    std::vector<TesselMenuChoice> offeredButtonTypes() const;
    virtual void addMenuItems();
    /// The action of every entry button.
    virtual void menuItemTouched(TesselMenuChoice);

protected:
    explicit TesselMenuView(gfx::Rect frame);
    /// Builds the menu with the entries of the class that was made.
    void build();
    /// The tour's texts, one per entry.
    virtual std::vector<std::string> coachMarkTexts() const;
    /// The words to highlight in each text; none here.
    virtual std::optional<std::vector<std::vector<std::string>>> coachMarkHighlights() const { return std::nullopt; }
    std::shared_ptr<OrvaneInstructions> m_orvaneInstructions;

private:
    std::vector<std::shared_ptr<ui::View>> m_helpViews;
    std::shared_ptr<OrvaneTesselLogo> m_topLogo;
    std::vector<std::shared_ptr<MainMenuButton>> m_buttons;
    std::shared_ptr<ui::ScrollView> m_scroller;
    std::shared_ptr<SimpleMenuButton> m_helpButton;
    std::shared_ptr<ui::View> m_closeButton;
    bool m_touched { false };
};

}
