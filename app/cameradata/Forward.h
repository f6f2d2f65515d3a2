#pragma once
// Declarations of the camera-data library's types, for headers that only name them.

namespace orv {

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

}
