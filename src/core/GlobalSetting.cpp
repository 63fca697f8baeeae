#include "core/GlobalSetting.h"

#include "engine/Application.h"
#include "engine/storage/SystemInfo.h"

std::string GlobalSetting::PATH_LOCAL_WRITE() { return engine::Application::persistentDataPath() + "/"; }

std::string GlobalSetting::PackagePathByPlatform() {
    switch (engine::SystemInfo::platform()) {
        case engine::PlatformKind::Android:
            return "Android/";
        case engine::PlatformKind::IPhone:
            return "iPhone/";
        case engine::PlatformKind::Desktop:
            break;
    }
    return "";
}
