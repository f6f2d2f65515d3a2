#pragma once
// The animated values that write a view's layer (position, rotation, scale, border width, corner radius, border
// colour) and a layout constraint's constant.

#include "app/animation/CheetahProperty.h"

namespace ui {
class LayoutConstraint;
}

namespace orv {

/// The layer position is the view's centre. Main thread only.
class CheetahLayerPositionProperty : public CheetahCGPointProperty {
public:
    static std::shared_ptr<CheetahLayerPositionProperty> create(
        const std::shared_ptr<ui::View>&, gfx::Point position, bool relative = false);
    void prepare() override;
    void update() override;

protected:
    CheetahLayerPositionProperty() = default;
};

/// Radians about the view's centre, read from and written as this property's share of the transform, which its
/// step applies. Main thread only.
class CheetahLayerRotationProperty : public CheetahCGFloatProperty {
public:
    static std::shared_ptr<CheetahLayerRotationProperty> create(
        const std::shared_ptr<ui::View>&, double rotation, bool relative = false);
    void prepare() override;
    void update() override;

protected:
    CheetahLayerRotationProperty() = default;
};

/// Factors (x, y), always absolute, written as this property's share of the transform. Main thread only.
class CheetahLayerScaleProperty : public CheetahCGPointProperty {
public:
    static std::shared_ptr<CheetahLayerScaleProperty> create(const std::shared_ptr<ui::View>&, gfx::Point scale);
    void prepare() override;
    void update() override;

protected:
    CheetahLayerScaleProperty() = default;
};

/// Main thread only.
class CheetahLayerBorderWidthProperty : public CheetahCGFloatProperty {
public:
    static std::shared_ptr<CheetahLayerBorderWidthProperty> create(
        const std::shared_ptr<ui::View>&, double borderWidth);
    void prepare() override;
    void update() override;

protected:
    CheetahLayerBorderWidthProperty() = default;
};

/// Main thread only.
class CheetahLayerCornerRadiusProperty : public CheetahCGFloatProperty {
public:
    static std::shared_ptr<CheetahLayerCornerRadiusProperty> create(
        const std::shared_ptr<ui::View>&, double cornerRadius);
    void prepare() override;
    void update() override;

protected:
    CheetahLayerCornerRadiusProperty() = default;
};

/// Main thread only.
class CheetahLayerBorderColorProperty : public CheetahUIColorProperty {
public:
    static std::shared_ptr<CheetahLayerBorderColorProperty> create(
        const std::shared_ptr<ui::View>&, const gfx::Color& borderColor);
    void prepare() override;
    void update() override;

protected:
    CheetahLayerBorderColorProperty() = default;
};

/// The constant of a layout constraint, in points, held weakly: a constraint that is gone makes it do nothing. The
/// view moves when the next layout pass resolves the new constant. Main thread only.
class CheetahConstraintProperty : public CheetahCGFloatProperty {
public:
    static std::shared_ptr<CheetahConstraintProperty> create(const std::shared_ptr<ui::View>&,
        const std::shared_ptr<ui::LayoutConstraint>&, double constant, bool relative = false);
    std::shared_ptr<ui::LayoutConstraint> constraint() const { return m_constraint.lock(); }
    void prepare() override;
    void update() override;

protected:
    CheetahConstraintProperty() = default;

private:
    std::weak_ptr<ui::LayoutConstraint> m_constraint;
};

}
