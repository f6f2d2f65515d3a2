#pragma once
// Declarations of the ui layer's types, for headers that only name them.

namespace ui {

class View;
class Window;
class Control;
class Label;
class Button;
class GestureRecognizer;
class TapGestureRecognizer;
class PanGestureRecognizer;
class LongPressGestureRecognizer;
struct Touch;

}
