#pragma once
// SilhouetteType: the five figure categories of the chooser and the figure numbers each lists.

#include "app/silhouettes/ModelType.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace orv {

/// Men, women, children and animals share the person numbers 1 to 31, each once; vehicles are numbered apart.
enum class SilhouetteType { men = 0, women = 1, children = 2, animals = 3, vehicles = 4 };
inline constexpr std::array allSilhouetteTypes { SilhouetteType::men, SilhouetteType::women, SilhouetteType::children,
    SilhouetteType::animals, SilhouetteType::vehicles };

std::optional<SilhouetteType> silhouetteTypeFromRaw(long long);
/// "MEN", "WOMEN", "CHILDREN", "ANIMALS", "VEHICLES".
std::string silhouetteTitle(SilhouetteType);
const std::vector<int>& silhouetteItems(SilhouetteType);
inline bool isVehicle(SilhouetteType type)
{
    return type == SilhouetteType::vehicles;
}
inline ModelType modelTypeOf(SilhouetteType type)
{
    return isVehicle(type) ? ModelType::vehicle : ModelType::person;
}

}
