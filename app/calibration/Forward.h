#pragma once
// Forward declarations of the calibration screens' classes.

namespace orv {

class AnimationView;
class CoverageView;
class GestureAnimation;
class WidthHeightView;

}
