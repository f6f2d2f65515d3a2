#pragma once
// BasicHelpBullet: one page of the paged help overlay, a white title over a black body in one or two columns.

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace orv {

class MainHelpOverlay;
class StandardLabel;

/// Subclasses give the texts and colours by overriding the read-only properties, add their own content in
/// `postSetUp()`, and pick a layout with `centerText()`, `splitText()` or `twoColumns()`. Pages take no touches, so
/// touches reach the views behind them, and do not clip: a resized page is as tall as its body, which reaches below
/// it by the title's height and 10. The page refers to its overlay without owning it. Main thread only.
class BasicHelpBullet : public ui::View {
public:
    /// A page with its title and body, its colours handed to the overlay.
    static std::shared_ptr<BasicHelpBullet> create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>&);
    /// A bare page without labels.
    static std::shared_ptr<BasicHelpBullet> create(gfx::Rect frame);

    std::shared_ptr<MainHelpOverlay> mainHelp() const { return m_mainHelp.lock(); }
    const std::shared_ptr<StandardLabel>& topHeader() const { return m_topHeader; }
    const std::shared_ptr<StandardLabel>& rightHeader() const { return m_rightHeader; }
    const std::shared_ptr<StandardLabel>& mainLabel() const { return m_mainLabel; }
    const std::shared_ptr<StandardLabel>& rightLabel() const { return m_rightLabel; }

    virtual std::string title() const { return ""; }
    virtual std::string mainText() const { return ""; }
    virtual gfx::Color mainColorBackGround() const;
    virtual gfx::Color secondColorBackGround() const;
    /// True: the page becomes as tall as its body text.
    virtual bool shouldResize() const { return true; }
    virtual double titleFontSize() const;
    virtual double mainLabelSize() const;
    virtual double mainLabelHeight() const;

    /// A white left-aligned title label in the help face across the page's top, added to the page.
    virtual std::shared_ptr<StandardLabel> topWhiteLabel();
    /// A black left-aligned body label in the help face, wrapped at the width and fitted to its text, added.
    virtual std::shared_ptr<StandardLabel> maintextlabel(double width, const std::string& text);
    /// Title and body centred, the body across the page.
    virtual void centerText();
    /// Two centred columns, the second hanging from the right margin.
    virtual void splitText(const std::string& text);
    /// Two left-aligned columns, each under its own title.
    virtual void twoColumns(const std::string& header, const std::string& text);
    /// Runs at the end of construction; nothing in the base.
    virtual void postSetUp() { }
    /// Never called by the base.
    virtual void animateIntoPosition() { }

protected:
    explicit BasicHelpBullet(gfx::Rect frame);
    /// The labels, the resize and the colours, then `postSetUp()`; subclass factories run it after construction.
    void setUp(const std::shared_ptr<MainHelpOverlay>&);

private:
    /// Both columns 0.43 of the page wide at most, the right one beside the body; the gap between them.
    double makeColumns(const std::string& text);

    std::weak_ptr<MainHelpOverlay> m_mainHelp;
    std::shared_ptr<StandardLabel> m_topHeader;
    std::shared_ptr<StandardLabel> m_rightHeader;
    std::shared_ptr<StandardLabel> m_mainLabel;
    std::shared_ptr<StandardLabel> m_rightLabel;
};

}
