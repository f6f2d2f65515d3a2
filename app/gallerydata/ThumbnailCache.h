#pragma once
// ThumbnailCache: the shots' thumbnails decoded on the background pool and kept, so scrolling the gallery never
// waits on a picture file.

#include "platform/core/ByteBudgetCache.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/Image.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace orv {

/// One shared cache of the pictures' pixels within a budget of bytes, the most recently used kept; a file written
/// again is read again. Thread-safe; `load` answers on the main queue.
class ThumbnailCache {
public:
    using Loaded = std::function<void(std::optional<gfx::Image>)>;

    static ThumbnailCache& shared();
    /// The shared cache's budget: a few screens of the gallery's grid (a thumbnail is some 160 KiB).
    static constexpr std::size_t sharedBudget = std::size_t(32) << 20;
    explicit ThumbnailCache(std::size_t budget = sharedBudget);

    /// The picture when it is kept already and its file has not changed since.
    std::optional<gfx::Image> cached(const std::filesystem::path&);
    /// Decodes the file off the main thread (once, however many ask meanwhile) and tells `done` on the main queue;
    /// nothing (an empty picture) when the file is missing or damaged.
    void load(const std::filesystem::path&, Loaded done);

private:
    struct Entry {
        std::filesystem::file_time_type written;
        gfx::Image image;
    };

    pf::Mutex m_mutex;
    pf::ByteBudgetCache<std::filesystem::path, Entry> m_entries ORV_GUARDED_BY(m_mutex);
    std::map<std::filesystem::path, std::vector<Loaded>> m_waiting;
};

}
