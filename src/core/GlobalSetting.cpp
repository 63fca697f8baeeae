#include "core/GlobalSetting.h"

#include "data/FileTools.h"
#include "engine/Settings.h"
#include "engine/net/Url.h"

std::string GlobalSetting::PATH_LOCAL_WRITE() { return FileTools::PersistentFolder(); }
std::string GlobalSetting::PackagePathByPlatform() { return FileTools::PlatformFolder(); }

namespace {
// The address of the local game and file server that tools/play starts.
const char* const kLocalServer = "http://127.0.0.1:8086";

std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}
}  // namespace

std::string GlobalSetting::FileServerURL() {
    return WithoutTrailingSlash(engine::Settings::GetString("fileServer", kLocalServer));
}

std::string GlobalSetting::ServerUrl() {
    // An empty address is none given: the game server follows the file server.
    auto game = engine::Settings::Find("gameServer");
    return game && !game->empty() ? WithoutTrailingSlash(*game) : FileServerURL();
}

std::string GlobalSetting::DataFileURL(const std::string& name) {
    return FileServerURL() + "/" + FILESERVER_DATAFOLDER + PackagePathByPlatform() + engine::UrlEncode(name);
}
