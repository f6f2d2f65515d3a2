#pragma once
// SavedModel: one saved character: a figure number, its material colours and the name the user gave it.

#include <string>
#include <vector>

namespace orv {

class LoadedModel;

/// A plain value; its time stamp (seconds since 1970 when it was saved) is its identity, as two characters may
/// share a title and a figure. Colours are "#rrggbb" texts in the figure's material order.
struct SavedModel {
    std::vector<std::string> colors;
    int whichModel { 1 };
    double timeStamp { 0 };
    std::string title { "Title" };

    /// The figure's number and colours, stamped with the wall clock.
    static SavedModel from(const LoadedModel&, std::string title);
};

}
