// A gallery store a newer version of the program made: shown as it stands, never written, and no shot listed
// that it could not keep.

#include "app/gallerydata/GalleryModel.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "tests/app/gallerydata/GalleryFixture.h"

#include <fstream>
#include <iterator>

namespace test {
namespace {

std::vector<char> bytesOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(file)), {});
}

class NewerStoreTest : public GalleryFixture { };

TEST_F(NewerStoreTest, ANewerStoreIsShownReadOnlyLeftUntouchedAndListsNoShotItCannotKeep)
{
    handler->saveImage(picture(), picture(), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
    drain();
    ASSERT_EQ(handler->allImages().size(), 1u);
    auto file = manager->urlForStorePath(orv::galleryDynamicStore);
    handler.reset();
    manager.reset();
    {
        // The newer version opened the same file and marked it as its own.
        auto newer = orv::makeGalleryModel();
        newer.setVersion(newer.version() + 1);
        ASSERT_FALSE(store::Container::open(std::move(newer), file).isError());
    }
    auto before = bytesOf(file);

    open();
    EXPECT_TRUE(manager->isFromNewerVersion());
    EXPECT_EQ(handler->allImages().size(), 1u) << "the shots it holds are shown";
    environment.setNow(galleryNow + 60);
    handler->saveImage(picture(), picture(), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
    drain();
    EXPECT_EQ(handler->allImages().size(), 1u) << "a shot that could not be saved is not listed";
    handler.reset();
    manager.reset();
    EXPECT_EQ(bytesOf(file), before) << "the newer store is left byte for byte as it was";
}

}
}
