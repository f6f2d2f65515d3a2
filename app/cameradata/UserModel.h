#pragma once
// The model "CameraModel" of the user's database: lens bags, saved set-ups, frame lines, custom cameras, looks.

#include "platform/store/Model.h"

namespace orv {

/// The entities and attributes of the user's store. The record classes of the user's entities are set on the
/// model by their own code (`EntityDescription::setObjectClass`) before a container opens it.
store::Model makeUserModel();

}
