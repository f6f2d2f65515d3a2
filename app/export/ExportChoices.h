#pragma once
// ExportChoices: the code-built panel "SHARE THESE SHOTS" offering BASIC, DETAIL and SHOT PLAN for one shot.

#include "platform/ui/View.h"

#include <vector>

namespace orv {

class AnimatingCloseButtonFromNothing;
class ExportChoice;
class ExportChoiceProtocol;
class PhotoMetadata;
class StandardLabel;
enum class ExportType;

/// Fades in over 0.4 s; the tiles bounce in after 0.1, 0.15 and 0.2 s. A tapped tile bounces, and 0.2 s later
/// the delegate hears of its kind and the shot; the panel then fades out and removes itself, as it does on its
/// close button. Without a shot nothing is exported. Main thread only.
class ExportChoices : public ui::View {
public:
    static std::shared_ptr<ExportChoices> create(gfx::Rect frame);

    const std::shared_ptr<ExportChoice>& leftChoice() const { return m_leftChoice; }
    const std::shared_ptr<ExportChoice>& middleChoice() const { return m_middleChoice; }
    const std::shared_ptr<ExportChoice>& rightChoice() const { return m_rightChoice; }
    const std::shared_ptr<StandardLabel>& exclamation() const { return m_exclamation; }
    const std::vector<std::shared_ptr<ExportChoice>>& all() const { return m_all; }
    const std::shared_ptr<AnimatingCloseButtonFromNothing>& closeButton() const { return m_closeButton; }

    /// Held strongly.
    std::shared_ptr<ExportChoiceProtocol> delegate;
    /// The shot to export, set by whoever opens the panel.
    std::shared_ptr<PhotoMetadata> meta;

    /// One tile, added and centred, its tap wired, appearing after the delay.
    std::shared_ptr<ExportChoice> addType(gfx::Rect frame, ExportType type, double theDelay);
    /// What a tap on the tile does: the bounce, then 0.2 s later the report and the fade-out.
    void choose(const std::shared_ptr<ExportChoice>&);

protected:
    explicit ExportChoices(gfx::Rect frame);

private:
    void build();
    void close();

    std::shared_ptr<ExportChoice> m_leftChoice;
    std::shared_ptr<ExportChoice> m_middleChoice;
    std::shared_ptr<ExportChoice> m_rightChoice;
    std::shared_ptr<StandardLabel> m_exclamation;
    std::vector<std::shared_ptr<ExportChoice>> m_all;
    std::shared_ptr<AnimatingCloseButtonFromNothing> m_closeButton;
};

}
