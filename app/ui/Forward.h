/*
 * Names the toolkit's classes, structs, templates and enums without defining them, so a header
 * that only points or refers to them needn't include their definitions. Code that creates a class
 * object, reads its members or derives from it still needs the full definition.
 */
#pragma once
// Forward declarations of the toolkit's types.

namespace orv {

class AIFlatSwitch;
class AnimatingCloseButtonFromNothing;
class AnimatingMenuButtonToClosed;
class AppIcon;
class ArkUI;
class ArrowsButton;
class BlurredLabel;
class CameraFormatButton;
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
class ColorpaletteButton;
class CustomTextField;
class Defaults;
class EaseFunctions;
class EaseMappings;
class FilmstripIcon;
class GalleryProjectButton;
class HorizontalSeparatorLine;
class ImageProvider;
class MediaTimingFunction;
class MenuItemWithLeftIcon;
class MonitorCalibrationButton;
class MumpsButton;
class MyView;
class PaddingLabel;
class PhatButton;
class PlainIcon;
class ResizeView;
class SatelliteButton;
class SevenSwitch;
class SimpleMenuButton;
class SingleIconView;
class Spring;
class StandardButton;
class StandardButtonWithLeftIcon;
class StandardLabel;
class StrokeGlyphButton;
class TelephotoButton;
class TextProvider;
class ToggleButton;
class ToggleMenuButton;
class ToggleSwitch;
class TrippleSwitch;
class UIPropertyEasing;
class UnitsButton;
class WeakCollections;
class XMSegmentedControl;
class XMSegmentedControlDelegate;
struct CubicTimingParameters;
struct CurrentSceneTitles;
struct Easings;
struct XMSegmentContent;
// The template parameters here must agree with those of the definition, and a default argument may
// appear in only one of the two.
template<typename T>
class Weak;
template<typename T>
class WeakKey;
template<typename T>
class CheetahTypedProperty;
// The definition must repeat `unsigned`; a different underlying type would not compile.
enum class AUIControlEvent : unsigned;
// An `enum class` without a stated type is based on `int`, so values can already be stored and
// passed, though the enumerators stay unknown.
enum class ActivityType;
enum class AppIconType;
enum class Ease;
enum class EaseClassification;
enum class EaseCurve;
enum class SimpleButtonType;
enum class ViewPosition;
enum class XMContentType;
enum class XMSegmentItemWidthDistribution;
enum class XMSelectedItemHighlightStyle;

}
