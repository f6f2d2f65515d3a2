/*
 * Lets headers name these types in pointers and references without including their definitions;
 * creating one or reaching its members needs its own header.
 */
#pragma once
// Declarations of the media library's types.

namespace media {

struct Time;
class SampleBuffer;
class CaptureDevice;
class SyntheticCamera;
class StreamCamera;
class Microphone;
class CaptureSession;
class CaptureDeviceInput;
class CaptureVideoDataOutput;
class CaptureAudioDataOutput;
class CapturePhotoOutput;
class MovieWriter;
class MovieReader;

}
