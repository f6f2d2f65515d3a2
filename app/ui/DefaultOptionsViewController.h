#pragma once
// DefaultOptionsViewController: the base of the option screens, a title bar over a scroller of panels.

#include "app/ui/DefaultViewController.h"
#include "app/ui/OptionsProtocol.h"

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class ScrollView;
}

namespace orv {

class StandardLabel;
class TopMenuBar;

/// A title bar at the top and a grey vertical scroller under it on which a subclass stacks its panels in `setUp()`.
/// The bar's back arrow runs the base screen's back action. Main thread only.
class DefaultOptionsViewController : public DefaultViewController {
public:
    /// A panel of controls with a thin two-tone line along its bottom edge, which follows the bottom edge.
    class BackSegment : public ui::View {
    public:
        static std::shared_ptr<BackSegment> create(gfx::Rect frame);
        const std::shared_ptr<ui::View>& lightOverlay() const { return m_lightOverlay; }
        const std::shared_ptr<ui::View>& darkOverlay() const { return m_darkOverlay; }

    protected:
        explicit BackSegment(gfx::Rect frame);
        void layoutSubviews() override;

    private:
        std::shared_ptr<ui::View> m_lightOverlay;
        std::shared_ptr<ui::View> m_darkOverlay;
    };

    static std::shared_ptr<DefaultOptionsViewController> create();

    const std::shared_ptr<TopMenuBar>& topMenu() const { return m_topMenu; }
    const std::shared_ptr<ui::ScrollView>& scroller() const { return m_scroller; }
    /// Panels a subclass records; the base neither adds to it nor reads it.
    std::vector<std::shared_ptr<ui::View>> backs;
    std::weak_ptr<OptionsProtocol> delegate;

    /// The bar's title; subclasses may give their own.
    virtual std::string topTitle() const { return "CAMERA SETTINGS"; }
    /// A panel added to the scroller (not recorded in `backs`).
    std::shared_ptr<BackSegment> backSegment(gfx::Rect frame);
    /// A left-aligned caption in capitals, up to two lines, not yet in any view.
    std::shared_ptr<StandardLabel> addLabel(
        gfx::Rect frame, const std::string& title, gfx::Color color = gfx::Color::white());
    void addTopBar();

protected:
    DefaultOptionsViewController() = default;
    void viewDidLoad() override;
    /// Builds the subclass's content on the scroller; nothing here.
    virtual void setUp() { }

private:
    std::shared_ptr<TopMenuBar> m_topMenu;
    std::shared_ptr<ui::ScrollView> m_scroller;
};

}
