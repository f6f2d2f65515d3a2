#pragma once
// Fills a gallery with shots for the gallery's benchmarks.

#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/SceneFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace bench {

// `count` shots cloned from the handler's current one, a second apart from a fixed date, titled "Shot N", dealt to
// the scenes in turn and numbered in shot order within each; saved.
inline void addShots(
    orv::GalleryHandler& handler, const std::vector<std::shared_ptr<orv::SceneFolder>>& scenes, int count)
{
    for (int i = 0; i < count; ++i) {
        auto shot = handler.metaDataClone(*handler.currentMetaData());
        shot->setTakenDate(1700000000.0 + i);
        shot->setSavedImageTitle("Shot " + std::to_string(i));
        shot->setFolder(scenes[static_cast<std::size_t>(i) % scenes.size()]);
        shot->setFolderOrder(i / static_cast<int>(scenes.size()));
    }
    (void)handler.coreDataManager()->saveContext(); // discard: a benchmark's own home; a failed save shows as no shots
}

}
