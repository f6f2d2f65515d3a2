#pragma once
// PlainIcon: a passive view that shows one icon kind in one colour.

#include "app/viewkit/SimpleButtonType.h"
#include "app/viewkit/SingleIconView.h"

#include <optional>

namespace orv {

/// The icon kind painted by a single-drawing view. Main thread only.
class PlainIcon : public SingleIconView {
public:
    static std::shared_ptr<PlainIcon> create(gfx::Rect frame, SimpleButtonType type, gfx::Color color);

    const std::optional<SimpleButtonType>& simpleButtonType() const { return m_simpleButtonType; }
    /// Shows at the next redisplay; asks for none.
    void setSimpleButtonType(std::optional<SimpleButtonType> type) { m_simpleButtonType = type; }

protected:
    PlainIcon(gfx::Rect frame, SimpleButtonType type, gfx::Color color);
    void paintIcon(const gfx::Rect&, const gfx::Color&) override;

private:
    std::optional<SimpleButtonType> m_simpleButtonType;
};

}
