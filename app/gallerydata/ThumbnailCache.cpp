// ThumbnailCache: decoding on the background pool, answers on the main queue, the least recently used let go.

#include "app/gallerydata/ThumbnailCache.h"

#include "app/gallerydata/MediaTrash.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"

#include <system_error>

namespace orv {

namespace {

// The error-code overload does not throw for a missing file; the failure becomes an empty result,
// which callers treat as no picture.
std::optional<std::filesystem::file_time_type> writtenAt(const std::filesystem::path& path)
{
    std::error_code error;
    auto time = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return time;
}

}

ThumbnailCache& ThumbnailCache::shared()
{
    static ThumbnailCache cache;
    return cache;
}

ThumbnailCache::ThumbnailCache(std::size_t budget)
    : m_entries(budget)
{
}

std::optional<gfx::Image> ThumbnailCache::cached(const std::filesystem::path& path)
{
    // The disk is asked before the lock is taken, so a slow file system does not hold up other
    // threads.
    auto written = writtenAt(path);
    pf::MutexLocker lock(m_mutex);
    auto* found = m_entries.find(path);
    if (!found)
        return std::nullopt;
    if (!written || *written != found->written) {
        m_entries.erase(path);
        return std::nullopt;
    }
    // `found` points into the cache, so the image is copied out while the lock is still held.
    return found->image;
}

void ThumbnailCache::load(const std::filesystem::path& path, Loaded done)
{
    if (auto image = cached(path)) {
        // Even a kept picture is answered through the queue, so `done` does not run inside the
        // call to load().
        pf::DispatchQueue::main().async([done = std::move(done), image] { done(image); });
        return;
    }
    {
        pf::MutexLocker lock(m_mutex);
        auto& waiting = m_waiting[path];
        waiting.push_back(std::move(done));
        // The first asker starts the job; a list longer than one means a job for this path is
        // already under way and will answer this caller too.
        if (waiting.size() > 1)
            return;
    }
    pf::DispatchQueue::global().async([this, path] {
        // The time is taken before the bytes. A file rewritten during the read then carries a
        // later time than the entry, and cached() drops it.
        auto written = writtenAt(path);
        std::optional<gfx::Image> image;
        if (written) {
            if (auto bytes = pf::readPlainFile(path, mediaFileRules); !bytes.isError())
                if (auto decoded = gfx::Image::decode(bytes.value(), 1, gfx::ImageLimits::thumbnail());
                    !decoded.isError())
                    image = std::move(decoded).value();
        }
        std::vector<Loaded> told;
        {
            pf::MutexLocker lock(m_mutex);
            if (image)
                m_entries.put(path, Entry { *written, *image },
                    std::size_t(image->bytesPerRow()) * std::size_t(image->pixelHeight()));
            // The list is taken under the same lock that stores the picture, so no caller can join
            // a list that is about to be erased.
            told = std::move(m_waiting[path]);
            m_waiting.erase(path);
        }
        // The callbacks run without the lock and may call load() again.
        pf::DispatchQueue::main().async([told = std::move(told), image] {
            for (const auto& done : told)
                done(image);
        });
    });
}

}
