#pragma once
// The animated values that write a view's layer: position, rotation, scale, border width, corner radius, border colour.

#include "app/ui/CheetahProperty.h"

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
    static std::shared_ptr<CheetahLayerBorderWidthProperty> create(const std::shared_ptr<ui::View>&, double borderWidth);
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

}
