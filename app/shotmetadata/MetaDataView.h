#pragma once
// MetaDataView: the page of one still in the gallery's metadata layout: its picture and reference image beside its
// camera, lens and scene lines, its shot size, description and notes.

#include "platform/decl/AnyView.h"

#include <memory>

namespace orv {

class PhotoMetadata;

/// Takes the gallery's `GallerySettings` from the environment and is drawn again whenever it changes. A tap on a
/// shot size segment writes the size and saves the shot's store at once; "ADD" or "Edit" opens the full-screen text
/// pop-up of the description or the notes, which write into the shot as they are typed (reaching the store with
/// its next save). The shot and the flags are the page's own state from its first showing. Main thread only.
struct MetaDataView {
    int viewType { 0 };
    std::shared_ptr<PhotoMetadata> meta;
    int selected { 0 };
    bool mapSaved { false };
    bool editTitle { false };
    bool editNotes { false };

    decl::AnyView body(decl::Context&) const;
};

}
