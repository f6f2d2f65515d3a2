// Recording at the encoder's cost. The launched program (headless host, synthetic camera with its tone microphone,
// real time) records a take while its viewfinder runs, started and stopped by taps on its shutter turned to movies
// as a user records one (the movie's overlay made, the recording look shown); in the same run, in turns with it, a
// bare FFmpeg encoder encodes the same camera's pictures with the movie writer's own settings (libx264 veryfast,
// zerolatency, GOP 24, no B-frames, 5 Mb/s, the movie's size at the camera's rate) and, when the take has a sound
// track, the same microphone's tone with the writer's AAC settings (FFmpeg's encoder, its fast search, 192 kb/s,
// 44.1 kHz mono). Each runs as this executable started again under `taskset`, on one processor and then on two. Both
// are fed on real time and hold at most a second of pictures for their encoder; a picture that would make it more is
// left out.
//
// A row a run: the pictures kept (counted in the saved file by ffprobe) of those the camera made during the take,
// the processor time of the whole process while recording for each picture kept (and, for the program, that less
// what its viewfinder alone used in the seconds before), the processors used, and the peak resident memory (the
// program's from just before the take began until its movie was saved). The load average stands beside each row.
// Last, the program recording on one processor with its encoder held up for a second mid-take, as a machine busy
// with other work holds it: the queue ahead of the encoder is to ride that out within the memory goal.
//
//   recording_bench                     the table; ORVANE_RECORDING_SECONDS sets the take (default 20),
//                                       ORVANE_RECORDING_PROCESSORS the processors ("13,14": one is the first),
//                                       ORVANE_RECORDING_ROUNDS the turns of program and encoder (default 1)
//   recording_bench --take SECONDS STALL   one take of the program (STALL seconds held mid-take, 0 for none); its
//                                       figures add the processor time a picture of each thread, the pictures
//                                       lost before the recorder and the window's frames and the preview's pictures
//                                       a second; ORVANE_RECORDING_PEAK=PREFIX writes what the process holds at its
//                                       busiest (PeakWatch below)
//   recording_bench --bare SECONDS WIDTH HEIGHT RATE SOUND   the bare encoder alone (SOUND 1: with the tone)
//   recording_bench --picture THREADS   the take's picture alone, made as the frame chain makes it (renderPictures)

#include "app/capture/CaptureManager.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/capture/MetalCamera.h"
#include "app/capture/Recorder.h"
#include "app/program/ProgramMain.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "bench/viewfinder/BenchLaunch.h"
#include "bench/viewfinder/BenchProgram.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/CropFilter.h"
#include "platform/imaging/MultilayerCompositingFilter.h"
#include "platform/imaging/TransformFilter.h"
#include "platform/media/CaptureDataOutput.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/SyntheticCamera.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <malloc.h>
#include <map>
#include <mutex>
#include <optional>
#include <sched.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using bench::Clock;
using bench::millisecondsSince;

// A run's figures, as a child prints them on its last line: `figures key=value …`.
using Figures = std::map<std::string, double>;

void printFigures(const Figures& figures)
{
    std::printf("figures");
    for (const auto& [key, value] : figures)
        std::printf(" %s=%.4f", key.c_str(), value);
    std::printf("\n");
    std::fflush(stdout);
}

std::optional<Figures> parseFigures(const std::string& text)
{
    auto at = text.rfind("figures ");
    if (at == std::string::npos)
        return std::nullopt;
    std::istringstream words(text.substr(at + 8));
    Figures figures;
    for (std::string word; words >> word;)
        if (auto equals = word.find('='); equals != std::string::npos)
            figures[word.substr(0, equals)] = std::atof(word.c_str() + equals + 1);
    return figures;
}

// Runs a program with its output read back; its errors go to `errors`. Its exit status, or -1 when it did not start.
int runProgram(const std::vector<std::string>& words, std::string& output, const std::string& errors)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> copies = words;
    std::vector<char*> argv;
    for (auto& word : copies)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return -1;
    }
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        output.append(chunk, std::size_t(got));
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The pictures of a file's first video stream, as ffprobe counts them by decoding it; -1 when it cannot.
int picturesIn(const std::filesystem::path& file)
{
    std::string output;
    int status = runProgram({ "ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                "stream=nb_read_frames", "-of", "csv=p=0", file.string() },
        output, "/dev/null");
    return status == 0 && !output.empty() ? std::atoi(output.c_str()) : -1;
}

double processorsUsed(double processorMilliseconds, double wallSeconds)
{
    return wallSeconds > 0 ? processorMilliseconds / (wallSeconds * 1000) : 0;
}

// With ORVANE_RECORDING_PEAK=PREFIX, what the process holds at its busiest during the take: each time the resident
// size passes its peak so far by a mebibyte, the mappings with what each keeps resident go to PREFIX.smaps and the
// heap's account of its arenas to PREFIX.xml (the last written is the peak's).
class PeakWatch {
public:
    PeakWatch()
    {
        if (const char* prefix = std::getenv("ORVANE_RECORDING_PEAK"))
            m_watch = std::thread([this, prefix = std::string(prefix)] { watch(prefix); });
    }
    ~PeakWatch()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_stop.notify_all();
        if (m_watch.joinable())
            m_watch.join();
    }
    PeakWatch(const PeakWatch&) = delete;
    PeakWatch& operator=(const PeakWatch&) = delete;

private:
    void watch(const std::string& prefix)
    {
        double peak = 0;
        std::ofstream timeline(prefix + ".timeline");
        const auto started = Clock::now();
        std::unique_lock lock(m_mutex);
        while (!m_stop.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stopped; })) {
            const double resident = bench::statusMebibytes("VmRSS");
            const auto heap = mallinfo2();
            timeline << millisecondsSince(started) / 1000 << " " << resident << " " << double(heap.uordblks) / 1048576
                     << " " << double(heap.fordblks) / 1048576 << "\n";
            if (resident < peak + 1)
                continue;
            peak = resident;
            std::ofstream(prefix + ".smaps") << "resident " << resident << " MiB\n" << bench::processMappings();
            if (FILE* out = std::fopen((prefix + ".xml").c_str(), "w")) {
                malloc_info(0, out);
                std::fclose(out);
            }
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopped { false };
    std::thread m_watch;
};

// The viewfinder's shutter, through which a user turns to movies and starts and stops a take.
orv::SwipeableCameraButton* shutterOf(bench::Launched& launched)
{
    auto viewfinder = launched.program->viewfinder();
    auto overlay = viewfinder ? viewfinder->overlayView() : nullptr;
    return overlay && overlay->proInterfaceOverlay() ? overlay->proInterfaceOverlay()->swipableCameraButton().get()
                                                     : nullptr;
}

// A finger's tap on the middle of a view, as a user's: the loop runs on real time while it is down.
void tapOn(bench::Launched& launched, const ui::View& view)
{
    const auto frame = view.convertRectTo(view.bounds(), nullptr);
    const gfx::Point middle { frame.midX(), frame.midY() };
    launched.host.touchDown(middle);
    launched.run(0.08, {});
    launched.host.touchUp(middle);
}

// A swipe across the shutter, which turns it to movies: whether it did.
bool turnToMovies(bench::Launched& launched, orv::SwipeableCameraButton& shutter)
{
    const auto frame = shutter.convertRectTo(shutter.bounds(), nullptr);
    const gfx::Point from { frame.minX() + 8, frame.midY() }, to { frame.maxX() - 8, frame.midY() };
    constexpr int steps = 9;
    launched.host.touchDown(from);
    for (int step = 1; step <= steps; ++step) {
        launched.run(0.3 / steps, {});
        launched.host.touchMove(from + (to - from) * (double(step) / steps));
    }
    launched.host.touchUp(to);
    launched.run(0.5, {});
    return shutter.recordVideo();
}

// Runs the loop until `done`, for at most `seconds`: whether it came.
bool runUntil(bench::Launched& launched, double seconds, const std::function<bool()>& done)
{
    const auto started = Clock::now();
    while (!done()) {
        if (millisecondsSince(started) > seconds * 1000)
            return false;
        launched.run(0.002, {});
    }
    return true;
}

// One take of the launched program, as a user starts and stops it in the viewfinder (a swipe across the shutter to
// movies, a tap to start, one to stop); with `stallSeconds`, the encoder is held that long once, halfway through.
int recordTake(double seconds, double stallSeconds)
{
    bench::setUpAsTheProgram();
    Figures figures;
    {
        bench::Launched launched;
        if (!launched.runUntilFirstPicture(20)) {
            std::fprintf(stderr, "no camera picture reached the screen\n");
            return 1;
        }
        launched.run(1.0, {});
        auto* shutter = shutterOf(launched);
        if (!shutter || !turnToMovies(launched, *shutter)) {
            std::fprintf(stderr, "the shutter did not turn to movies\n");
            return 1;
        }
        auto viewfinder = launched.program->viewfinder();
        auto capture = viewfinder->captureManager();
        auto filters = capture->filterManager();
        auto device = capture->videoCamera()->videoCaptureDevice();
        const int rate = int(std::lround(1 / device->activeMinFrameDuration()));
        // What the viewfinder alone uses.
        const double viewingFrom = bench::processUsageMilliseconds();
        const auto viewingStarted = Clock::now();
        launched.run(2.0, {});
        const double viewingPerSecond
            = (bench::processUsageMilliseconds() - viewingFrom) / (millisecondsSince(viewingStarted) / 1000);
        figures["viewfinderPeakMiB"] = bench::statusMebibytes("VmHWM");

        bench::resetPeakResidentSize();
        PeakWatch peakWatch;
        // The tap makes the take's recorder at once and starts it a moment later.
        tapOn(launched, *shutter);
        auto recorder = filters->recorder();
        if (!recorder || recorder->isRecording()) {
            std::fprintf(stderr, "the shutter did not make a recorder before the take began\n");
            return 1;
        }
        if (stallSeconds > 0) {
            // Set before the recorder starts; run on its queue only.
            const int stallAt = int(seconds * rate / 2);
            recorder->beforeEncoding = [stallAt, stallSeconds, encoded = 0]() mutable {
                if (++encoded == stallAt)
                    std::this_thread::sleep_for(std::chrono::duration<double>(stallSeconds));
            };
        }
        if (!runUntil(launched, 5, [&] { return filters->recording(); })) {
            std::fprintf(stderr, "the recording did not start\n");
            return 1;
        }
        launched.run(0.1, {});
        const int keptBefore = recorder->keptFrameCount();
        auto output = capture->videoCamera()->videoDataOuput();
        auto cameraDrops = [&] { return output ? output->droppedCount() + output->missedCount() : 0; };
        const int cameraDropsBefore = cameraDrops();
        auto preview = launched.preview();
        const int shownBefore = preview ? preview->shownPictureCount() : 0;
        int windowFrames = 0;
        const double usedFrom = bench::processUsageMilliseconds();
        const auto threadsFrom = bench::threadProcessorMilliseconds();
        const auto recordingStarted = Clock::now();
        launched.run(seconds, [&](double) { ++windowFrames; });
        const double recorded = millisecondsSince(recordingStarted) / 1000;
        // What the viewfinder painted meanwhile: the window's frames and the camera pictures its preview showed.
        figures["windowFramesPerSecond"] = windowFrames / recorded;
        figures["previewPicturesPerSecond"] = ((preview ? preview->shownPictureCount() : 0) - shownBefore) / recorded;
        const double used = bench::processUsageMilliseconds() - usedFrom;
        const int kept = recorder->keptFrameCount() - keptBefore;
        // Pictures lost before the recorder (the camera's output queue full, the frame thread behind).
        figures["cameraDropped"] = cameraDrops() - cameraDropsBefore;
        // Where the processor time went, by thread, for each picture kept.
        for (const auto& [name, milliseconds] : bench::threadProcessorMilliseconds()) {
            const auto before = threadsFrom.find(name);
            const double spent = milliseconds - (before == threadsFrom.end() ? 0 : before->second);
            if (kept > 0 && spent / kept >= 0.05)
                figures["thread:" + name] = spent / kept;
        }
        tapOn(launched, *shutter);
        auto overlay = viewfinder->overlayView();
        if (!runUntil(launched, 60, [&] { return !filters->recorder() && !overlay->savingMedia(); })) {
            std::fprintf(stderr, "the movie was not saved within a minute\n");
            return 1;
        }
        figures["peakMiB"] = bench::statusMebibytes("VmHWM");
        figures["offered"] = recorder->keptFrameCount() + recorder->droppedFrameCount();
        figures["recorderKept"] = recorder->keptFrameCount();
        figures["msPerPicture"] = kept > 0 ? used / kept : 0;
        figures["recordingMsPerPicture"] = kept > 0 ? (used - viewingPerSecond * recorded) / kept : 0;
        figures["viewfinderMsPerSecond"] = viewingPerSecond;
        figures["processors"] = processorsUsed(used, recorded);
        figures["width"] = recorder->size().width;
        figures["height"] = recorder->size().height;
        figures["rate"] = rate;
        figures["sound"] = recorder->recordSound() ? 1 : 0;
        auto movie = bench::newestMovie(launched.home.path);
        figures["kept"] = movie.empty() ? -1 : picturesIn(movie);
    }
    printFigures(figures);
    return 0;
}

// The bare encoder's sound: the tone microphone's 440 Hz at 44.1 kHz mono, made and encoded with the movie
// writer's AAC settings as each 1024 samples fall due, the packets written to a file of their own.
class BareSound {
public:
    static constexpr int sampleRate = 44100, frameSize = 1024;

    // Whether the encoder opened.
    bool open()
    {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        m_codec = aac ? avcodec_alloc_context3(aac) : nullptr;
        if (!m_codec)
            return false;
        m_codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        m_codec->sample_rate = sampleRate;
        av_channel_layout_default(&m_codec->ch_layout, 1);
        m_codec->bit_rate = 192000;
        m_codec->time_base = { 1, sampleRate };
        av_opt_set(m_codec->priv_data, "aac_coder", "fast", 0);
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        m_file = ::mkstemps(m_path, 4);
        return avcodec_open2(m_codec, aac, nullptr) >= 0 && m_frame && m_packet && m_file >= 0;
    }
    ~BareSound()
    {
        if (m_file >= 0) {
            ::close(m_file);
            ::unlink(m_path);
        }
        av_packet_free(&m_packet);
        av_frame_free(&m_frame);
        avcodec_free_context(&m_codec);
    }

    // Encodes the sound due by `seconds`, as the microphone hands it over (whole buffers); whether it all went.
    bool encodeUntil(double seconds)
    {
        while (double(m_made + frameSize) / sampleRate <= seconds) {
            std::int16_t samples[frameSize];
            constexpr double pi = 3.14159265358979323846;
            for (int i = 0; i < frameSize; ++i)
                samples[i] = std::int16_t(8000 * std::sin(2 * pi * 440 * double(m_made + i) / sampleRate));
            av_frame_unref(m_frame);
            m_frame->nb_samples = frameSize;
            m_frame->format = m_codec->sample_fmt;
            m_frame->sample_rate = sampleRate;
            av_channel_layout_copy(&m_frame->ch_layout, &m_codec->ch_layout);
            if (av_frame_get_buffer(m_frame, 0) < 0)
                return false;
            auto* to = reinterpret_cast<float*>(m_frame->data[0]);
            for (int i = 0; i < frameSize; ++i)
                to[i] = samples[i] / 32768.0f;
            m_frame->pts = m_made;
            m_made += frameSize;
            if (avcodec_send_frame(m_codec, m_frame) < 0)
                return false;
            while (avcodec_receive_packet(m_codec, m_packet) == 0) {
                m_written = m_written && ::write(m_file, m_packet->data, std::size_t(m_packet->size)) == m_packet->size;
                av_packet_unref(m_packet);
            }
        }
        return m_written;
    }

private:
    AVCodecContext* m_codec { nullptr };
    AVFrame* m_frame { nullptr };
    AVPacket* m_packet { nullptr };
    char m_path[40] = "/tmp/orvane-bare-sound-XXXXXX.aac";
    int m_file { -1 };
    std::int64_t m_made { 0 };
    bool m_written { true };
};

// The bare encoder: the synthetic camera's pictures cut to the movie's shape and scaled to its size in 4:2:0 (a
// second of them, made first and then taken in turn), each encoded as it falls due on real time, the packets
// written to a raw H.264 file; with `sound`, the tone's sound encoded beside them as it falls due.
int bareEncode(double seconds, int width, int height, int rate, bool sound)
{
    av_log_set_level(AV_LOG_ERROR);
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (!h264 || width < 2 || height < 2 || rate < 1) {
        std::fprintf(stderr, "no libx264, or no size to encode\n");
        return 1;
    }
    std::vector<AVFrame*> frames;
    for (int i = 0; i < rate; ++i) {
        auto picture = camera->nextVideoFrame(double(i) / rate);
        AVFrame* frame = av_frame_alloc();
        if (!picture || !frame) {
            std::fprintf(stderr, "no camera picture\n");
            return 1;
        }
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = width;
        frame->height = height;
        if (av_frame_get_buffer(frame, 0) < 0) {
            std::fprintf(stderr, "out of memory\n");
            return 1;
        }
        // The middle of the camera's picture, as the format's crop takes it.
        const int fromHeight = std::min(picture->height(), height * picture->width() / width);
        const int top = (picture->height() - fromHeight) / 2;
        SwsContext* sws = sws_getContext(picture->width(), fromHeight, AV_PIX_FMT_BGRA, width, height,
            AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        const std::uint8_t* from[4] = { picture->planeData(0) + std::ptrdiff_t(top) * picture->bytesPerRow(0) };
        int fromStride[4] = { picture->bytesPerRow(0) };
        sws_scale(sws, from, fromStride, 0, fromHeight, frame->data, frame->linesize);
        sws_freeContext(sws);
        frames.push_back(frame);
    }
    camera.reset();
    // The movie writer's settings.
    AVCodecContext* codec = avcodec_alloc_context3(h264);
    codec->width = width;
    codec->height = height;
    codec->time_base = { 1, rate };
    codec->framerate = { rate, 1 };
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->bit_rate = 5242880;
    codec->gop_size = 24;
    codec->max_b_frames = 0;
    av_opt_set(codec->priv_data, "preset", "veryfast", 0);
    av_opt_set(codec->priv_data, "tune", "zerolatency", 0);
    if (avcodec_open2(codec, h264, nullptr) < 0) {
        std::fprintf(stderr, "cannot open libx264\n");
        return 1;
    }
    AVPacket* packet = av_packet_alloc();
    char path[] = "/tmp/orvane-bare-encode-XXXXXX.h264";
    const int file = ::mkstemps(path, 5);
    if (!packet || file < 0) {
        std::fprintf(stderr, "no file to write\n");
        return 1;
    }
    std::optional<BareSound> tone;
    if (sound && !tone.emplace().open()) {
        std::fprintf(stderr, "cannot open the AAC encoder\n");
        return 1;
    }
    bool written = true;
    auto drain = [&] {
        while (avcodec_receive_packet(codec, packet) == 0) {
            written = written && ::write(file, packet->data, std::size_t(packet->size)) == packet->size;
            av_packet_unref(packet);
        }
    };

    const int total = int(std::lround(seconds * rate));
    int next = 0, encoded = 0;
    const double usedFrom = bench::processUsageMilliseconds();
    const auto start = Clock::now();
    while (next < total) {
        const int due = std::min(total - 1, int(millisecondsSince(start) / 1000 * rate));
        if (next > due) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(std::int64_t(1e6 * next / rate)));
            continue;
        }
        // A second of pictures waits at most; older ones are left out.
        if (due - next >= rate)
            next = due - rate + 1;
        if (tone && !tone->encodeUntil(millisecondsSince(start) / 1000)) {
            written = false;
            break;
        }
        AVFrame* frame = frames[std::size_t(next % int(frames.size()))];
        frame->pts = next;
        if (avcodec_send_frame(codec, frame) < 0)
            break;
        drain();
        ++encoded;
        ++next;
    }
    if (avcodec_send_frame(codec, nullptr) == 0)
        drain();
    const double recorded = millisecondsSince(start) / 1000;
    const double used = bench::processUsageMilliseconds() - usedFrom;
    ::close(file);
    Figures figures;
    figures["offered"] = total;
    figures["msPerPicture"] = encoded > 0 ? used / encoded : 0;
    figures["processors"] = processorsUsed(used, recorded);
    figures["peakMiB"] = bench::statusMebibytes("VmHWM");
    figures["kept"] = written ? picturesIn(path) : -1;
    ::unlink(path);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    for (AVFrame* frame : frames)
        av_frame_free(&frame);
    printFigures(figures);
    return 0;
}

// The take's picture alone, as the frame chain makes it on `threads` threads: a camera frame drawn smaller about its
// centre (a lens wider than the camera), cut to the movie's shape and stretched to its size, an overlay of frame
// lines and marks laid over it, written into the encoder's 4:2:0 planes. Figures: the median and tenth percentile
// of the real time of a picture, and the process's processor time a picture, over 120 pictures.
int renderPictures(int threads)
{
    constexpr int width = 1920, height = 1318, count = 120;
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    auto frame = camera->nextVideoFrame(0);
    if (!frame) {
        std::fprintf(stderr, "no camera picture\n");
        return 1;
    }
    std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        auto* row = rgba.data() + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            // Clear but for white lines across every 200 rows, half covering, and a mark every 300 columns.
            const std::uint8_t cover = y % 200 < 3 ? 160 : x % 300 < 2 ? 255 : 0;
            std::memset(row + 4 * x, 255, 3);
            row[4 * x + 3] = cover;
        }
    }
    // Kept as the movie's overlay is, as the stretches of its rows that are not clear.
    const auto overlay = img::Image::fromOverlay(gfx::Image::fromRGBA(rgba.data(), width, height, width * 4));
    auto scale = img::TransformFilter::create();
    scale->setScale(0.89, 0.89);
    auto crop = img::CropFilter::create();
    const double kept = double(height) * frame->width() / width / frame->height();
    crop->setRegion({ 0, (1 - kept) / 2, 1, kept });
    auto chain = crop->outputImage(scale->outputImage(img::Image::fromPixelBuffer(frame, img::Alpha::opaque)));
    auto blend = img::MultilayerCompositingFilter::create();
    blend->setLayers({ img::CompositingLayer::atTopLeft(overlay) });
    auto picture = blend->outputImage(chain.stretched(width, height));
    auto planes = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::yuv420Planar);
    const img::Context context(threads);
    std::vector<double> milliseconds;
    const double usedFrom = bench::processUsageMilliseconds();
    for (int i = 0; i < count; ++i) {
        const auto started = Clock::now();
        if (auto done = context.render(picture, img::Yuv420Target::of(*planes)); done.isError()) {
            std::fprintf(stderr, "%s\n", done.error().message.c_str());
            return 1;
        }
        milliseconds.push_back(millisecondsSince(started));
    }
    Figures figures;
    figures["medianMs"] = bench::percentile(milliseconds, 0.5);
    figures["tenthMs"] = bench::percentile(milliseconds, 0.1);
    figures["processorMs"] = (bench::processUsageMilliseconds() - usedFrom) / count;
    printFigures(figures);
    return 0;
}

std::string numberText(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// This executable started again under taskset on `processors` ("14" or "13,14"); its figures, or none when it failed
// (what it said is then printed).
std::optional<Figures> runPinned(const std::string& processors, std::vector<std::string> words)
{
    std::vector<std::string> command { "taskset", "-c", processors, std::filesystem::read_symlink("/proc/self/exe") };
    command.insert(command.end(), words.begin(), words.end());
    std::string output;
    const std::string errors = "/tmp/orvane-recording-bench-" + std::to_string(::getpid()) + ".log";
    const int status = runProgram(command, output, errors);
    auto figures = status == 0 ? parseFigures(output) : std::nullopt;
    if (!figures) {
        std::fprintf(stderr, "%s %s failed (%d):\n", command[3].c_str(), words[0].c_str(), status);
        std::string said;
        runProgram({ "tail", "-n", "20", errors }, said, "/dev/null");
        std::fprintf(stderr, "%s\n", said.c_str());
    }
    std::filesystem::remove(errors);
    return figures;
}

double loadAverage()
{
    double load[1] {};
    return getloadavg(load, 1) == 1 ? load[0] : 0;
}

struct Row {
    std::string processors;
    std::string run;
    double load { 0 };
    Figures figures;
};

double keptShare(const Figures& f)
{
    return f.at("offered") > 0 ? 100 * f.at("kept") / f.at("offered") : 0;
}

void printRow(const Row& row)
{
    const auto& f = row.figures;
    auto less = f.count("recordingMsPerPicture") ? numberText(std::round(f.at("recordingMsPerPicture") * 10) / 10) : "";
    std::printf("%-10s %5.1f  %-22s %5.0f/%-5.0f %5.1f%%  %8.2f  %11s  %5.2f  %7.1f\n", row.processors.c_str(),
        row.load, row.run.c_str(), f.at("kept"), f.at("offered"), keptShare(f), f.at("msPerPicture"), less.c_str(),
        f.at("processors"), f.at("peakMiB"));
    std::fflush(stdout);
}

std::vector<std::string> processorSets()
{
    std::vector<int> allowed;
    if (const char* set = std::getenv("ORVANE_RECORDING_PROCESSORS")) {
        std::istringstream words(set);
        for (std::string word; std::getline(words, word, ',');)
            allowed.push_back(std::atoi(word.c_str()));
    } else {
        cpu_set_t affinity;
        CPU_ZERO(&affinity);
        if (sched_getaffinity(0, sizeof affinity, &affinity) == 0)
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
                if (CPU_ISSET(cpu, &affinity))
                    allowed.push_back(cpu);
        // The last two the process may use.
        if (allowed.size() > 2)
            allowed.erase(allowed.begin(), allowed.end() - 2);
    }
    if (allowed.empty())
        return {};
    std::vector<std::string> sets { std::to_string(allowed[0]) };
    if (allowed.size() >= 2)
        sets.push_back(std::to_string(allowed[0]) + "," + std::to_string(allowed[1]));
    return sets;
}

double positiveSetting(const char* name, double otherwise)
{
    const char* set = std::getenv(name);
    const double value = set ? std::atof(set) : 0;
    return value > 0 ? value : otherwise;
}

int runTable()
{
    const double seconds = positiveSetting("ORVANE_RECORDING_SECONDS", 20);
    const int rounds = int(positiveSetting("ORVANE_RECORDING_ROUNDS", 1));
    constexpr double stallSeconds = 1;
    constexpr double memoryGoalMiB = 300, processorGoal = 1.5;
    const auto sets = processorSets();
    if (sets.empty()) {
        std::fprintf(stderr, "no processor to run on\n");
        return 1;
    }
    std::printf("A %g s take of the launched program beside the bare encoder of the same camera, in turns\n", seconds);
    std::printf("%-10s %5s  %-22s %11s %6s  %8s  %11s  %5s  %7s\n", "processors", "load", "run", "kept", "", "ms/pic",
        "less viewer", "procs", "peak MiB");
    bool allMet = true;
    std::vector<std::string> unmet;
    for (const auto& processors : sets) {
        for (int round = 0; round < rounds; ++round) {
            Row program { processors, "program", loadAverage(), {} };
            auto take = runPinned(processors, { "--take", numberText(seconds), "0" });
            if (!take)
                return 1;
            program.figures = *take;
            printRow(program);
            const bool sound = take->count("sound") && take->at("sound") > 0;
            Row bare { processors, sound ? "bare encoder, sound" : "bare encoder", loadAverage(), {} };
            auto encoded = runPinned(processors,
                { "--bare", numberText(seconds), numberText(take->at("width")), numberText(take->at("height")),
                    numberText(take->at("rate")), numberText(take->count("sound") ? take->at("sound") : 0) });
            if (!encoded)
                return 1;
            bare.figures = *encoded;
            printRow(bare);
            const double ratio = program.figures.at("msPerPicture") / std::max(1e-9, bare.figures.at("msPerPicture"));
            std::printf("%-10s %5s  %-22s %.2fx the bare encoder's processor time a picture\n", "", "", "", ratio);
            if (ratio > processorGoal)
                unmet.push_back(processors + ": processor time a picture " + numberText(ratio) + "x");
            if (keptShare(bare.figures) >= 100 && keptShare(program.figures) < 100)
                unmet.push_back(processors + ": pictures lost while the bare encoder kept every one");
            if (program.figures.at("peakMiB") > memoryGoalMiB)
                unmet.push_back(processors + ": peak " + numberText(program.figures.at("peakMiB")) + " MiB");
        }
    }
    Row stalled { sets[0], "program, 1 s stall", loadAverage(), {} };
    auto take = runPinned(sets[0], { "--take", numberText(seconds), numberText(stallSeconds) });
    if (!take)
        return 1;
    stalled.figures = *take;
    printRow(stalled);
    if (keptShare(stalled.figures) < 100)
        unmet.push_back(sets[0] + ": pictures lost over a second's stall of the encoder");
    if (stalled.figures.at("peakMiB") > memoryGoalMiB)
        unmet.push_back(sets[0] + ": peak " + numberText(stalled.figures.at("peakMiB")) + " MiB over the stall");
    allMet = unmet.empty();
    std::printf("Goals (≤ %.1fx the encoder's processor time a picture; every picture kept where it keeps every one; "
                "≤ %.0f MiB): %s\n",
        processorGoal, memoryGoalMiB, allMet ? "met" : "not met");
    for (const auto& miss : unmet)
        std::printf("  %s\n", miss.c_str());
    return 0;
}

}

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--take") == 0)
        return recordTake(std::atof(argv[2]), std::atof(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "--picture") == 0)
        return renderPictures(std::atoi(argv[2]));
    if (argc == 7 && std::strcmp(argv[1], "--bare") == 0)
        return bareEncode(
            std::atof(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]) != 0);
    return runTable();
}
