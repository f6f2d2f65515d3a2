#pragma once
// Declarations of the imaging library's types.

namespace img {

class Image;
class ImageNode;
class Context;
class LookupTable;
class TransformFilter;
class CropFilter;
class ColorLookupFilter;
class MultilayerCompositingFilter;
class ToneCurveFilter;
class KernelFilter;
struct Region;
struct CompositingLayer;

}
