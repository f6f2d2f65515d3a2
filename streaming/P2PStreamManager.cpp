/*
 * Carries video both ways over one session manager. Going out, sendPicture() feeds m_videoEncoder,
 * whose callback packs the units into one archive and sends it to the active devices. Coming in, a
 * message is split into a program dictionary, a shape and units, and the units pass through
 * m_videoDecoder to the stream view. That decoder exists only once prepareForReceivingBuffers()
 * has had a placeholder encoded and takePlaceholderOutput() has got its format description. What
 * the camera, encoder and main threads share is read and written under m_mutex, which is released
 * before a delegate, device or encoder is called.
 */
#include "streaming/P2PStreamManager.h"

#include "streaming/NearcastBundle.h"
#include "streaming/P2PDeviceSession.h"
#include "streaming/P2PSessionDictKey.h"
#include "streaming/P2PStreamView.h"
#include "streaming/VideoMessage.h"

#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/KeyedArchive.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace nearcast {

namespace {

// The steady clock does not jump when the wall clock is set, so frame times never run backwards.
// The value counts microseconds: 2.5 s is { 2500000, 1000000 }.
MediaTime currentHostTime()
{
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return MediaTime { std::chrono::duration_cast<std::chrono::microseconds>(now).count(), 1000000 };
}

// A frame's long side over its short one, as the stream sizes its pictures and tells its watchers; a frame of no
// size counts as 16/9.
float aspectRatioOf(gfx::Size frame)
{
    // Long over short makes the ratio at least 1 and blind to rotation: 1920x1080 and 1080x1920
    // both give about 1.78.
    const float longSide = float(std::max(frame.width, frame.height));
    const float shortSide = float(std::min(frame.width, frame.height));
    return shortSide > 0 ? longSide / shortSide : 16.0f / 9.0f;
}

// Messages hold only the kinds the program sends: dictionaries, texts, numbers and data.
bool holdsOnlyMessageKinds(const pf::PropertyList& value)
{
    switch (value.type()) {
    case pf::PropertyList::Type::boolean:
    case pf::PropertyList::Type::integer:
    case pf::PropertyList::Type::real:
    case pf::PropertyList::Type::string:
    case pf::PropertyList::Type::data:
        return true;
    case pf::PropertyList::Type::dictionary:
        // Checks nested dictionaries to any depth. An empty one passes, and a single value of
        // another kind fails the whole message.
        return std::all_of(value.asDictionary()->begin(), value.asDictionary()->end(),
            [](const auto& entry) { return holdsOnlyMessageKinds(entry.second); });
    // Kinds not listed are refused, so one added to PropertyList later stays out until it is named
    // above.
    default:
        return false;
    }
}

}

// The delegates are set here and not in the constructor, because they need a shared_ptr to the
// manager and none exists until construction is over.
std::shared_ptr<P2PStreamManager> P2PStreamManager::create(
    VideoQuality quality, std::shared_ptr<P2PSessionManager> sessionManager)
{
    // The constructor is protected, which std::make_shared cannot reach, hence the plain new.
    auto manager = std::shared_ptr<P2PStreamManager>(
        new P2PStreamManager(quality, sessionManager ? std::move(sessionManager) : P2PSessionManager::shared()));
    manager->m_sessionManager->setDelegate(manager);
    manager->m_videoEncoder->setDelegate(manager);
    manager->m_formatDescriptionVideoEncoder->setDelegate(manager);
    manager->m_videoEncoder->setVideoQuality(quality);
    manager->m_formatDescriptionVideoEncoder->setVideoQuality(quality);
    return manager;
}

P2PStreamManager::P2PStreamManager(VideoQuality quality, std::shared_ptr<P2PSessionManager> sessionManager)
    : m_preferredVideoQuality(quality)
    , m_sessionManager(std::move(sessionManager))
    , m_videoEncoder(P2PVideoEncoder::create(quality, 16.0f / 9.0f))
    , m_formatDescriptionVideoEncoder(P2PVideoEncoder::create(quality, 16.0f / 9.0f))
{
}

P2PStreamManager::~P2PStreamManager()
{
    m_videoEncoder->stopRunning();
    m_formatDescriptionVideoEncoder->stopRunning();
}

void P2PStreamManager::configureSession()
{
    m_sessionManager->startSession();
}

void P2PStreamManager::setDelegate(std::weak_ptr<P2PStreamManagerDelegate> delegate)
{
    pf::MutexLocker lock(m_mutex);
    m_delegate = std::move(delegate);
}

void P2PStreamManager::setDjiDelegate(std::weak_ptr<DJIStreamMasterDelegate> delegate)
{
    pf::MutexLocker lock(m_mutex);
    m_djiDelegate = std::move(delegate);
}

// Gives a strong reference, or null once the delegate is gone. Callers use it after the mutex is
// released, so a delegate may call back into methods that take the lock.
std::shared_ptr<P2PStreamManagerDelegate> P2PStreamManager::delegate() const
{
    pf::MutexLocker lock(m_mutex);
    return m_delegate.lock();
}

std::shared_ptr<P2PStreamView> P2PStreamManager::streamView()
{
    ORV_ASSERT_MAIN_THREAD();
    // A new view holds the local peer's ID, the mark of a free view that
    // sessionManagerDidReceiveBuffer() tests for.
    if (!m_streamView)
        m_streamView = P2PStreamView::create(m_sessionManager->localPeerID());
    return m_streamView;
}

float P2PStreamManager::preferredDecoderAspectRatio() const
{
    return m_preferredDecoderAspectRatio;
}

float P2PStreamManager::preferredEncoderAspectRatio() const
{
    pf::MutexLocker lock(m_mutex);
    return m_preferredEncoderAspectRatio;
}

bool P2PStreamManager::isStreaming() const
{
    pf::MutexLocker lock(m_mutex);
    return m_isStreaming || m_isStreamingToAll;
}

std::vector<std::shared_ptr<P2PDeviceSession>> P2PStreamManager::activeDevices() const
{
    pf::MutexLocker lock(m_mutex);
    return m_activeDevices;
}

std::vector<std::shared_ptr<P2PDeviceSession>> P2PStreamManager::nearbyDevices() const
{
    return m_sessionManager->devices();
}

bool P2PStreamManager::hasDecoder() const
{
    return m_videoDecoder != nullptr;
}

void P2PStreamManager::setActiveDevices(std::vector<std::shared_ptr<P2PDeviceSession>> devices)
{
    {
        // The lock must end with this scope: delegate() takes the same mutex. The member gets a
        // copy, so the local list can be handed to the delegate without the lock.
        pf::MutexLocker lock(m_mutex);
        m_activeDevices = devices;
    }
    if (auto target = delegate())
        target->streamManagerDidUpdateActiveDevices(*this, devices);
}

// Only starts the work. The encoder's output returns through videoEncoderDidFinishEncodingVideo(),
// which stops the encoder and passes the description to the main thread.
void P2PStreamManager::prepareForReceivingBuffers()
{
    auto encoder = m_formatDescriptionVideoEncoder;
    encoder->startRunning();
    // The picture is loaded and encoded once the start has taken effect.
    encoder->performAfterPendingChanges([weakEncoder = std::weak_ptr<P2PVideoEncoder>(encoder)] {
        // Held weakly so that a block still waiting does not keep the encoder alive.
        auto encoder = weakEncoder.lock();
        if (!encoder)
            return;
        auto image = nearcastImage("GreenScreen.png");
        if (!image)
            return;
        auto buffer = pixelBufferFromImage(*image);
        if (!buffer)
            return;
        encoder->encodeBuffer(buffer, currentHostTime());
    });
}

void P2PStreamManager::startStreaming(const std::vector<std::shared_ptr<P2PDeviceSession>>& devices)
{
    // A running encoder is left alone, so a second call while streaming just replaces the list of
    // devices.
    if (!m_videoEncoder->isRunning())
        m_videoEncoder->startRunning();
    setActiveDevices(devices);
    pf::MutexLocker lock(m_mutex);
    // Until this is set the encoder's callback drops its frames, so nothing is sent before the
    // device list is in place.
    m_isStreaming = true;
}

void P2PStreamManager::startStreamingToAllDevices()
{
    {
        pf::MutexLocker lock(m_mutex);
        // From here on sessionManagerDevicesDidUpdate() replaces the active list with each new
        // list of nearby devices.
        m_isStreamingToAll = true;
    }
    startStreaming(nearbyDevices());
}

void P2PStreamManager::stopStreaming()
{
    m_videoEncoder->stopRunning();
    // What was left to ride on a frame that no longer comes (the stop notice above all) goes at once.
    std::optional<pf::PropertyList::Dictionary> pending;
    std::vector<std::shared_ptr<P2PDeviceSession>> devices;
    {
        pf::MutexLocker lock(m_mutex);
        // The dictionary is taken only if there is somebody to send it to. Otherwise it stays in
        // m_customDictToSend for a later frame.
        if (m_isStreaming && !m_activeDevices.empty() && m_customDictToSend) {
            pending = std::move(m_customDictToSend);
            // A moved-from optional still counts as holding a value. Without the reset the next
            // sendDictionary() would merge into what the move left behind.
            m_customDictToSend.reset();
            // Copied because the sending happens outside the lock, and before setActiveDevices({})
            // clears the list.
            devices = m_activeDevices;
        }
    }
    if (pending)
        streamDictionary(*pending, devices);
    setActiveDevices({});
    pf::MutexLocker lock(m_mutex);
    m_isStreaming = false;
    m_isStreamingToAll = false;
}

void P2PStreamManager::streamDictionary(
    const pf::PropertyList::Dictionary& dictionary, const std::vector<std::shared_ptr<P2PDeviceSession>>& devices)
{
    // Uses the same key as a dictionary riding on a frame, so the receiver handles both alike.
    // With no video entry, nothing of it reaches the decoder.
    const pf::PropertyList::Dictionary message { { P2PSessionDictKey::customData, pf::PropertyList(dictionary) } };
    for (const auto& device : devices)
        if (device)
            device->sendDictionary(message);
}

void P2PStreamManager::sendDictionary(const pf::PropertyList::Dictionary& dictionary)
{
    pf::MutexLocker lock(m_mutex);
    if (!m_customDictToSend) {
        m_customDictToSend = dictionary;
        return;
    }
    // Merges the top level only: {a: 1, b: 2} waiting and {b: 3, c: 4} new give {a: 1, b: 3, c:
    // 4}. A nested dictionary under a shared key is replaced whole.
    for (const auto& [key, value] : dictionary)
        (*m_customDictToSend)[key] = value;
}

void P2PStreamManager::sendBuffer(const std::shared_ptr<const gfx::PixelBuffer>& buffer)
{
    if (!buffer)
        return;
    sendPicture(buffer, { double(buffer->width()), double(buffer->height()) });
}

// Clearing the lowest bit rounds a side down to even, so 853 becomes 852, and the floor of 2 keeps
// a tiny side from becoming 0. A frame and the same frame turned by 90 degrees get the same size.
gfx::Size P2PStreamManager::encodedSize(gfx::Size frame) const
{
    const float ratio = aspectRatioOf(frame);
    const VideoQuality quality = m_videoEncoder->videoQuality();
    // The session takes even sides only.
    return { double(std::max(2, videoQualityWidth(quality, ratio) & ~1)),
        double(std::max(2, videoQualityHeight(quality, ratio) & ~1)) };
}

void P2PStreamManager::sendPicture(const std::shared_ptr<const gfx::PixelBuffer>& picture, gfx::Size frame)
{
    if (!picture)
        return;
    const float ratio = aspectRatioOf(frame);
    bool changed;
    {
        pf::MutexLocker lock(m_mutex);
        // An exact comparison is enough: 1920x1080 and 1280x720 divide to the same float, so
        // switching between them leaves the encoder's shape alone, while 640x480 (1.33) changes
        // it.
        changed = ratio != m_preferredEncoderAspectRatio;
        m_preferredEncoderAspectRatio = ratio;
    }
    // The shape goes in before the picture it belongs to. Both encoder calls are made unlocked,
    // since the encoder's callback can run on this very thread and takes m_mutex.
    if (changed)
        m_videoEncoder->setFrameAspectRatio(ratio);
    m_videoEncoder->encodeBuffer(picture, currentHostTime());
}

void P2PStreamManager::videoEncoderDidFinishEncodingVideo(
    P2PVideoEncoder& encoder, const std::shared_ptr<const SampleBuffer>& sample)
{
    // Both encoders report here and are told apart by address. The placeholder's output is never
    // sent; only its format description is wanted.
    if (&encoder == m_formatDescriptionVideoEncoder.get()) {
        auto description = sample->formatDescription;
        // One output is enough. A later prepareForReceivingBuffers() starts the encoder again.
        encoder.stopRunning();
        // The decoder belongs to the main thread, so the description is passed there. The weak
        // reference lets the manager go away in the meantime.
        pf::DispatchQueue::main().async([weak = weak_from_this(), description] {
            if (auto manager = weak.lock())
                manager->takePlaceholderOutput(description);
        });
        return;
    }
    std::vector<std::shared_ptr<P2PDeviceSession>> devices;
    float ratio;
    std::optional<pf::PropertyList::Dictionary> custom;
    {
        pf::MutexLocker lock(m_mutex);
        // Tested before the dictionary is taken, so a frame dropped here leaves it waiting for the
        // next one.
        if (!m_isStreaming || &encoder != m_videoEncoder.get() || m_activeDevices.empty() || sample->data.empty())
            return;
        devices = m_activeDevices;
        ratio = m_preferredEncoderAspectRatio;
        // Taken under the same lock as the device list, so a dictionary rides on one frame only
        // and goes to the devices active at that moment.
        custom = std::move(m_customDictToSend);
        m_customDictToSend.reset();
    }
    // Archived once for every receiver; a frame without a dictionary of the program's (most of them) straight from
    // its units.
    pf::Result<std::vector<uint8_t>> archive = std::vector<uint8_t> {};
    if (custom) {
        pf::PropertyList::Dictionary message;
        message[P2PSessionDictKey::videoBuffer] = pf::PropertyList(sample->data);
        message[P2PSessionDictKey::aspectRatio] = pf::PropertyList(double(ratio));
        message[P2PSessionDictKey::customData] = pf::PropertyList(std::move(*custom));
        archive = pf::archiveRootObject(pf::PropertyList(std::move(message)));
    } else {
        archive = archiveVideoMessage(sample->data, ratio);
    }
    if (archive.isError()) {
        pf::console("could not write to dict");
        return;
    }
    for (const auto& device : devices)
        device->sendPacket(archive.value());
}

void P2PStreamManager::takePlaceholderOutput(std::shared_ptr<const VideoFormatDescription> description)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_videoDecoder) {
        // An existing decoder is kept and gets a new description only if it differs or was cleared
        // by setPreferredDecoderAspectRatio().
        auto current = m_videoDecoder->formatDescription();
        if (!current || !description || !(*current == *description))
            m_videoDecoder->setFormatDescription(description);
        return;
    }
    m_videoDecoder = P2PVideoDecoder::create(description);
    m_videoDecoder->setDelegate(weak_from_this());
}

void P2PStreamManager::setPreferredDecoderAspectRatio(float ratio)
{
    // Video messages repeat their ratio, so without this check each frame would clear the
    // description and encode the placeholder again.
    if (ratio == m_preferredDecoderAspectRatio)
        return;
    m_preferredDecoderAspectRatio = ratio;
    // Must come before prepareForReceivingBuffers(), so that the placeholder is encoded in the new
    // shape.
    m_formatDescriptionVideoEncoder->setFrameAspectRatio(ratio);
    // The old description does not fit units of the new shape. The decoder has none until the new
    // placeholder output arrives.
    if (m_videoDecoder)
        m_videoDecoder->setFormatDescription(nullptr);
    prepareForReceivingBuffers();
}

// Program dictionaries and DJI data are delivered before the decoder and the shown sender are
// looked at, so they arrive from any device, even while no decoder exists.
void P2PStreamManager::sessionManagerDidReceiveBuffer(
    P2PSessionManager& manager, const std::vector<uint8_t>& message, const std::shared_ptr<P2PDeviceSession>& device)
{
    ORV_ASSERT_MAIN_THREAD();
    std::optional<pf::PropertyList::Dictionary> dictionary;
    // A frame alone (the most of the messages) is laid out as this side writes one and read straight from its
    // bytes; any other message goes to the archive's reader.
    if (auto frame = readVideoMessage(message)) {
        dictionary = pf::PropertyList::Dictionary { { P2PSessionDictKey::videoBuffer,
                                                        pf::PropertyList(std::move(frame->units)) },
            { P2PSessionDictKey::aspectRatio, pf::PropertyList(double(frame->aspectRatio)) } };
    } else if (auto decoded = pf::unarchiveRootObject(message);
               decoded.isError() || !holdsOnlyMessageKinds(decoded.value())) {
        pf::console("Couldn't read file.");
    } else if (auto* root = decoded.value().getIf<pf::PropertyList::Dictionary>()) {
        dictionary = std::move(*root);
    }

    // Gives null both for a missing key and for a message that could not be read, so the steps
    // below need no check of their own. The pointer is mutable so that the units can be moved out.
    auto find = [&](const char* key) -> pf::PropertyList* {
        if (!dictionary)
            return nullptr;
        auto found = dictionary->find(key);
        return found == dictionary->end() ? nullptr : &found->second;
    };
    if (auto* custom = find(P2PSessionDictKey::customData); custom && custom->asDictionary()) {
        if (auto target = delegate())
            target->streamManagerDidReceiveCustomDictionary(*this, *custom->asDictionary(), device);
    }

    // The frame's units and its shape, taken out of the message read.
    std::optional<std::vector<uint8_t>> units;
    std::optional<float> shape;
    auto* video = find(P2PSessionDictKey::videoBuffer);
    auto* ratio = find(P2PSessionDictKey::aspectRatio);
    if (video && video->getIf<pf::PropertyList::Data>() && ratio && ratio->asReal()) {
        // aspectRatioOf() never gives less than 1, so 1.78 is taken, while 0.56, 60 or a NaN
        // leaves the shape unset.
        float received = float(*ratio->asReal());
        // A ratio that cannot size a frame is not taken; the frame still goes on.
        if (std::isfinite(received) && received >= 1 && received <= 45)
            shape = received;
        units = std::move(*video->getIf<pf::PropertyList::Data>());
    }
    if (auto* dji = find(P2PSessionDictKey::djivideoBuffer); dji && dji->getIf<pf::PropertyList::Data>()) {
        std::shared_ptr<DJIStreamMasterDelegate> target;
        {
            pf::MutexLocker lock(m_mutex);
            // The strong reference keeps the delegate alive through the call, which is made after
            // the lock is released.
            target = m_djiDelegate.lock();
        }
        if (target)
            target->streamManagerDidReceiveDJIVideoBuffer(*this, *dji->getIf<pf::PropertyList::Data>(), device);
    }
    // Returning before the view is touched means that no sender can claim it until there is a
    // decoder.
    if (!m_videoDecoder) {
        pf::console("Nearcast.Manager:- Received buffer from " + device->description() + " but decoder is unavailable");
        return;
    }
    auto view = streamView();
    // The local peer's ID means the view is free, and the first device to get here claims it. The
    // comparison below then holds at once, so the frame that claimed the view is decoded too.
    if (view->peerId() == manager.localPeerID()) {
        view->setPeerId({}, device->peerID());
        if (auto target = delegate())
            target->streamManagerDidBeginReceivingVideoStreamFromDevice(*this, device);
    }
    if (view->peerId() == device->peerID()) {
        // Only the sender shown gives the decoder its shape: another one's frames, refused, leave it as it is.
        if (shape)
            setPreferredDecoderAspectRatio(*shape);
        if (!m_videoDecoder->isRunning())
            m_videoDecoder->startRunning();
        // Only a video message's units go to the decoder: other bytes from the peer are never taken for a frame.
        if (units)
            m_videoDecoder->decodeData(std::move(*units));
    } else {
        pf::console("Not allowed to accept incoming video stream from " + device->name());
    }
}

void P2PStreamManager::sessionManagerDevicesDidUpdate(P2PSessionManager& manager)
{
    ORV_ASSERT_MAIN_THREAD();
    auto devices = manager.devices();
    if (auto target = delegate())
        target->streamManagerDidUpdateNearbyDevices(*this, devices);
    auto view = streamView();
    for (const auto& device : devices) {
        if (device->peerID() != view->peerId())
            continue;
        // Only the loss of the sender shown matters here. Putting the local ID back frees the view
        // for the next device that sends.
        if (device->state() == net::PeerSessionState::notConnected) {
            if (auto target = delegate())
                target->streamManagerDidDisconnectVideoStreamFromDevice(*this, device);
            view->setPeerId({}, manager.localPeerID());
        }
        break;
    }
    bool toAll;
    {
        pf::MutexLocker lock(m_mutex);
        toAll = m_isStreamingToAll;
    }
    // The whole list is taken whatever each device's state. The flag was copied out first because
    // setActiveDevices() locks the same mutex.
    if (toAll)
        setActiveDevices(devices);
}

void P2PStreamManager::videoDecoderDidFinishDecodingVideo(const std::shared_ptr<const SampleBuffer>& sample)
{
    // streamView() asserts the main thread, so the decoder has to deliver its pictures there.
    streamView()->appendBuffer(*sample);
}

}
