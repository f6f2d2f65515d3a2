#pragma once
// ThumbnailCache: the shots' thumbnails decoded on the background pool and kept, so scrolling the gallery never
// waits on a picture file.

#include "platform/graphics/Image.h"

#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace orv {

/// One shared cache, most recently used kept; a file written again is read again. Thread-safe; `load` answers on
/// the main queue.
class ThumbnailCache {
public:
    using Loaded = std::function<void(std::optional<gfx::Image>)>;

    static ThumbnailCache& shared();
    explicit ThumbnailCache(size_t capacity = 600);

    /// The picture when it is kept already and its file has not changed since.
    std::optional<gfx::Image> cached(const std::filesystem::path&);
    /// Decodes the file off the main thread (once, however many ask meanwhile) and tells `done` on the main queue;
    /// nothing (an empty picture) when the file is missing or damaged.
    void load(const std::filesystem::path&, Loaded done);

private:
    struct Entry {
        std::filesystem::file_time_type written;
        gfx::Image image;
        std::list<std::filesystem::path>::iterator order;
    };

    void keep(const std::filesystem::path&, std::filesystem::file_time_type, const gfx::Image&);

    size_t m_capacity;
    std::mutex m_mutex;
    std::map<std::filesystem::path, Entry> m_entries;
    std::list<std::filesystem::path> m_order; // most recent first
    std::map<std::filesystem::path, std::vector<Loaded>> m_waiting;
};

}
