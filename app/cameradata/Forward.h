/*
 * Lets headers mention these types by pointer or reference without including their definitions;
 * code that creates one of the classes or structs or uses its members still needs the full header.
 */
#pragma once
// Declarations of the camera-data library's types, for headers that only name them.

namespace orv {

// With no underlying type written it is int, matching the definition, so it can even be passed by
// value.
enum class EntityType;
class Camera;
class RangeExtender;
class LensObject;
class LensCollection;
class LastUpdate;
class CoreDataService;
class StaticCoreDataManager;
class StaticCameraServiceAndUpdate;
class CoreDataManager;
class ManagedParser;
struct PlainValue;
struct StoreLocations;
struct UserStoreEnvironment;
class LensBag;
class CameraPackage;
class FramelineMarkings;
class CustomCamera;
class LutObject;
class OrvaneCamera;
class CameraServiceAndUpdate;
class CameraServiceDelegate;
class CurrentCameraPackage;
struct CurrentCameraPackageServices;
class SetupSettings;
struct DisplayLens;
struct BuiltInLook;
class LUTParser;
class PublicRecord;
class PublicDatabase;
class CloudCamera;
class CloudLens;
class CloudExtender;
class CloudLastUpdate;
enum class CloudRecordType;
class StaticCloudManagerProtocol;
class StaticCloudUpdateManager;
class UpdateProgressModel;
class CloudKitUpdateView;

}
