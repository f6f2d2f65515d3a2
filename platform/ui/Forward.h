#pragma once
// Declarations of the ui layer's types, for headers that only name them.

namespace ui {

class ActivityIndicatorView;
class Animation;
class AnimationEngine;
class AnimationGroup;
class BasicAnimation;
class BlurView;
class Button;
class CollectionView;
class CollectionViewCell;
class CollectionViewFlowLayout;
class Control;
class DatePicker;
class DisplayLink;
class GestureRecognizer;
class GradientView;
class ImageView;
class KeyframeAnimation;
class Label;
class LongPressGestureRecognizer;
class NavigationController;
class PanGestureRecognizer;
class Pasteboard;
class PickerView;
class PinchGestureRecognizer;
class ReplicatorView;
class RotationGestureRecognizer;
class ScrollView;
class ShapeView;
class Slider;
class SwipeGestureRecognizer;
class Switch;
class TapGestureRecognizer;
class TextEditor;
class TextField;
class TextView;
class TimingFunction;
class Transaction;
class ValueTrackingSlider;
class View;
class ViewController;
class Window;
struct IndexPath;
struct TextRange;
struct Touch;
struct UnitBezier;

}
