#pragma once
// The downloaded data files: written by the updater, read by every data
// loader, all in the data folder (DataFolder()). Also the XML
// attribute readers of the tutorial scripts.
//
//   auto text = FileTools::GetFile("item.json");   // nullopt (and an error line) when missing
//   if (!text) return Fail("item.json is missing");
#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>

class FileTools {
public:
    FileTools() = delete;
    // Replaces the file at `path` with these bytes (created with its folder).
    // The old file stays whole until the new one is complete.
    static bool CreateFile(const std::string& path, std::span<const uint8_t> bytes);
    // The same with the text's UTF-8 bytes, without a byte-order mark.
    static bool CreateFile(const std::string& path, std::string_view context);
    // The whole data file as UTF-8 text (a leading byte-order mark skipped);
    // nullopt when it is missing or its name is not a plain file name.
    static std::optional<std::string> GetFile(const std::string& fileName);
    static bool ExistFile(const std::string& fileName);
    // The writable folder, the app's persistent folder followed by "/"
    // (GlobalSetting::PATH_LOCAL_WRITE), and the platform's folder inside it:
    // "Android/", "iPhone/", or nothing on a desktop (GlobalSetting::PackagePathByPlatform).
    static std::string PersistentFolder();
    static std::string PlatformFolder();
    // Where the data files are: the two joined.
    static std::string DataFolder() { return PersistentFolder() + PlatformFolder(); }
    // The data file's full path; nullopt for a name that could leave the folder.
    static std::optional<std::string> DataFilePath(const std::string& fileName);

    // An attribute as a decimal integer: 0 when missing or empty, nullopt when it is not a number.
    static std::optional<int32_t> getInt(const pugi::xml_node& elem, const char* name);
    // An attribute's text; the empty text when missing.
    static std::string getString(const pugi::xml_node& elem, const char* name);
};
