#pragma once
// The model "LocalCamerasAndLenses" of the reference database: cameras, extenders, lenses, series, last update.

#include "platform/store/Model.h"

namespace orv {

store::Model makeReferenceModel();

}
