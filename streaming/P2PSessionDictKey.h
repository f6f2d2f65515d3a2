#pragma once
// P2PSessionDictKey: the keys of the messages the library sends between devices.

namespace nearcast {

struct P2PSessionDictKey {
    static constexpr const char* customData = "session_custom_data";
    static constexpr const char* videoBuffer = "video_buffer";
    static constexpr const char* aspectRatio = "video_aspect_ratio";
    static constexpr const char* djivideoBuffer = "dji_video_buffer";
};

}
