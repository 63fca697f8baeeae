#pragma once
// Settings the game-server client and the data files use: where downloaded
// data files are written and the platform's folder inside it.
#include <string>

class GlobalSetting {
public:
    GlobalSetting() = delete;
    // The writable data folder: the app's persistent folder followed by "/".
    static std::string PATH_LOCAL_WRITE();
    // The platform's folder inside it: "Android/", "iPhone/", or nothing on a
    // desktop, where the data files lie directly in the persistent folder.
    static std::string PackagePathByPlatform();
    // Where the data files are: PATH_LOCAL_WRITE() + PackagePathByPlatform().
    static std::string DataFolder() { return PATH_LOCAL_WRITE() + PackagePathByPlatform(); }
};
