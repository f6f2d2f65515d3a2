#pragma once
// IProChoiceView: the lens-adapter chooser over the viewfinder, one round choice per adapter kind in a dark bar, an
// "ADD" button for a custom magnification and a measure icon.

#include "app/controls/StandardButton.h"
#include "app/shell/SettingsEnumerations.h"

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orv {

class IProCircle;
class StandardLabel;

/// What the chooser asks of its host when the user wants to measure an adapter.
class IProChoiceProtocol {
public:
    virtual ~IProChoiceProtocol() = default;
    virtual void customLens() = 0;
};

/// Keeps no state: a choice is written straight into the synced adapter settings, and the chooser then fades out
/// and leaves its superview. Its delegate is held weakly: the host that shows the chooser owns it. Invalid custom
/// magnifications are never stored: the entry alert shakes and stays open. Main thread only.
class IProChoiceView : public ui::View {
public:
    /// The whole panel; `closure` runs after a lens was chosen or a custom value accepted.
    static std::shared_ptr<IProChoiceView> create(gfx::Rect frame, std::function<void()> closure);
    /// An empty panel with the defaults.
    static std::shared_ptr<IProChoiceView> create(gfx::Rect frame);

    std::function<void()> closingClosure = [] {};
    std::shared_ptr<IProChoiceProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<IProChoiceProtocol>& delegate) { m_delegate = delegate; }

    /// The dark bar along the bottom edge that holds the choices.
    const std::shared_ptr<ui::View>& bar() const { return m_bar; }
    /// Accepts a typed magnification: a finite decimal number above 0, then stored and chosen as the custom adapter.
    bool acceptCustomMagnification(const std::string& text);

protected:
    explicit IProChoiceView(gfx::Rect frame);

private:
    void build();
    void choose(shell::SupplementaryLens);
    void measure();
    void askForCustomMagnification();
    void close();

    std::weak_ptr<IProChoiceProtocol> m_delegate;
    std::shared_ptr<ui::View> m_bar;
};

/// A round adapter button showing one kind; presses dim and bounce its circle. Main thread only.
class IProButton : public StandardButton {
public:
    static std::shared_ptr<IProButton> create(gfx::Rect frame, shell::SupplementaryLens type);

    const std::shared_ptr<IProCircle>& logoCircle() const { return m_logoCircle; }
    const gfx::Color& colorToUse() const { return m_colorToUse; }
    void setColorToUse(gfx::Color);
    const std::optional<shell::SupplementaryLens>& type() const { return m_type; }
    void setType(std::optional<shell::SupplementaryLens>);

    void touchDownEffects() override;
    void touchUpEffects() override;

protected:
    explicit IProButton(gfx::Rect frame);

private:
    std::shared_ptr<IProCircle> m_logoCircle;
    gfx::Color m_colorToUse;
    std::optional<shell::SupplementaryLens> m_type;
};

/// The circle and title of one adapter kind: a dashed outline for none, a solid one otherwise. Takes no touches.
/// Main thread only.
class IProCircle : public ui::View {
public:
    static std::shared_ptr<IProCircle> create(gfx::Rect frame, shell::SupplementaryLens type);

    shell::SupplementaryLens type() const { return m_type; }
    void setType(shell::SupplementaryLens);
    const std::shared_ptr<StandardLabel>& label() const { return m_label; }
    const std::optional<gfx::Color>& colorToUse() const { return m_colorToUse; }
    void setColorToUse(std::optional<gfx::Color>);

    /// Re-applies outline, text colour and text; a repeated update replaces the outline.
    void update();

protected:
    explicit IProCircle(gfx::Rect frame);

private:
    shell::SupplementaryLens m_type { shell::SupplementaryLens::none };
    std::shared_ptr<StandardLabel> m_label;
    std::optional<gfx::Color> m_colorToUse;
};

}
