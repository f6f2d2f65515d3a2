#include "app/gallerydata/GalleryCoreDataManager.h"

#include "tests/app/cameradata/SharedStoreStack.h"

#include <gtest/gtest.h>

namespace {

// The shared stack is the home's: a process that runs in a second home (a launch in a fresh one) keeps its shots'
// records there, not in the first home's store, where the names of the first home's shots would push the second
// home's away from the names of their files.
TEST(GalleryCoreDataManagerSharedTest, EachHomeHasItsOwnStore)
{
    test::expectASharedStackForEachHome<orv::GalleryCoreDataManager>(orv::galleryDynamicStore);
}

}
