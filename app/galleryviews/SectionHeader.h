#pragma once
// SectionHeader: the bold title above a section of a project list.

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class StandardLabel;

/// Reads "PRJECTS" until its user sets another text; the title starts at the project cells' inset.
/// Main thread only.
class SectionHeader : public ui::View {
public:
    static std::shared_ptr<SectionHeader> create(gfx::Rect frame);

    const std::shared_ptr<StandardLabel>& headerLabel() const { return m_headerLabel; }

protected:
    explicit SectionHeader(gfx::Rect frame);

private:
    std::shared_ptr<StandardLabel> m_headerLabel;
};

}
