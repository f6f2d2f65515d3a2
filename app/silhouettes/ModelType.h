#pragma once
// ModelType and ModelStyle: the kind of a silhouette figure, and the look all figures share.

#include <optional>
#include <string>

namespace orv {

/// A figure is named by its number together with its kind: persons (people and animals) and vehicles are
/// numbered apart.
enum class ModelType { person = 0, vehicle = 1 };
std::optional<ModelType> modelTypeFromRaw(long long);

/// `colored` shows each figure's own materials; `monochrome` each figure in one colour of its own.
enum class ModelStyle { colored = 0, monochrome = 1 };
std::optional<ModelStyle> modelStyleFromRaw(long long);

/// "m_07", "v_12", "m_123": the stem of a figure's model and picture names.
std::string figureStem(int number, ModelType);

}
