#pragma once
// SimpleExportChoices: the code-built panel that picks the caption style of pictures saved to the photo library.

#include "platform/ui/View.h"

#include <functional>
#include <vector>

namespace orv {

class AnimatingCloseButtonFromNothing;
class ExportChoice;
class ExportChoiceProtocol;
class PhotoMetadata;
class StandardLabel;
enum class ExportType;

/// A "JUST LENS INFO" and a "FULL METADATA" tile. A tap on a tile's picture stores the style in the synced
/// "twoPercentFat" (true for the full one), runs the completion 0.2 s later and closes the panel; the close button
/// closes it untouched. Main thread only.
class SimpleExportChoices : public ui::View {
public:
    static std::shared_ptr<SimpleExportChoices> create(gfx::Rect frame, std::function<void()> completion);

    const std::shared_ptr<StandardLabel>& descLabel() const { return m_descLabel; }
    const std::shared_ptr<ExportChoice>& leftChoice() const { return m_leftChoice; }
    const std::shared_ptr<ExportChoice>& rightChoice() const { return m_rightChoice; }
    const std::shared_ptr<StandardLabel>& exclamation() const { return m_exclamation; }
    const std::vector<std::shared_ptr<ExportChoice>>& all() const { return m_all; }

    /// Not called by this panel.
    std::shared_ptr<ExportChoiceProtocol> delegate;
    std::shared_ptr<PhotoMetadata> meta;

    std::shared_ptr<ExportChoice> addType(gfx::Rect frame, ExportType type, double theDelay);
    /// What a tap on the tile's picture does.
    void choose(const std::shared_ptr<ExportChoice>&);

protected:
    SimpleExportChoices(gfx::Rect frame, std::function<void()> completion);

private:
    void build();

    std::function<void()> m_completion;
    std::shared_ptr<StandardLabel> m_descLabel;
    std::shared_ptr<ExportChoice> m_leftChoice;
    std::shared_ptr<ExportChoice> m_rightChoice;
    std::shared_ptr<StandardLabel> m_exclamation;
    std::vector<std::shared_ptr<ExportChoice>> m_all;
};

}
