#pragma once
// What the two machines of the cloud journeys share: the crew's cloud folders, and a sync engine played by hand.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace test {

/// Copies what one machine's synced folder holds and the other's lacks (or holds in another version), the way a sync
/// engine does: each file is written under the engine's partial name ".syncthing.<name>.tmp" and renamed into place,
/// so the receiving machine never reads half a file. Names listed in `holdBack` are not delivered yet. Returns the
/// files delivered.
inline int deliver(const std::filesystem::path& from, const std::filesystem::path& to,
    const std::vector<std::string>& holdBack = {})
{
    namespace fs = std::filesystem;
    int delivered = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file())
            continue;
        auto name = it->path().filename().string();
        if (name.starts_with(".syncthing.") || name.starts_with(".") )
            continue;
        bool held = false;
        for (const auto& kept : holdBack)
            held = held || name == kept;
        if (held)
            continue;
        auto target = to / fs::relative(it->path(), from);
        std::error_code ignored;
        bool same = fs::exists(target, ignored) && fs::file_size(target, ignored) == it->file_size()
            && fs::last_write_time(target, ignored) >= fs::last_write_time(it->path(), ignored);
        if (same)
            continue;
        fs::create_directories(target.parent_path(), ignored);
        auto partial = target.parent_path() / (".syncthing." + name + ".tmp");
        if (!fs::copy_file(it->path(), partial, fs::copy_options::overwrite_existing, ignored))
            continue;
        fs::rename(partial, target, ignored);
        ++delivered;
    }
    return delivered;
}

}
