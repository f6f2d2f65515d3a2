#pragma once
// Declarations of the streaming library's types, for headers that only refer to them.

namespace nearcast {

class CompressionSession;
class DJIStreamMasterDelegate;
class P2PDeviceSession;
class P2PSessionManager;
class P2PSessionManagerDelegate;
class P2PStreamManager;
class P2PStreamManagerDelegate;
class P2PStreamView;
class P2PVideoDecoder;
class P2PVideoDecoderDelegate;
class P2PVideoEncoder;
class P2PVideoEncoderDelegate;
class SampleBufferDisplayLayer;
enum class VideoGravity;
enum class VideoQuality;
struct MediaTime;
struct P2PSessionDictKey;
struct SampleBuffer;
struct VideoFormatDescription;

}
