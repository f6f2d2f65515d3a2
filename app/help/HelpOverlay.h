#pragma once
// HelpOverlay: a dimmed layer over a screen that labels the screen's controls, one section of labels per tap.

#include "app/help/HelpSection.h"
#include "app/ui/KeyTarget.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace orv {

/// The screen builds the items for its own controls and assigns the section list; the first section shows at once
/// and each tap shows the next. The tap after the last one fades the overlay out and removes it 0.4 s later.
/// Touches inside the overlay go to it, so the controls below cannot be used while it is up; a tap before any
/// sections were assigned does nothing; Escape ends the help at once. A target that is in no view tree when its
/// section is laid out gets no label. Main thread only.
class HelpOverlay : public ui::View, public KeyTaker {
public:
    static std::shared_ptr<HelpOverlay> create(gfx::Rect frame);

    const std::optional<std::vector<HelpSection>>& helpSections() const { return m_helpSections; }
    /// Every assignment, also of the same list, moves on by one section.
    void setHelpSections(std::optional<std::vector<HelpSection>>);
    /// The index of the next section to show.
    int currentSection() const { return m_currentSection; }
    void setCurrentSection(int value) { m_currentSection = value; }
    /// The section at `currentSection`; none when there is no such section.
    const HelpSection* helpSection() const;

    /// Shows the section at `currentSection` and counts on, or after the last one fades out and removes itself.
    virtual void nextSection();
    /// Lays out the current section in place of the previous one, then fits it.
    virtual void updateHelp();
    /// Staggers overlapping labels of top and bottom sections, finishes their lines, and brings the labels in one
    /// after another, 0.02 s apart.
    virtual void repositionToFit();
    bool takeKey(std::string_view chord) override;

protected:
    explicit HelpOverlay(gfx::Rect frame);

private:
    void setUpTap();

    std::optional<std::vector<HelpSection>> m_helpSections;
    int m_currentSection { 0 };
};

}
