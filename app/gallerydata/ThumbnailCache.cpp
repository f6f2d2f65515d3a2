// ThumbnailCache: decoding on the background pool, answers on the main queue, the least recently used let go.

#include "app/gallerydata/ThumbnailCache.h"

#include "app/gallerydata/MediaTrash.h"

#include "platform/core/DispatchQueue.h"

#include <system_error>

namespace orv {

namespace {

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

ThumbnailCache::ThumbnailCache(size_t capacity)
    : m_capacity(std::max<size_t>(capacity, 1))
{
}

std::optional<gfx::Image> ThumbnailCache::cached(const std::filesystem::path& path)
{
    auto written = writtenAt(path);
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(path);
    if (found == m_entries.end())
        return std::nullopt;
    if (!written || *written != found->second.written) {
        m_order.erase(found->second.order);
        m_entries.erase(found);
        return std::nullopt;
    }
    m_order.splice(m_order.begin(), m_order, found->second.order);
    return found->second.image;
}

void ThumbnailCache::keep(
    const std::filesystem::path& path, std::filesystem::file_time_type written, const gfx::Image& image)
{
    if (auto found = m_entries.find(path); found != m_entries.end()) {
        m_order.erase(found->second.order);
        m_entries.erase(found);
    }
    m_order.push_front(path);
    m_entries.emplace(path, Entry { written, image, m_order.begin() });
    while (m_entries.size() > m_capacity) {
        m_entries.erase(m_order.back());
        m_order.pop_back();
    }
}

void ThumbnailCache::load(const std::filesystem::path& path, Loaded done)
{
    if (auto image = cached(path)) {
        pf::DispatchQueue::main().async([done = std::move(done), image] { done(image); });
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        auto& waiting = m_waiting[path];
        waiting.push_back(std::move(done));
        if (waiting.size() > 1)
            return;
    }
    pf::DispatchQueue::global().async([this, path] {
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
            std::lock_guard lock(m_mutex);
            if (image)
                keep(path, *written, *image);
            told = std::move(m_waiting[path]);
            m_waiting.erase(path);
        }
        pf::DispatchQueue::main().async([told = std::move(told), image] {
            for (const auto& done : told)
                done(image);
        });
    });
}

}
