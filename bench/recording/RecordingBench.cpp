// Recording at the encoder's cost: the launched program (headless host, synthetic camera, real time) records a take
// while its viewfinder runs, and in the same run this executable is started again as a bare FFmpeg encoder of the
// same camera's frames with the movie writer's own settings (libx264 veryfast, zerolatency, GOP 24, no B-frames,
// 5 Mb/s, the movie's size and the camera's rate). Both are fed on real time and may hold a second of pictures
// waiting for the encoder; a picture that would make it more is left out.
//
// For each: the pictures kept of those the camera made, the processor time a kept picture (the program's whole
// process while recording, and that less what its viewfinder alone used a second just before), and the peak
// resident memory (the program's from its launch to the saved movie). The load average is given beside them.
//
// Run under `taskset -c N` (one processor) and `taskset -c N,M` (two): the program's threads and the bare encoder
// inherit the affinity. ORVANE_RECORDING_SECONDS sets the take's length (default 10).
//
//   recording_bench --bare-encode SECONDS WIDTH HEIGHT RATE    the bare encoder alone (as the benchmark starts it)

#include "app/capture/FilterManagerCustom.h"
#include "app/capture/MetalCamera.h"
#include "app/capture/Recorder.h"
#include "app/program/ProgramMain.h"
#include "bench/viewfinder/BenchLaunch.h"
#include "bench/viewfinder/BenchProgram.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/SyntheticCamera.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using bench::Clock;
using bench::millisecondsSince;

struct Figures {
    int kept { 0 };
    int offered { 0 };
    double processorPerPicture_ms { 0 };
    double peak_MiB { 0 };
};

// The bare encoder: the synthetic camera's frames at the movie's size in 4:2:0 (two seconds of them, made first
// and then taken in turn), encoded as they fall due on real time. Prints the figures on one line.
int bareEncode(double seconds, int width, int height, int rate)
{
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (!h264) {
        std::fprintf(stderr, "no libx264\n");
        return 1;
    }
    std::vector<AVFrame*> frames;
    for (int i = 0; i < 2 * rate; ++i) {
        auto picture = camera->nextVideoFrame(double(i) / rate);
        if (!picture) {
            std::fprintf(stderr, "no camera picture\n");
            return 1;
        }
        AVFrame* frame = av_frame_alloc();
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = width;
        frame->height = height;
        av_frame_get_buffer(frame, 0);
        // The middle of the camera's picture, as the format's crop takes it.
        int fromHeight = std::min(picture->height(), height * picture->width() / width);
        int top = (picture->height() - fromHeight) / 2;
        SwsContext* sws = sws_getContext(picture->width(), fromHeight, AV_PIX_FMT_BGRA, width, height,
            AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        const std::uint8_t* from[4] = { picture->planeData(0) + std::ptrdiff_t(top) * picture->bytesPerRow(0) };
        int fromStride[4] = { picture->bytesPerRow(0) };
        sws_scale(sws, from, fromStride, 0, fromHeight, frame->data, frame->linesize);
        sws_freeContext(sws);
        frames.push_back(frame);
    }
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
    char path[] = "/tmp/orvane-bare-encode-XXXXXX";
    int file = ::mkstemp(path);
    auto drain = [&] {
        while (avcodec_receive_packet(codec, packet) == 0) {
            if (::write(file, packet->data, std::size_t(packet->size)) < 0)
                break;
            av_packet_unref(packet);
        }
    };

    const int total = int(std::lround(seconds * rate));
    int next = 0, kept = 0;
    const double usedBefore = bench::processUsageMilliseconds();
    const auto start = Clock::now();
    while (next < total) {
        int due = std::min(total - 1, int(millisecondsSince(start) / 1000 * rate));
        if (next > due) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(std::int64_t(1e6 * next / rate)));
            continue;
        }
        // A second of pictures waits at most; older ones are left out.
        if (due - next >= rate)
            next = due - rate + 1;
        AVFrame* frame = frames[std::size_t(next % int(frames.size()))];
        frame->pts = next;
        if (avcodec_send_frame(codec, frame) < 0)
            break;
        drain();
        ++kept;
        ++next;
    }
    avcodec_send_frame(codec, nullptr);
    drain();
    const double used = bench::processUsageMilliseconds() - usedBefore;
    ::close(file);
    ::unlink(path);
    std::printf("%d %d %.3f %.1f\n", kept, total, kept > 0 ? used / kept : 0.0, bench::statusMebibytes("VmHWM"));
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    for (AVFrame* frame : frames)
        av_frame_free(&frame);
    return 0;
}

// This executable started again as the bare encoder, on the same processors.
std::optional<Figures> runBareEncoder(double seconds, int width, int height, int rate)
{
    int output[2];
    if (::pipe(output) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<std::string> words { "/proc/self/exe", "--bare-encode", std::to_string(seconds),
        std::to_string(width), std::to_string(height), std::to_string(rate) };
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::string executable = std::filesystem::read_symlink("/proc/self/exe");
    pid_t child = 0;
    int spawned = posix_spawn(&child, executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        return std::nullopt;
    }
    std::string text;
    char chunk[256];
    for (ssize_t got; (got = ::read(output[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, std::size_t(got));
    ::close(output[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Figures figures;
    if (std::sscanf(text.c_str(), "%d %d %lf %lf", &figures.kept, &figures.offered, &figures.processorPerPicture_ms,
            &figures.peak_MiB)
        != 4)
        return std::nullopt;
    return figures;
}

double takeSeconds()
{
    const char* set = std::getenv("ORVANE_RECORDING_SECONDS");
    double seconds = set ? std::atof(set) : 10;
    return seconds > 0 ? seconds : 10;
}

void recordingAgainstBareEncoder(benchmark::State& state)
{
    pf::markMainThread();
    pf::keepLargeAllocations();
    pf::mapInHeapMemory(orv::firstFrameMemory);
    cpu_set_t affinity;
    CPU_ZERO(&affinity);
    sched_getaffinity(0, sizeof affinity, &affinity);
    const double seconds = takeSeconds();
    for (auto _ : state) {
        double load[3] {};
        getloadavg(load, 3);
        bench::resetPeakResidentSize();
        auto started = Clock::now();
        Figures program;
        gfx::Size movieSize;
        int rate = 0;
        {
            bench::Launched launched;
            auto preview = launched.preview();
            while (!preview || preview->shownPictureCount() == 0) {
                launched.run(0.002, {});
                preview = launched.preview();
                if (millisecondsSince(started) > 20000) {
                    state.SkipWithError("no camera picture reached the screen");
                    return;
                }
            }
            launched.run(1.0, {});
            auto capture = launched.program->viewfinder()->captureManager();
            auto filters = capture->filterManager();
            auto device = capture->videoCamera()->videoCaptureDevice();
            rate = int(std::lround(1 / device->activeMinFrameDuration()));
            // What the viewfinder alone uses.
            double viewingFrom = bench::processUsageMilliseconds();
            auto viewingStarted = Clock::now();
            launched.run(2.0, {});
            double viewingPerSecond
                = (bench::processUsageMilliseconds() - viewingFrom) / (millisecondsSince(viewingStarted) / 1000);
            state.counters["viewfinder_peakRss_MiB"] = bench::statusMebibytes("VmHWM");

            capture->startRecordingVideo();
            launched.run(0.2, {});
            auto recorder = filters->recorder();
            if (!recorder || !filters->recording()) {
                state.SkipWithError("the recording did not start");
                return;
            }
            movieSize = recorder->size();
            int keptBefore = recorder->keptFrameCount(), droppedBefore = recorder->droppedFrameCount();
            double usedFrom = bench::processUsageMilliseconds();
            auto recordingStarted = Clock::now();
            launched.run(seconds, {});
            double recorded = millisecondsSince(recordingStarted) / 1000;
            double used = bench::processUsageMilliseconds() - usedFrom;
            program.kept = recorder->keptFrameCount() - keptBefore;
            int dropped = recorder->droppedFrameCount() - droppedBefore;
            program.offered = program.kept + dropped;
            program.processorPerPicture_ms = program.kept > 0 ? used / program.kept : 0;
            state.counters["program_recordingOnly_msPerPicture"]
                = program.kept > 0 ? (used - viewingPerSecond * recorded) / program.kept : 0;
            state.counters["program_viewfinderAlone_msPerSecond"] = viewingPerSecond;
            capture->stopRecording();
            auto stopped = Clock::now();
            while (filters->recorder() && millisecondsSince(stopped) < 60000)
                launched.run(0.05, {});
            program.peak_MiB = bench::statusMebibytes("VmHWM");
        }
        auto bare = runBareEncoder(seconds, int(movieSize.width), int(movieSize.height), rate);
        if (!bare) {
            state.SkipWithError("the bare encoder did not run");
            return;
        }
        state.counters["processors"] = CPU_COUNT(&affinity);
        state.counters["load_1min"] = load[0];
        state.counters["movie_width"] = movieSize.width;
        state.counters["movie_height"] = movieSize.height;
        state.counters["rate"] = rate;
        state.counters["program_kept%"] = program.offered > 0 ? 100.0 * program.kept / program.offered : 0;
        state.counters["program_msPerPicture"] = program.processorPerPicture_ms;
        state.counters["program_peakRss_MiB"] = program.peak_MiB;
        state.counters["bare_kept%"] = bare->offered > 0 ? 100.0 * bare->kept / bare->offered : 0;
        state.counters["bare_msPerPicture"] = bare->processorPerPicture_ms;
        state.counters["bare_peakRss_MiB"] = bare->peak_MiB;
        state.counters["program_over_bare"] = bare->processorPerPicture_ms > 0
            ? program.processorPerPicture_ms / bare->processorPerPicture_ms
            : 0;
    }
}
BENCHMARK(recordingAgainstBareEncoder)->Iterations(1)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--bare-encode") == 0)
        return bareEncode(std::atof(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
