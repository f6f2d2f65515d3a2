// Memory over a shoot day: the program launched as the journeys launch it (its own launch code in the headless
// host, over a home of the run's own, on the synthetic cameras and a manual clock) and used through its screen as a
// user does, its resident size then against a fresh launch on the same gallery. Each run is a process of its own
// (forked before anything starts), so the fresh launch starts from nothing as the program does:
//
//   stills    ORVANE_MEMORY_STILLS stills (500) through the shutter, one run;
//   takes     ORVANE_MEMORY_TAKES takes (12) of about two seconds each;
//   exports   a shot list and a storyboard of 40 stills exported in turn, ORVANE_MEMORY_EXPORTS times (6);
//   gallery   the gallery of the 500 stills browsed: shot after shot in the single-shot pager, then the grid scrolled
//             to its end and back, twice.
//
// The figures (MiB): the viewfinder alone before the work, after it, the fresh launch, and after minus fresh (the
// goal: within 100), what stays once the heap's free pages are given back after the work (afterGivenBack: what the
// work left held), with the heap's bytes in use and free beside each (what is held, against what the heap keeps
// mapped) and what files map (code, libraries, fonts). Run by `./orvane bench`; `memory_bench
// --benchmark_filter=stills` runs one. ORVANE_MEMORY_IN_PROCESS=1 runs them all in this process, for a profiler
// that follows no fork (heaptrack); ORVANE_MEMORY_MALLOC_INFO=PREFIX writes the heap's account of its arenas at each
// measure to PREFIX.<name>.xml, the mappings with what each keeps resident to PREFIX.<name>.smaps.
// ORVANE_MEMORY_END_AFTER_WORK=1 (in this process) ends it once the work is measured, so a profiler's account of
// what was never freed is what the work left held.

#include "tests/journeys/JourneyFixture.h"

#include "app/capture/CaptureManager.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/capture/Recorder.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SwiftUIPlainIcon.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/program/ProgramMain.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "bench/viewfinder/BenchProgram.h"
#include "platform/core/Assert.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ShareSheet.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

int fromEnvironment(const char* name, int otherwise)
{
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : otherwise;
}

double residentMebibytes()
{
    return bench::statusMebibytes("VmRSS");
}

// The heap's bytes in use (all arenas), in MiB.
double heapInUseMebibytes()
{
    auto info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

// The bytes the heap's arenas keep free, in MiB.
double heapFreeMebibytes()
{
    return double(mallinfo2().fordblks) / (1024 * 1024);
}

// What one run measured, by name, as the child reports it to the bench.
using Figures = std::map<std::string, double>;

// The program on the home given, launched and used through its screen.
class Session : public test::JourneyFixture {
public:
    explicit Session(const std::filesystem::path& home)
    {
        ::setenv("ORVANE_HOME", home.c_str(), 1);
        grantAccess();
        // The share sheet's folder dialog answers with a folder of the home.
        auto chosen = home / "Exported";
        std::filesystem::create_directories(chosen);
        ui::FileChooser::setBackend(
            [chosen](const ui::FileChooserRequest&, ui::FileChooser::Completion done) { done(chosen); });
    }
    ~Session() override { ui::FileChooser::setBackend({}); }
    void TestBody() override { }
    using JourneyFixture::quit;

    bool start()
    {
        launch();
        if (!waitForLivePicture())
            return false;
        settle();
        return true;
    }
    /// The background work of what was done lands, and the screen is left for some frames.
    void settle() { advance(3); }
    /// A user's pause after the work: the free memory's watch looks once a second of real time.
    static void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(2500)); }
    void measure(Figures& figures, const std::string& name)
    {
        figures[name + "_MiB"] = residentMebibytes();
        figures[name + "Heap_MiB"] = heapInUseMebibytes();
        figures[name + "HeapFree_MiB"] = heapFreeMebibytes();
        // What files map of the resident size: the program's code and libraries, fonts.
        figures[name + "Files_MiB"] = bench::statusMebibytes("RssFile");
        if (const char* file = std::getenv("ORVANE_MEMORY_MALLOC_INFO")) {
            if (FILE* out = std::fopen((std::string(file) + "." + name + ".xml").c_str(), "w")) {
                malloc_info(0, out);
                std::fclose(out);
            }
            // The process's mappings with what each keeps resident.
            std::ofstream(std::string(file) + "." + name + ".smaps") << bench::processMappings();
        }
    }

    /// What stays resident once the heap's free pages are given back: what the work left held, not merely free.
    void measureGivenBack(Figures& figures)
    {
        pf::giveBackFreeMemory();
        figures["afterGivenBack_MiB"] = residentMebibytes();
    }

    bool stills(int count, Figures& figures)
    {
        constexpr int step = 50;
        for (int taken = 0; taken < count; taken += step) {
            if (!takeStills(std::size_t(std::min(step, count - taken))))
                return false;
            std::fprintf(stderr, "memory_bench: %d stills, %.0f MiB resident, %.0f MiB heap in use, %.0f MiB free\n",
                std::min(count, taken + step), residentMebibytes(), heapInUseMebibytes(), heapFreeMebibytes());
        }
        figures["stills"] = count;
        return true;
    }

    orv::SwipeableCameraButton& shutter() const
    {
        return *viewfinder()->overlayView()->proInterfaceOverlay()->swipableCameraButton();
    }

    bool takes(int count, Figures& figures)
    {
        auto gallery = orv::GalleryHandler::fromModel();
        auto frame = shutter().convertRectTo(shutter().bounds(), nullptr);
        // A swipe across the shutter turns it to movies.
        drag({ frame.minX() + 8, frame.midY() }, { frame.maxX() - 8, frame.midY() });
        advance(0.5);
        if (!shutter().recordVideo())
            return false;
        auto filters = viewfinder()->captureManager()->filterManager();
        for (int take = 0; take < count; ++take) {
            std::size_t before = gallery->allImages().size();
            tap(shutter());
            if (!waitFor([&] {
                    auto recorder = filters->recorder();
                    return recorder && recorder->keptFrameCount() >= 48;
                }))
                return false;
            tap(shutter());
            if (!waitFor([&] {
                    return gallery->allImages().size() > before && !viewfinder()->overlayView()->savingMedia();
                }))
                return false;
            advance(0.5);
            // The title card offered after a movie: kept as it is.
            if (findViewByText("Save"))
                tapText("Save");
            advance(1);
        }
        figures["takes"] = count;
        return true;
    }

    void openGrid()
    {
        tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
        advance(0.8);
        gridFromTheShot();
    }

    /// From the single-shot gallery, its grid.
    void gridFromTheShot()
    {
        // The grid button is drawn as nine small gallery icons, after the one of the single-shot button.
        std::vector<std::shared_ptr<ui::View>> icons;
        for (const auto& view : visibleViews())
            if (auto each = std::dynamic_pointer_cast<orv::SwiftUIPlainIcon>(view);
                each && each->simpleButtonType() == orv::SimpleButtonType::galleryButton)
                icons.push_back(each);
        if (icons.size() >= 10) {
            tap(*icons[5]);
            advance(0.6);
        }
    }

    bool exports(int count, Figures& figures)
    {
        openGrid();
        if (!tapText("Select"))
            return false;
        advance(0.4);
        if (!tapText("All"))
            return false;
        advance(0.4);
        for (int done = 0; done < count; ++done) {
            std::shared_ptr<ui::View> exportIcon;
            for (const auto& view : visibleViews())
                if (auto each = std::dynamic_pointer_cast<orv::SwiftUIPlainIcon>(view);
                    each && each->simpleButtonType() == orv::SimpleButtonType::exportImageButton)
                    exportIcon = each;
            if (!exportIcon)
                return false;
            tap(*exportIcon);
            advance(0.6);
            if (!tapText(done % 2 == 0 ? "SHOT LIST" : "STORYBOARD"))
                return false;
            if (!waitFor([&] { return findViewByText("EXPORTED") != nullptr; }, 120))
                return false;
            advance(1);
            if (!tapText("OK"))
                return false;
            advance(1);
        }
        figures["exports"] = count;
        return true;
    }

    /// The scroll view showing the most of the window: the grid's.
    std::shared_ptr<ui::ScrollView> largestScrollView() const
    {
        std::shared_ptr<ui::ScrollView> largest;
        double area = 0;
        for (const auto& view : visibleViews())
            if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view);
                scroll && scroll->bounds().width() * scroll->bounds().height() > area) {
                largest = scroll;
                area = scroll->bounds().width() * scroll->bounds().height();
            }
        return largest;
    }

    /// Drags the scroll view a screen at a time one way until it moves no more; the drags it took.
    int scrollToTheEnd(bool down)
    {
        int drags = 0;
        for (; drags < 400; ++drags) {
            auto scroll = largestScrollView();
            if (!scroll)
                return drags;
            auto frame = scroll->convertRectTo(scroll->bounds(), nullptr);
            gfx::Point low { frame.midX(), frame.minY() + frame.height() * 0.85 };
            gfx::Point high { frame.midX(), frame.minY() + frame.height() * 0.15 };
            double before = scroll->contentOffset().y;
            drag(down ? low : high, down ? high : low, 0.25);
            advance(0.8);
            if (std::abs(scroll->contentOffset().y - before) < 1)
                break;
        }
        return drags;
    }

    bool browse(Figures& figures)
    {
        // Shot after shot in the single-shot gallery, then its grid scrolled to the end and back, twice.
        tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
        advance(1);
        if (topScreen() == viewfinder()) {
            std::fprintf(stderr, "memory_bench: the gallery did not open\n");
            return false;
        }
        auto window = host().window()->bounds();
        constexpr int shots = 60;
        for (int shot = 0; shot < shots; ++shot) {
            drag({ window.width() * 0.8, window.height() * 0.5 }, { window.width() * 0.2, window.height() * 0.5 }, 0.2);
            advance(0.8);
        }
        figures["pagerSwipes"] = shots;
        gridFromTheShot();
        int drags = 0;
        for (int pass = 0; pass < 2; ++pass) {
            drags += scrollToTheEnd(true);
            drags += scrollToTheEnd(false);
        }
        figures["gridDrags"] = drags;
        return true;
    }
};

// With ORVANE_MEMORY_END_AFTER_WORK=1 (and ORVANE_MEMORY_IN_PROCESS) the process ends right after the work is
// measured, before anything is let go, so a profiler's account of what was never freed is what the work left held.
void endWhereProfiled()
{
    if (std::getenv("ORVANE_MEMORY_IN_PROCESS") && std::getenv("ORVANE_MEMORY_END_AFTER_WORK")) {
        std::fflush(nullptr);
        ::_exit(0);
    }
}

// Runs `work` in a child process and returns what it reported; nothing when it failed.
std::optional<Figures> inChild(const std::function<bool(Figures&)>& work)
{
    // In this process where a profiler watches it (heaptrack follows no fork).
    if (std::getenv("ORVANE_MEMORY_IN_PROCESS")) {
        static bool setUp = (bench::setUpAsTheProgram(), true);
        (void)setUp;
        Figures figures;
        if (!work(figures))
            return std::nullopt;
        return figures;
    }
    int pipe[2];
    if (::pipe(pipe) != 0)
        return std::nullopt;
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(pipe[0]);
        bench::setUpAsTheProgram();
        Figures figures;
        bool done = work(figures);
        std::ostringstream said;
        for (const auto& [name, value] : figures)
            said << name << ' ' << value << '\n';
        auto text = said.str();
        if (done && ::write(pipe[1], text.data(), text.size()) < 0)
            ::_exit(2);
        ::close(pipe[1]);
        pf::DispatchQueue::finishBackgroundWork();
        ::_exit(done ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, std::size_t(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    Figures figures;
    std::istringstream lines(text);
    std::string name;
    double value = 0;
    while (lines >> name >> value)
        figures[name] = value;
    return figures;
}

// A home for the runs of one benchmark, removed afterwards.
struct BenchHome {
    std::filesystem::path path = test::makeTemporaryFolder("orvane-memory-bench-");
    ~BenchHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The work's run on a home (the viewfinder measured before and after), then a fresh launch on the same home; the
// counters (with the growth per item of the work, named `itemName`), with `before` work done first (in the same run,
// not measured).
void workAgainstFreshLaunch(benchmark::State& state, const char* itemName,
    const std::function<bool(Session&, Figures&)>& before, const std::function<bool(Session&, Figures&)>& work)
{
    for (auto _ : state) {
        BenchHome home;
        auto worked = inChild([&](Figures& figures) {
            Session session(home.path);
            if (!session.start() || (before && !before(session, figures)))
                return false;
            session.measure(figures, "viewfinder");
            if (!work(session, figures))
                return false;
            session.settle();
            session.pause();
            session.measure(figures, "after");
            endWhereProfiled();
            session.measureGivenBack(figures);
            session.quit();
            return true;
        });
        if (!worked) {
            state.SkipWithError("the work did not get done");
            return;
        }
        auto fresh = inChild([&](Figures& figures) {
            Session session(home.path);
            if (!session.start())
                return false;
            session.measure(figures, "fresh");
            session.quit();
            return true;
        });
        if (!fresh) {
            state.SkipWithError("the fresh launch showed no picture");
            return;
        }
        for (const auto& [name, value] : *worked)
            state.counters[name] = value;
        for (const auto& [name, value] : *fresh)
            state.counters[name] = value;
        state.counters["afterOverFresh_MiB"] = (*worked)["after_MiB"] - (*fresh)["fresh_MiB"];
        if (double items = (*worked)[itemName]; items > 0)
            state.counters[std::string("per_") + itemName + "_KiB"]
                = ((*worked)["after_MiB"] - (*worked)["viewfinder_MiB"]) * 1024 / items;
    }
}

void stills(benchmark::State& state)
{
    int count = fromEnvironment("ORVANE_MEMORY_STILLS", 500);
    workAgainstFreshLaunch(
        state, "stills", {}, [count](Session& session, Figures& figures) { return session.stills(count, figures); });
}

void takes(benchmark::State& state)
{
    int count = fromEnvironment("ORVANE_MEMORY_TAKES", 12);
    workAgainstFreshLaunch(
        state, "takes", {}, [count](Session& session, Figures& figures) { return session.takes(count, figures); });
}

void exports(benchmark::State& state)
{
    int count = fromEnvironment("ORVANE_MEMORY_EXPORTS", 6);
    workAgainstFreshLaunch(
        state, "exports", [](Session& session, Figures& figures) { return session.stills(40, figures); },
        [count](Session& session, Figures& figures) { return session.exports(count, figures); });
}

void gallery(benchmark::State& state)
{
    int count = fromEnvironment("ORVANE_MEMORY_STILLS", 500);
    for (auto _ : state) {
        BenchHome home;
        // The gallery's stills, taken in a run of their own.
        if (!inChild([&](Figures& figures) {
                Session session(home.path);
                if (!session.start() || !session.stills(count, figures))
                    return false;
                session.quit();
                return true;
            })) {
            state.SkipWithError("the stills were not taken");
            return;
        }
        auto browsed = inChild([&](Figures& figures) {
            Session session(home.path);
            if (!session.start())
                return false;
            session.measure(figures, "fresh");
            if (!session.browse(figures))
                return false;
            session.settle();
            session.pause();
            session.measure(figures, "after");
            session.measureGivenBack(figures);
            session.quit();
            return true;
        });
        if (!browsed) {
            state.SkipWithError("the gallery was not browsed");
            return;
        }
        for (const auto& [name, value] : *browsed)
            state.counters[name] = value;
        state.counters["afterOverFresh_MiB"] = (*browsed)["after_MiB"] - (*browsed)["fresh_MiB"];
    }
}

BENCHMARK(stills)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(takes)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(exports)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(gallery)->Iterations(1)->Unit(benchmark::kSecond);

}

BENCHMARK_MAIN();
