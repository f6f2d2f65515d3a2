#pragma once
// Forward declarations of the toolkit's types.

namespace orv {

class ArkUI;
class Cheetah;
class CheetahGroup;
class CheetahLayerBorderColorProperty;
class CheetahLayerBorderWidthProperty;
class CheetahLayerCornerRadiusProperty;
class CheetahLayerPositionProperty;
class CheetahLayerRotationProperty;
class CheetahLayerScaleProperty;
class CheetahManager;
class CheetahProperty;
class CheetahTextColorProperty;
class CheetahViewAlphaProperty;
class CheetahViewBackgroundColorProperty;
class CheetahViewFrameProperty;
class CheetahViewSizeProperty;
class Defaults;
class EaseFunctions;
class EaseMappings;
class HorizontalSeparatorLine;
class ImageProvider;
class MediaTimingFunction;
class MyView;
class ResizeView;
class Spring;
class TextProvider;
class UIPropertyEasing;
class WeakCollections;
struct CubicTimingParameters;
struct Easings;
template<typename T>
class Weak;
template<typename T>
class WeakKey;
template<typename T>
class CheetahTypedProperty;
enum class AUIControlEvent : unsigned;
enum class ActivityType;
enum class Ease;
enum class EaseClassification;
enum class EaseCurve;
enum class ViewPosition;

}
