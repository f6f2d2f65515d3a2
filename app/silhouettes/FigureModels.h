#pragma once
// FigureModels: the stand-in figures, built from simple solids at real-world sizes, one per figure number.

#include "app/silhouettes/ModelType.h"
#include "platform/scene/Scene.h"

#include <memory>

namespace orv {

/// Persons 1 to 31 are jointed mannequins of capsules and spheres (men, women, two children and two dogs), 1.55 to
/// 1.95 units tall for adults (a unit is a metre), standing on y = 0 and facing +z; their one mesh carries the
/// materials "skin", "hair", "shirt", "trousers" and "shoes" (the dogs "hair" and "skin"). Vehicles 1 to 9 are
/// boxes and cylinders (cars, van, pick-up, lorry, bus, motorbike, bicycle), side on along x, wheels on y = 0,
/// with materials "body", "glass", "tyres" and "lights". A person's figure is the node "model", a vehicle's the
/// node "vehicle". Each call builds a fresh scene. Any thread.
class FigureModels {
public:
    static constexpr int personCount = 31;
    static constexpr int vehicleCount = 9;
    /// None for a number outside the figures there are.
    static std::shared_ptr<scene::Scene> loadScene(int number, ModelType);
};

}
