#pragma once
// Announced: a published property that announces every assignment, an equal value included.

#include "platform/decl/ObservableObject.h"

namespace decl {

/// Each assignment sends the owner's `objectWillChange`, stores the value, tells the property's observers and runs
/// the owner's change action, whatever the value held before.
template <class T> using Announced = Published<T, Announce::everyAssignment>;

}
