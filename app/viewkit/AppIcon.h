#pragma once
// AppIcon: a passive view that shows one of the three app logos in one colour.

#include "app/viewkit/AppIconType.h"
#include "app/viewkit/SingleIconView.h"

#include <optional>

namespace orv {

/// The logo painted by a single-drawing view. Main thread only.
class AppIcon : public SingleIconView {
public:
    static std::shared_ptr<AppIcon> create(gfx::Rect frame, AppIconType type, gfx::Color color);

    const std::optional<AppIconType>& simpleButtonType() const { return m_simpleButtonType; }
    /// The logo; shows at the next redisplay, asks for none.
    void setSimpleButtonType(std::optional<AppIconType> type) { m_simpleButtonType = type; }

protected:
    AppIcon(gfx::Rect frame, AppIconType type, gfx::Color color);
    void paintIcon(const gfx::Rect&, const gfx::Color&) override;

private:
    std::optional<AppIconType> m_simpleButtonType;
};

}
