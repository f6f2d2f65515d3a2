#pragma once
// FloatInputSegment: one labelled row of a form for typing a number: a grey bold label, then a rounded field
// with a clear button.

#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"

#include <string>

namespace orv {

/// The label right-aligned in a box `leftWidth` wide, 50 points of gap, then the field (from 300 to 600 points
/// wide, the title as its placeholder) editing the caller's text as typed: the row checks nothing. 60 points high.
/// A value; main thread only.
struct FloatInputSegment {
    decl::Binding<std::string> textToEdit;
    std::string title;
    double leftWidth { 150 };

    decl::AnyView body(decl::Context&) const;
};

}
