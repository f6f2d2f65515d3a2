#pragma once
// MonkeyDo: the illustration of one page of the first-run walkthrough.

#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace orv {

/// A square, clear view that draws one of the three monkeys in white and black; a new monkey redraws it.
/// Main thread only.
class MonkeyDo : public ui::View {
public:
    enum class WhichMonkey { seeNoEvil = 0, speakNoEvil = 1, hearNoEvil = 2 };

    /// A square of the side at the origin, showing `seeNoEvil`.
    static std::shared_ptr<MonkeyDo> create(double side);

    const std::optional<WhichMonkey>& whichMonkey() const { return m_whichMonkey; }
    void setWhichMonkey(std::optional<WhichMonkey>);

protected:
    explicit MonkeyDo(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<WhichMonkey> m_whichMonkey;
};

}
