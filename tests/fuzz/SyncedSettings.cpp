// Another machine's file of the synced settings, as it lies in the synced folder: merged with this machine's, and
// the merged values written back to the local copy and this machine's own file.

#include "tests/fuzz/FuzzInput.h"

#include "platform/core/Console.h"
#include "platform/core/KeyValueStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Folder {
    std::filesystem::path home;
    Folder()
    {
        // In memory where there is a tmpfs: every save flushes to the disk, which would be most of the time spent.
        std::string name = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/orvane-fuzz-settings-XXXXXX"
                                                                     : "/tmp/orvane-fuzz-settings-XXXXXX";
        home = ::mkdtemp(name.data());
        std::filesystem::create_directories(home / "cloud" / "KeyValueStore");
        pf::setConsoleSink([](std::string_view) {});
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Folder folder;
    auto synced = folder.home / "cloud" / "KeyValueStore";
    std::ofstream(synced / "c.plist", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto store = pf::KeyValueStore::open(folder.home / "local.plist", synced, "a");
    store->checkForExternalChanges();
    store->set("userName", "Ana");
    (void)store->synchronize();
    return 0;
}
