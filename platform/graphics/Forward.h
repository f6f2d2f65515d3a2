#pragma once
// Declarations of the graphics library's types, for headers that only name them.

namespace gfx {

struct Point;
struct Size;
struct Rect;
struct EdgeInsets;
struct AffineTransform;
class Color;
class BezierPath;
class GraphicsContext;
class Image;
class ImageRenderer;
class PixelBuffer;
class Font;
class AttributedString;
class PdfContext;
struct GradientStop;
struct Shadow;
struct RecordedOperation;
struct PathElement;
struct TextAttributes;
struct ParagraphStyle;
struct PdfDocumentInfo;

}
