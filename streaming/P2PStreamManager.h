#pragma once
// P2PStreamManager: sends this device's frames to chosen nearby devices, or shows the stream another one sends.

#include "platform/core/Mutex.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Size.h"
#include "streaming/P2PSessionManager.h"
#include "streaming/P2PVideoDecoder.h"
#include "streaming/P2PVideoEncoder.h"
#include "streaming/VideoQuality.h"

#include <memory>
#include <optional>
#include <vector>

namespace gfx {
class PixelBuffer;
}

namespace nearcast {

class P2PDeviceSession;
class P2PStreamManager;
class P2PStreamView;

/// Every operation is optional. The calls made from received messages and device changes arrive on the main queue;
/// the active-devices call arrives on the thread that changed them.
class P2PStreamManagerDelegate {
public:
    virtual ~P2PStreamManagerDelegate() = default;
    virtual void streamManagerDidUpdateNearbyDevices(
        P2PStreamManager&, const std::vector<std::shared_ptr<P2PDeviceSession>>&)
    {
    }
    virtual void streamManagerDidUpdateActiveDevices(
        P2PStreamManager&, const std::vector<std::shared_ptr<P2PDeviceSession>>&)
    {
    }
    virtual void streamManagerDidBeginReceivingVideoStreamFromDevice(
        P2PStreamManager&, const std::shared_ptr<P2PDeviceSession>&)
    {
    }
    virtual void streamManagerDidDisconnectVideoStreamFromDevice(
        P2PStreamManager&, const std::shared_ptr<P2PDeviceSession>&)
    {
    }
    virtual void streamManagerDidReceiveCustomDictionary(
        P2PStreamManager&, const pf::PropertyList::Dictionary&, const std::shared_ptr<P2PDeviceSession>&)
    {
    }
};

/// Receives the data found under "dji_video_buffer", on the main queue.
class DJIStreamMasterDelegate {
public:
    virtual ~DJIStreamMasterDelegate() = default;
    virtual void streamManagerDidReceiveDJIVideoBuffer(
        P2PStreamManager&, const std::vector<uint8_t>&, const std::shared_ptr<P2PDeviceSession>&)
        = 0;
};

/// The library's facade. Each video message is a keyed archive of {"video_buffer": the frame's length-prefixed
/// H.264 units, "video_aspect_ratio": long side over short side} plus "session_custom_data" when a dictionary of
/// the program's rides on it. Parameter sets never travel: the receiver encodes a placeholder picture with an
/// encoder set up like the sender's and describes every payload with the result, so both ends must use one
/// quality. The receiver shows the first sender's video only, and only that sender's frames set the shape it
/// decodes. Received messages are read with a short list of value kinds (dictionaries, texts, numbers, data), and
/// only the units of a video message go to the decoder: a message that is not one (a dictionary alone, bytes that
/// are no archive) never does. Made and used on the main thread, except sendBuffer(), which runs on the caller's
/// thread (the camera's), and the encoder's output, which is sent from the thread that encoded it (that same one
/// while encoding keeps up, else the encoder's); the fields they share are under one lock.
class P2PStreamManager : public P2PSessionManagerDelegate,
                         public P2PVideoEncoderDelegate,
                         public P2PVideoDecoderDelegate,
                         public std::enable_shared_from_this<P2PStreamManager> {
public:
    /// Becomes the delegate of the session manager (by default the shared one).
    static std::shared_ptr<P2PStreamManager> create(VideoQuality, std::shared_ptr<P2PSessionManager> = nullptr);
    ~P2PStreamManager() override;
    P2PStreamManager(const P2PStreamManager&) = delete;
    P2PStreamManager& operator=(const P2PStreamManager&) = delete;

    /// Starts discovery on the session manager this stream manager uses.
    void configureSession();

    void setDelegate(std::weak_ptr<P2PStreamManagerDelegate>);
    void setDjiDelegate(std::weak_ptr<DJIStreamMasterDelegate>);
    const std::shared_ptr<P2PSessionManager>& sessionManager() const { return m_sessionManager; }

    std::shared_ptr<P2PStreamView> streamView();
    VideoQuality preferredVideoQuality() const { return m_preferredVideoQuality; }
    float preferredDecoderAspectRatio() const;
    float preferredEncoderAspectRatio() const;
    bool isStreaming() const;
    std::vector<std::shared_ptr<P2PDeviceSession>> activeDevices() const;
    std::vector<std::shared_ptr<P2PDeviceSession>> nearbyDevices() const;
    /// Whether the placeholder frame has given the receiving side its decoder.
    bool hasDecoder() const;

    /// Encodes the placeholder picture so that received frames can be described.
    void prepareForReceivingBuffers();
    void startStreaming(const std::vector<std::shared_ptr<P2PDeviceSession>>&);
    void startStreamingToAllDevices();
    /// A dictionary still waiting for a frame goes to the active devices at once, then they are let go.
    void stopStreaming();
    /// Sends {"session_custom_data": dictionary} to each device at once, on the caller's thread.
    void streamDictionary(const pf::PropertyList::Dictionary&, const std::vector<std::shared_ptr<P2PDeviceSession>>&);
    /// Leaves the dictionary to ride on the next frame sent to at least one device. One still waiting is merged
    /// into it, the newer value winning where both hold a key, so no message is lost to a slow encoder.
    void sendDictionary(const pf::PropertyList::Dictionary&);
    void sendBuffer(const std::shared_ptr<const gfx::PixelBuffer>&);
    /// The size of the picture the stream encodes of a frame of `frame`'s size (its aspect, the quality's lines).
    gfx::Size encodedSize(gfx::Size frame) const;
    /// Sends the picture the stream encodes, already made of a frame of `frame`'s size: 4:2:0 in video range at
    /// encodedSize() of that frame goes to the encoder as it is. The stream takes the frame's shape.
    void sendPicture(const std::shared_ptr<const gfx::PixelBuffer>&, gfx::Size frame);

    void sessionManagerDidReceiveBuffer(
        P2PSessionManager&, const std::vector<uint8_t>&, const std::shared_ptr<P2PDeviceSession>&) override;
    void sessionManagerDevicesDidUpdate(P2PSessionManager&) override;
    void videoEncoderDidFinishEncodingVideo(P2PVideoEncoder&, const std::shared_ptr<const SampleBuffer>&) override;
    void videoDecoderDidFinishDecodingVideo(const std::shared_ptr<const SampleBuffer>&) override;

protected:
    P2PStreamManager(VideoQuality, std::shared_ptr<P2PSessionManager>);

private:
    void setActiveDevices(std::vector<std::shared_ptr<P2PDeviceSession>>);
    void setPreferredDecoderAspectRatio(float);
    void takePlaceholderOutput(std::shared_ptr<const VideoFormatDescription>);
    std::shared_ptr<P2PStreamManagerDelegate> delegate() const;

    VideoQuality m_preferredVideoQuality;
    std::shared_ptr<P2PSessionManager> m_sessionManager;
    std::shared_ptr<P2PVideoEncoder> m_videoEncoder;
    std::shared_ptr<P2PVideoEncoder> m_formatDescriptionVideoEncoder;
    std::shared_ptr<P2PStreamView> m_streamView; // Main thread only.
    std::shared_ptr<P2PVideoDecoder> m_videoDecoder; // Main thread only.
    float m_preferredDecoderAspectRatio { 16.0f / 9.0f }; // Main thread only.

    mutable pf::Mutex m_mutex;
    std::weak_ptr<P2PStreamManagerDelegate> m_delegate ORV_GUARDED_BY(m_mutex);
    std::weak_ptr<DJIStreamMasterDelegate> m_djiDelegate ORV_GUARDED_BY(m_mutex);
    std::vector<std::shared_ptr<P2PDeviceSession>> m_activeDevices ORV_GUARDED_BY(m_mutex);
    float m_preferredEncoderAspectRatio ORV_GUARDED_BY(m_mutex) { 16.0f / 9.0f };
    bool m_isStreaming ORV_GUARDED_BY(m_mutex) { false };
    bool m_isStreamingToAll ORV_GUARDED_BY(m_mutex) { false };
    std::optional<pf::PropertyList::Dictionary> m_customDictToSend ORV_GUARDED_BY(m_mutex);
};

}
