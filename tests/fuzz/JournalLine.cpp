// Another machine's journal of a mirrored store, as it lies in the synced folder: each line of the input framed as a
// whole journal line (so the records themselves are reached), and the input as it stands (so is the framing),
// imported into a store of lenses and makers.

#include "tests/fuzz/FuzzInput.h"

#include "platform/core/Console.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/Journal.h"
#include "tests/platform/store/StoreTestModel.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

struct Crew {
    std::filesystem::path folder;
    std::shared_ptr<store::Container> container;
    std::filesystem::path records;
    unsigned long input { 0 };

    Crew()
    {
        // In memory where there is a tmpfs: every save flushes to the disk, which would be most of the time spent.
        std::string name = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/orvane-fuzz-journal-XXXXXX"
                                                                     : "/tmp/orvane-fuzz-journal-XXXXXX";
        folder = ::mkdtemp(name.data());
        pf::setConsoleSink([](std::string_view) {});
        store::ScopedCloudEnvironment cloud(std::make_shared<store::FolderCloudEnvironment>(folder / "cloud", "a"));
        std::filesystem::create_directories(folder / "cloud");
        store::ContainerOptions options;
        options.mirroring = store::CloudMirroring { "iCloud.fuzz.Lenses" };
        container = test::openLensStore(folder / "a.sqlite", options);
        records = folder / "cloud" / "iCloud.fuzz.Lenses" / "Records";
        // Something for the records to name.
        auto maker = container->viewContext()->insertObject("Maker").value();
        maker->setValue("name", "Cooke");
        test::addLens(*container->viewContext(), "S4", 32)->setRelatedObject("maker", maker);
        (void)container->viewContext()->save();
    }
    ~Crew()
    {
        container.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Crew crew;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Each input is a journal of a machine not heard before, so nothing of an earlier input's reading carries over.
    auto framed = crew.records / ("f" + std::to_string(++crew.input) + ".journal");
    auto raw = crew.records / ("r" + std::to_string(crew.input) + ".journal");
    {
        std::ofstream out(framed, std::ios::binary);
        for (std::size_t start = 0; start <= input.size();) {
            auto end = input.find('\n', start);
            if (end == std::string_view::npos)
                end = input.size();
            out << store::Journal::frame(input.substr(start, end - start));
            start = end + 1;
        }
        std::ofstream(raw, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    crew.container->importMirroredChanges();
    // What came in is written out again as this machine's own records, and read back by the next input.
    auto lenses = crew.container->viewContext()->fetch(store::FetchRequest::of("Lens"));
    if (!lenses.isError())
        for (auto& lens : lenses.value())
            lens->setValue("checked", !lens->boolean("checked"));
    (void)crew.container->viewContext()->save();
    std::error_code ignored;
    std::filesystem::remove(framed, ignored);
    std::filesystem::remove(raw, ignored);
    return 0;
}
