/*
 * Names viewfinder classes without defining them, so a header that only holds pointers or
 * references to them can do without their own headers; creating one or calling its methods needs
 * the full definition.
 */
#pragma once
// Declarations of the viewfinder overlay and readout types.

namespace orv {

class AngleOfViewView;
class BasicFrameLines;
class CameraMatchView;
class CenterCross;
class CenterPointSubButton;
class FlippingLensButton;
class FlippingLensButtonProtocol;
class FOVOval;
class FOVView;
class FrameLineButton;
class FrameLineMenuBottomSlider;
class FramelinesHolder;
class FramelinesSubButton;
class LinedThirdsView;
class LineThicknessButton;
class MakeTransparentHoleOnOverlayView;
class ShadedCutOut;
class SnailView;
class SteadicamView;
class ThirdsView;
class TiltAndDirectionView;
class TriangleView;
class WBOverlayView;
class WBProtocol;

}
