/*
 * Keeps the last recorded answer for each permission as an integer in a named setting and turns it
 * back into a status on reading; nothing here asks the system itself.
 */
#include "app/shell/Permissions.h"

#include "app/shell/SettingWrappers.h"

namespace shell {

namespace {

const UserDefault<int64_t>& answer(Permission permission)
{
    static const UserDefault<int64_t> s_camera("cameraAuthorizationStatus", 0);
    static const UserDefault<int64_t> s_photoLibrary("photoLibraryAuthorizationStatus", 0);
    static const UserDefault<int64_t> s_microphone("microphoneAuthorizationStatus", 0);
    switch (permission) {
    case Permission::camera:
        return s_camera;
    case Permission::photoLibrary:
        return s_photoLibrary;
    case Permission::microphone:
        // The microphone is returned after the switch, so each path returns a setting, even for a
        // value outside the enumeration.
        break;
    }
    return s_microphone;
}

}

AuthorizationStatus authorizationStatus(Permission permission)
{
    return EnumeratedSetting<AuthorizationStatus, SettingsStoreKind::device>(answer(permission)).get();
}

void setAuthorizationStatus(Permission permission, AuthorizationStatus status)
{
    answer(permission).set(rawValue(status));
}

bool isAuthorized(Permission permission)
{
    return authorizationStatus(permission) == AuthorizationStatus::authorized;
}

}
