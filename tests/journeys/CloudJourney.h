#pragma once
// What the two machines of the cloud journeys share: the crew's cloud folders, and a sync engine played by hand.

#include "tests/journeys/JourneyExchange.h"
#include "tests/journeys/JourneyFixture.h"

#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SwiftUIPlainIcon.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/FileOperations.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/store/Context.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"

#include <cmath>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace test {

/// One machine of the crew: the program with what its user does in the cloud journeys.
class CloudMachine : public JourneyFixture {
protected:
    orv::SwipeableCameraButton& shutter() const
    {
        return *viewfinder()->overlayView()->proInterfaceOverlay()->swipableCameraButton();
    }
    std::vector<std::shared_ptr<orv::PhotoMetadata>> shots() const
    {
        auto gallery = orv::GalleryHandler::fromModel();
        return gallery ? gallery->allImages() : std::vector<std::shared_ptr<orv::PhotoMetadata>> {};
    }
    /// Waits until that many shots are in the gallery and none is being saved.
    bool saved(std::size_t count)
    {
        return waitFor([&] { return shots().size() >= count && !viewfinder()->overlayView()->savingMedia(); });
    }
    /// Takes a still, the gallery then holding that many; the first still's note is put away with a tap.
    bool takeStill(std::size_t count)
    {
        tap(shutter());
        if (!saved(count))
            return false;
        advance(0.5);
        if (findViewByText("Saving to Gallery"))
            tapText("Saving to Gallery");
        advance(1);
        return true;
    }
    /// Turns the shutter to movies with a swipe and records a short movie (its first few pictures), the gallery then
    /// holding that many shots; gives the movie once its file and thumbnail are written, null when it is not saved.
    std::shared_ptr<orv::PhotoMetadata> recordMovie(std::size_t count)
    {
        auto frame = shutter().convertRectTo(shutter().bounds(), nullptr);
        drag({ frame.minX() + 8, frame.midY() }, { frame.maxX() - 8, frame.midY() });
        advance(0.5);
        EXPECT_TRUE(shutter().recordVideo());
        tap(shutter());
        if (!recorded(3))
            return nullptr;
        tap(shutter());
        if (!saved(count))
            return nullptr;
        std::shared_ptr<orv::PhotoMetadata> movie;
        for (const auto& shot : shots())
            if (shot->recordMovies())
                movie = shot;
        if (!movie)
            return nullptr;
        auto thumbnail = shell::fullPathForItem(movie->thumbName());
        if (!waitFor([&] { return std::filesystem::exists(movie->moviePath()) && std::filesystem::exists(thumbnail); }))
            return nullptr;
        advance(1);
        return movie;
    }
    /// Waits for the movie whose file has that name to be listed (and its file to be here, when asked); null when it
    /// never is.
    std::shared_ptr<orv::PhotoMetadata> listedMovie(const std::string& fileName, bool withItsFile, double seconds = 30)
    {
        std::shared_ptr<orv::PhotoMetadata> movie;
        bool listed = waitFor(
            [&] {
                for (const auto& shot : shots())
                    if (shot->recordMovies() && shot->moviePath().filename() == fileName)
                        movie = shot;
                return movie && (!withItsFile || std::filesystem::exists(movie->moviePath()));
            },
            seconds);
        return listed ? movie : nullptr;
    }
    void openGallery()
    {
        tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
        advance(1.5);
    }
    /// Taps the `nth` icon of that kind on screen (0 the first, in drawing order).
    bool tapIcon(orv::SimpleButtonType type, int nth = 0)
    {
        for (const auto& view : visibleViews())
            if (auto icon = std::dynamic_pointer_cast<orv::SwiftUIPlainIcon>(view);
                icon && icon->simpleButtonType() == type && nth-- == 0) {
                tap(*icon);
                advance(1);
                return true;
            }
        ADD_FAILURE() << "no icon of that kind on screen";
        return false;
    }
    /// The switch in the row titled `title`, scrolled up to first when it is below the screen's end; null when none.
    std::shared_ptr<ui::Switch> switchOfRow(const std::string& title)
    {
        for (int attempt = 0; attempt < 8 && !rowShown(title); ++attempt) {
            auto bounds = host().window()->bounds();
            drag({ bounds.midX(), bounds.maxY() * 0.8 }, { bounds.midX(), bounds.maxY() * 0.4 });
            advance(0.5);
        }
        auto label = findViewByText(title);
        if (!label)
            return nullptr;
        auto row = label->convertRectTo(label->bounds(), nullptr);
        for (const auto& view : visibleViews())
            if (auto one = std::dynamic_pointer_cast<ui::Switch>(view)) {
                auto frame = one->convertRectTo(one->bounds(), nullptr);
                if (std::abs(frame.midY() - row.midY()) < row.height())
                    return one;
            }
        return nullptr;
    }
    bool rowShown(const std::string& title)
    {
        auto label = findViewByText(title);
        if (!label)
            return false;
        auto row = label->convertRectTo(label->bounds(), nullptr);
        return row.maxY() < host().window()->bounds().maxY() - 40;
    }
    /// Changes a text of a shot and saves it, as the metadata page does.
    static void edit(orv::PhotoMetadata& shot, const std::string& field, const std::string& text)
    {
        shot.setValue(field, text);
        if (auto context = shot.context())
            (void)context->save();
    }
};

/// One pass of a delivery (the records' journals, or the rest): copies what one machine's synced folder holds and the
/// other's lacks (or holds in another version), the way a sync engine does: each file is written under the engine's
/// partial name ".syncthing.<name>.tmp" and renamed into place, so the receiving machine never reads half a file. Names
/// listed in `holdBack` are not delivered yet. Returns the files delivered.
inline int deliverPass(const std::filesystem::path& from, const std::filesystem::path& to,
    const std::vector<std::string>& holdBack, bool records)
{
    namespace fs = std::filesystem;
    int delivered = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file())
            continue;
        auto name = it->path().filename().string();
        if (name.starts_with("."))
            continue;
        if ((it->path().parent_path().filename() == "Records") != records)
            continue;
        bool held = false;
        for (const auto& kept : holdBack)
            held = held || name == kept;
        if (held)
            continue;
        auto target = to / fs::relative(it->path(), from);
        std::error_code ignored;
        // The newer version wins, and a copy keeps its original's time, as engines keep versions apart. The file
        // system's clock is coarse, so two versions of one tick are told apart by length: journals only grow.
        auto changed = fs::last_write_time(it->path(), ignored);
        if (fs::exists(target, ignored)) {
            auto held = fs::last_write_time(target, ignored);
            bool newer = changed > held || (changed == held && it->file_size() > fs::file_size(target, ignored));
            if (!newer)
                continue;
        }
        fs::create_directories(target.parent_path(), ignored);
        auto partial = target.parent_path() / (".syncthing." + name + ".tmp");
        if (!fs::copy_file(it->path(), partial, fs::copy_options::overwrite_existing, ignored))
            continue;
        fs::last_write_time(partial, changed, ignored);
        fs::rename(partial, target, ignored);
        ++delivered;
    }
    return delivered;
}

/// Everything but the held-back names: media first, then the records that name them, as an engine that happens to
/// send the larger files first would.
inline int deliver(
    const std::filesystem::path& from, const std::filesystem::path& to, const std::vector<std::string>& holdBack = {})
{
    return deliverPass(from, to, holdBack, false) + deliverPass(from, to, holdBack, true);
}

}
