#pragma once
// The events and states of a control, with the platform's bit values.

namespace ui {

/// Single events; a mask is an `unsigned` of several.
enum ControlEvent : unsigned {
    touchDown = 0x1,
    touchDownRepeat = 0x2,
    touchDragInside = 0x4,
    touchDragOutside = 0x8,
    touchDragEnter = 0x10,
    touchDragExit = 0x20,
    touchUpInside = 0x40,
    touchUpOutside = 0x80,
    touchCancel = 0x100,
    valueChanged = 0x1000,
    editingDidBegin = 0x10000,
    editingChanged = 0x20000,
    editingDidEnd = 0x40000,
    editingDidEndOnExit = 0x80000,
    allTouchEvents = 0xfff,
    allEditingEvents = 0xf0000,
    allEvents = 0xffffffff,
};

/// A control's state; normal is no flag set.
enum ControlState : unsigned {
    controlStateNormal = 0,
    controlStateHighlighted = 1 << 0,
    controlStateDisabled = 1 << 1,
    controlStateSelected = 1 << 2,
};

}
