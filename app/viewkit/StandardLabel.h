#pragma once
// StandardLabel: the label of the code-built screens, one centred line in the program's font.

#include "platform/ui/Label.h"

#include <optional>
#include <string>

namespace orv {

/// White text in this program (black in the other app's look) on a clear background, in the regular face or, with
/// `appLabel` off, the help face. Main thread only.
class StandardLabel : public ui::Label {
public:
    static std::shared_ptr<StandardLabel> create(gfx::Rect frame);
    static std::shared_ptr<StandardLabel> create(gfx::Rect frame, double fontSize);
    static std::shared_ptr<StandardLabel> create(gfx::Rect frame, double fontSize, const std::string& title);
    static std::shared_ptr<StandardLabel> create(gfx::Rect frame, double fontSize, gfx::TextAlignment alignment);
    static std::shared_ptr<StandardLabel> create(
        gfx::Rect frame, double fontSize, gfx::TextAlignment alignment, const std::string& title);

    bool appLabel() const { return m_appLabel; }
    /// Re-applies the font at its current size in the face the flag picks.
    void setAppLabel(bool);
    /// The regular face at the size, or the help face while `appLabel` is off.
    void fontSize(double pointSize);

protected:
    explicit StandardLabel(gfx::Rect frame);
    /// One line, centred, the edition's text colour, clear background; every factory runs it.
    virtual void setup();
    /// The convenience steps after `setup()`: the regular face at the size, then alignment and title when given.
    void configure(double fontSize, std::optional<gfx::TextAlignment>, const std::string* title);

private:
    bool m_appLabel { true };
};

}
