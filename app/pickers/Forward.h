#pragma once
// Declarations of the camera and lens picker's types, for headers that only name them.

namespace orv {

class PickCameraSettings;
class SavedSetups;
struct AddCustomLens;
struct AnimatedCheckmarkView;
struct CameraList;
struct CameraProgress;
struct CloseCross;
struct CustomCameraForm;
struct CustomCameraList;
struct ExtenderList;
struct FavoritesAndRecent;
struct FloatInputSegment;
struct GridList;
struct LensManufacturer;
struct LensMakerSection;
struct LensPicker;
struct MainBarViewWithTopMenuBar;
struct NewCustomCamera;
struct PickCamera;
struct PickCameraMainBody;
struct PickCameraTopMenu;
struct PickerServices;
struct SearchBar;
struct VerticalList;
enum class CameraPickType;
enum class NewCameraStage;

}
