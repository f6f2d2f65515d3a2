#pragma once
// The animated values that write a view's bounds size, frame, alpha, background colour or a label's text colour.

#include "app/animation/CheetahProperty.h"

namespace orv {

/// Writes the bounds with origin (0, 0) and the computed size. Main thread only.
class CheetahViewSizeProperty : public CheetahCGSizeProperty {
public:
    static std::shared_ptr<CheetahViewSizeProperty> create(
        const std::shared_ptr<ui::View>&, gfx::Size size, bool relative = false);
    void prepare() override;
    void update() override;

protected:
    CheetahViewSizeProperty() = default;
};

/// Main thread only.
class CheetahViewFrameProperty : public CheetahCGRectProperty {
public:
    static std::shared_ptr<CheetahViewFrameProperty> create(
        const std::shared_ptr<ui::View>&, const gfx::Rect& frame, bool relative = false);
    void prepare() override;
    void update() override;

protected:
    CheetahViewFrameProperty() = default;
};

/// Main thread only.
class CheetahViewAlphaProperty : public CheetahCGFloatProperty {
public:
    static std::shared_ptr<CheetahViewAlphaProperty> create(
        const std::shared_ptr<ui::View>&, double alpha, bool relative = false);
    void prepare() override;
    void update() override;

protected:
    CheetahViewAlphaProperty() = default;
};

/// A view without a background colour starts from the target colour made fully transparent. Main thread only.
class CheetahViewBackgroundColorProperty : public CheetahUIColorProperty {
public:
    static std::shared_ptr<CheetahViewBackgroundColorProperty> create(
        const std::shared_ptr<ui::View>&, const gfx::Color& color, bool relative = false);
    void prepare() override;
    void update() override;

protected:
    CheetahViewBackgroundColorProperty() = default;
};

/// Acts only on a label; on any other view it neither reads, writes nor resets its timing. Main thread only.
class CheetahTextColorProperty : public CheetahUIColorProperty {
public:
    static std::shared_ptr<CheetahTextColorProperty> create(
        const std::shared_ptr<ui::View>&, const gfx::Color& textColor, bool relative = false);
    void prepare() override;
    void update() override;

protected:
    CheetahTextColorProperty() = default;
};

}
