#pragma once
// The model "CameraModel" of the user's database: lens bags, saved set-ups, frame lines, custom cameras, looks.

#include "platform/store/Model.h"

namespace orv {

/// The entities, attributes and record classes of the user's store.
store::Model makeUserModel();

}
