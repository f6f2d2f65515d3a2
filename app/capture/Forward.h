/*
 * Lets a header name the capture types by pointer or reference without including their
 * definitions, which avoids include cycles.
 */
#pragma once
// Declarations of the capture library's types.

namespace orv {

class MetalCamera;
class MetalCameraProtocol;
class FilterManager;
class FilterManagerCustom;
class FilterManagerDelegate;
class CaptureManager;
class CameraControlsDelegate;
class CaptureGallery;
class GpuImageView;
class Recorder;
class LookUpGroup;
class VIPhotoshopCurvesData;
class BasicMetalVideo;
struct CaptureEnvironment;

}
