#pragma once
// TileSource and TileCache: where a map type's web tiles come from, and the memory and disk cache that fetches them.

#include "platform/core/ByteBudgetCache.h"
#include "platform/core/Mutex.h"
#include "platform/core/Result.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace net {
class HttpClient;
}

namespace map {

struct TileKey {
    int z { 0 };
    int64_t x { 0 };
    int64_t y { 0 };
    auto operator<=>(const TileKey&) const = default;
};

/// One set of 256-point web tiles numbered z/x/y as web maps number them.
struct TileSource {
    /// The cache folder's name: "standard", "satellite".
    std::string name;
    /// "{z}", "{x}" and "{y}" are replaced; empty when the map type has no tiles here.
    std::string urlTemplate;
    int minimumZoom { 0 };
    int maximumZoom { 19 };
    /// Shown in the map's corner, as the tiles' licence asks.
    std::string attribution;

    /// The roads map: ORVANE_MAP_TILES, else OpenStreetMap's standard tiles.
    static TileSource standard();
    /// The aerial map: ORVANE_SATELLITE_TILES, else none (the roads map stands in).
    static TileSource satellite();
    bool isAvailable() const { return !urlTemplate.empty(); }
    std::string urlFor(TileKey) const;
};

/// Tiles in memory (the most recent few hundred) and on disk, fetched once at a time each; a tile that failed is
/// not asked for again for half a minute. Thread-safe; `loaded` callbacks run on the main queue.
class TileCache : public std::enable_shared_from_this<TileCache> {
public:
    /// The program's cache, in Library/Caches/MapTiles.
    static std::shared_ptr<TileCache> shared();
    static std::shared_ptr<TileCache> create(std::filesystem::path folder, std::shared_ptr<net::HttpClient> = nullptr);
    ~TileCache();
    TileCache(const TileCache&) = delete;
    TileCache& operator=(const TileCache&) = delete;

    /// The tile from memory or disk, without fetching.
    std::optional<gfx::Image> cachedTile(const TileSource&, TileKey);
    /// Fetches the tile unless it is cached, in flight or failed a moment ago; `loaded` runs once it is in (or has
    /// failed).
    void requestTile(const TileSource&, TileKey, std::function<void()> loaded);
    /// The tile from the cache or the network, waiting for it; for work off the main thread.
    pf::Result<gfx::Image> tile(const TileSource&, TileKey);

    const std::filesystem::path& folder() const { return m_folder; }

private:
    TileCache(std::filesystem::path folder, std::shared_ptr<net::HttpClient>);
    std::filesystem::path fileFor(const TileSource&, TileKey) const;
    std::string keyFor(const TileSource&, TileKey) const;
    void remember(const std::string& key, const gfx::Image&) ORV_REQUIRES(m_mutex);
    pf::Result<gfx::Image> store(const TileSource&, TileKey, const std::string& body);

    const std::filesystem::path m_folder;
    std::shared_ptr<net::HttpClient> m_http;
    pf::Mutex m_mutex;
    pf::ByteBudgetCache<std::string, gfx::Image> m_memory ORV_GUARDED_BY(m_mutex);
    std::set<std::string> m_inFlight ORV_GUARDED_BY(m_mutex);
    std::map<std::string, double> m_failedAt ORV_GUARDED_BY(m_mutex); // Seconds on the steady clock.
};

}
