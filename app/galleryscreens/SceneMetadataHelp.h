#pragma once
// SceneMetadataHelp: the card that explains the scene editor's fields.

#include "platform/decl/Context.h"

namespace orv {

/// Two headed paragraphs in white on the help blue, with rounded corners and the program's shadow. Main thread only.
struct SceneMetadataHelp {
    decl::AnyView body(decl::Context&) const;
};

}
