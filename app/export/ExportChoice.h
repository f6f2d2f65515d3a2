#pragma once
// ExportChoice: the code-built tile of one export kind: sample picture with its icon, title and description.

#include "platform/ui/ImageView.h"

namespace orv {

class AIFlatSwitch;
class StandardLabel;
enum class ExportType;

/// The frame gives the starting size; the tile sizes itself to its picture and texts. Main thread only.
class ExportChoice : public ui::View {
public:
    /// `photoLibrary` shows the kind's photo-library title.
    static std::shared_ptr<ExportChoice> create(gfx::Rect frame, ExportType type, bool photoLibrary = false);

    ExportType type() const { return m_type; }
    const std::shared_ptr<ui::ImageView>& thumbImage() const { return m_thumbImage; }
    const std::shared_ptr<StandardLabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<AIFlatSwitch>& flatSwitch() const { return m_flatSwitch; }
    const std::shared_ptr<StandardLabel>& descLabel() const { return m_descLabel; }

    /// A check-mark switch 20 points right of the picture, widening the tile; its owner sets its state.
    void addFlatSwitch();

protected:
    ExportChoice(gfx::Rect frame, ExportType type);

private:
    void build(bool photoLibrary);

    ExportType m_type;
    std::shared_ptr<ui::ImageView> m_thumbImage;
    std::shared_ptr<StandardLabel> m_titleLabel;
    std::shared_ptr<AIFlatSwitch> m_flatSwitch;
    std::shared_ptr<StandardLabel> m_descLabel;
};

}
