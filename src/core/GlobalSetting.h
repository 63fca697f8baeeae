#pragma once
// Settings the game-server client and the data files use: where downloaded
// data files are written and the platform's folder inside it.
#include <string>

#include "core/GameFiles.h"

class GlobalSetting {
public:
    GlobalSetting() = delete;

    // Base addresses (scheme and host, no trailing slash): the settings "fileServer" and
    // "gameServer" (the command line's --file-server and --game-server), by default the
    // local development server; the game server defaults to the file server's host.
    static std::string FileServerURL();
    static std::string ServerUrl();
    static inline const std::string FILESERVER_DATAFOLDER = "veltradodata/quorvane/";
    static inline const std::string FILE_DATAFILELIST = GameFiles::DataFileList;
    static inline const std::string URL_MAIL = "/mail?id={0}&type=";
    static inline const std::string ResFolderPath = "Data";
    static std::string SERVERTIMEURL() { return ServerUrl() + "/gettime"; }
    static std::string LOGINURL() { return ServerUrl() + "/login?id={0}"; }
    static std::string MAPDATAURL() { return ServerUrl() + "/postdata?id={0}"; }
    static std::string PLAYERDATAPOSTURL() { return ServerUrl() + "/postplayer?id={0}"; }
    static std::string URL_GETMAILLIST() { return ServerUrl() + URL_MAIL + "2"; }
    static std::string URL_POSTMAILSTATE() { return ServerUrl() + URL_MAIL + "1"; }
    static std::string URL_POSTMAIL() { return ServerUrl() + URL_MAIL + "0"; }
    // Where a data file is fetched from; the name is percent-encoded ("a b.json" -> "a%20b.json").
    static std::string DataFileURL(const std::string& name);

    // The writable data folder: the app's persistent folder followed by "/".
    static std::string PATH_LOCAL_WRITE();
    // The platform's folder inside it: "Android/", "iPhone/", or nothing on a
    // desktop, where the data files lie directly in the persistent folder.
    static std::string PackagePathByPlatform();
    // Where the data files are: PATH_LOCAL_WRITE() + PackagePathByPlatform().
    static std::string DataFolder() { return PATH_LOCAL_WRITE() + PackagePathByPlatform(); }
};
