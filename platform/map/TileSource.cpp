/*
 * Builds tile addresses and serves the pictures behind them from memory, then disk, then the
 * network. TileSource describes one tile set, partly from environment variables, and TileCache
 * turns a source and a key into a decoded image. Both fetching paths end in store, which checks
 * the body by decoding it, writes the file and fills memory. One mutex guards memory, the
 * in-flight set and the failure times, and is released during disk and network work. Since
 * requestTile looks in memory but not on disk, calling cachedTile first spares a fetch for a tile
 * already on disk.
 */
#include "platform/map/TileSource.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/core/Mutex.h"
#include "platform/net/HttpClient.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>

namespace map {

namespace {

// Tiles kept decoded in memory: 384 of 256 by 256 pixels.
constexpr size_t memoryBytes = size_t(96) << 20;
// Compared with steady clock differences, so changes to the wall clock neither shorten nor stretch
// the wait.
constexpr double retryAfterSeconds = 30;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable comes back as null, from which a string must not be built, so unset and
    // empty look the same to callers.
    return value ? value : "";
}

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void replaceAll(std::string& text, std::string_view what, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that contained the pattern
    // could not loop for ever.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}

TileSource TileSource::standard()
{
    TileSource source;
    source.name = "standard";
    auto configured = environment("ORVANE_MAP_TILES");
    source.urlTemplate = configured.empty() ? "https://tile.openstreetmap.org/{z}/{x}/{y}.png" : configured;
    source.maximumZoom = 19;
    // The built-in credit belongs to the built-in address; a configured server brings its own,
    // which stays empty if unset.
    source.attribution = configured.empty() ? "© OpenStreetMap contributors" : environment("ORVANE_MAP_ATTRIBUTION");
    return source;
}

TileSource TileSource::satellite()
{
    TileSource source;
    source.name = "satellite";
    // Left unset, the template is empty and isAvailable is false: requestTile then returns at once
    // and tile answers notConfigured.
    source.urlTemplate = environment("ORVANE_SATELLITE_TILES");
    source.maximumZoom = 19;
    source.attribution = environment("ORVANE_SATELLITE_ATTRIBUTION");
    return source;
}

// With the template "{z}/{x}/{y}.png", the key z 3, x 2, y 5 gives "3/2/5.png".
std::string TileSource::urlFor(TileKey key) const
{
    std::string url = urlTemplate;
    replaceAll(url, "{z}", std::to_string(key.z));
    replaceAll(url, "{x}", std::to_string(key.x));
    replaceAll(url, "{y}", std::to_string(key.y));
    return url;
}

std::shared_ptr<TileCache> TileCache::shared()
{
    static pf::Mutex s_mutex;
    static std::shared_ptr<TileCache> s_cache;
    pf::MutexLocker lock(s_mutex);
    auto folder = pf::cachesFolder() / "MapTiles";
    // A changed caches folder gets a new cache; holders of the former one keep it alive through
    // their own pointers.
    if (!s_cache || s_cache->folder() != folder)
        s_cache = create(folder);
    return s_cache;
}

std::shared_ptr<TileCache> TileCache::create(std::filesystem::path folder, std::shared_ptr<net::HttpClient> http)
{
    return std::shared_ptr<TileCache>(new TileCache(std::move(folder), std::move(http)));
}

TileCache::TileCache(std::filesystem::path folder, std::shared_ptr<net::HttpClient> http)
    : m_folder(std::move(folder))
    , m_http(http ? std::move(http) : net::HttpClient::create())
    , m_memory(memoryBytes)
{
}

TileCache::~TileCache() = default;

std::string TileCache::keyFor(const TileSource& source, TileKey key) const
{
    return fmt::format("{}/{}/{}/{}", source.name, key.z, key.x, key.y);
}

std::filesystem::path TileCache::fileFor(const TileSource& source, TileKey key) const
{
    return m_folder / source.name / std::to_string(key.z) / std::to_string(key.x) / (std::to_string(key.y) + ".tile");
}

void TileCache::remember(const std::string& key, const gfx::Image& image)
{
    // The cost is the decoded size, row bytes times rows, not the size of the compressed file.
    m_memory.put(key, image, size_t(image.bytesPerRow()) * size_t(image.pixelHeight()));
}

std::optional<gfx::Image> TileCache::cachedTile(const TileSource& source, TileKey key)
{
    auto name = keyFor(source, key);
    {
        pf::MutexLocker lock(m_mutex);
        if (auto* found = m_memory.find(name))
            return *found;
    }
    // The lock is dropped before the disk read, so a slow read does not hold up other threads. Two
    // threads may then decode the same file, and both put it under the same key.
    auto file = fileFor(source, key);
    if (!pf::fileExists(file))
        return std::nullopt;
    auto image = gfx::Image::readFile(file, 1, gfx::ImageLimits::mapTile());
    if (image.isError()) {
        // A damaged cache file is only a cache: drop it and fetch again.
        (void)pf::removeItem(file); // discard: a damaged tile that stays is read, refused and fetched again
        return std::nullopt;
    }
    pf::MutexLocker lock(m_mutex);
    remember(name, image.value());
    return image.value();
}

pf::Result<gfx::Image> TileCache::store(const TileSource& source, TileKey key, const std::string& body)
{
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size());
    // Decoding comes before writing, so a body that is no picture never reaches the disk. The file
    // keeps the bytes as received.
    auto image = gfx::Image::decode(bytes, 1, gfx::ImageLimits::mapTile());
    if (image.isError())
        return pf::Error { pf::ErrorCode::malformed, "a map tile that is no picture" };
    auto file = fileFor(source, key);
    if (!pf::createDirectories(file.parent_path()).isError())
        (void)pf::writeFileAtomically(file, bytes); // discard: a tile that cannot be kept is fetched again next time
    pf::MutexLocker lock(m_mutex);
    remember(keyFor(source, key), image.value());
    return image;
}

// Returns without calling loaded when the source is unavailable, the zoom is out of range, or the
// tile is in memory, in flight or recently failed.
void TileCache::requestTile(const TileSource& source, TileKey key, std::function<void()> loaded)
{
    if (!source.isAvailable() || key.z < source.minimumZoom || key.z > source.maximumZoom)
        return;
    auto name = keyFor(source, key);
    {
        pf::MutexLocker lock(m_mutex);
        if (m_memory.contains(name) || m_inFlight.contains(name))
            return;
        if (auto failed = m_failedAt.find(name);
            failed != m_failedAt.end() && steadySeconds() - failed->second < retryAfterSeconds)
            return;
        // Checked and inserted under one lock, so two callers cannot both start a fetch for the
        // same tile.
        m_inFlight.insert(name);
    }
    net::HttpRequest request { source.urlFor(key) };
    request.timeoutSeconds = 20;
    // A weak pointer lets the cache go away during a fetch; the reply is then dropped and loaded
    // is not called.
    std::weak_ptr<TileCache> weak = weak_from_this();
    m_http->getAsync(
        std::move(request), nullptr, [weak, source, key, name, loaded](pf::Result<net::HttpResponse> reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // store takes the mutex itself, so it must run before the lock below. The name leaves
            // the in-flight set only afterwards, when a stored tile is already in memory.
            bool stored = !reply.isError() && !self->store(source, key, reply.value().body).isError();
            {
                pf::MutexLocker lock(self->m_mutex);
                self->m_inFlight.erase(name);
                if (!stored)
                    self->m_failedAt[name] = steadySeconds();
            }
            if (loaded)
                pf::DispatchQueue::main().async(loaded);
        });
}

// Blocks on the network and neither reads nor updates the in-flight set or the failure times, so
// the retry wait does not apply here.
pf::Result<gfx::Image> TileCache::tile(const TileSource& source, TileKey key)
{
    if (auto cached = cachedTile(source, key))
        return *cached;
    if (!source.isAvailable())
        return pf::Error { pf::ErrorCode::notConfigured, "no tiles are configured for the " + source.name + " map" };
    net::HttpRequest request { source.urlFor(key) };
    request.timeoutSeconds = 20;
    auto reply = m_http->get(request);
    if (reply.isError())
        return reply.error();
    return store(source, key, reply.value().body);
}

}
