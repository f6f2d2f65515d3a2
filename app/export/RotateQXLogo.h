#pragma once
// RotateQXLogo: the maker's black logo beside a two-line credit, rendered into the PDF pages.

#include "platform/ui/View.h"

#include <string>

namespace orv {

class QXLogoBlack;
class StandardLabel;

/// The maker's web address printed in the credits of the PDF pages.
inline constexpr const char* makerWebAddress = "www.orvane.example";
/// The first credit line of the PDF pages.
inline constexpr const char* creditTitle = "Orvane Pro & Brisel Pro";

/// Laid out in its initialiser: the logo as a square of the height less 4 at x 2, the credit 10 points right of
/// it; the view's width then ends where the text ends. Transparent ground. Main thread only.
class RotateQXLogo : public ui::View {
public:
    static std::shared_ptr<RotateQXLogo> create(gfx::Rect frame);

    const std::shared_ptr<QXLogoBlack>& logo() const { return m_logo; }
    const std::shared_ptr<StandardLabel>& label() const { return m_label; }

protected:
    explicit RotateQXLogo(gfx::Rect frame);

private:
    std::shared_ptr<QXLogoBlack> m_logo;
    std::shared_ptr<StandardLabel> m_label;
};

}
