/*
 * Turns bare data-file names into full paths inside the platform's folder and reads or probes the
 * files there. GetFile and ExistFile both go through DataFilePath first, so a name SafeJoin
 * refuses never reaches the disk. The CreateFile overloads take a full path instead, which the
 * caller has to build. No state is kept: the folder is worked out again on each call.
 */
#include "data/FileTools.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/records/XmlAttributes.h"
#include "engine/storage/Files.h"
#include "engine/storage/SystemInfo.h"

using engine::Files;
using engine::Log;

bool FileTools::CreateFile(const std::string& path, std::span<const uint8_t> bytes) {
    return Files::WriteAtomic(path, bytes);
}

bool FileTools::CreateFile(const std::string& path, std::string_view context) {
    return Files::WriteAtomic(path, context);
}

std::string FileTools::PersistentFolder() { return engine::Application::persistentDataPath() + "/"; }

std::string FileTools::PlatformFolder() {
    // Each name carries its own trailing slash because DataFolder joins by plain concatenation;
    // the empty text leaves the persistent folder itself.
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

std::optional<std::string> FileTools::DataFilePath(const std::string& fileName) {
    // Names come from the downloaded file list: never let one point out of the folder.
    return Files::SafeJoin(DataFolder(), fileName);
}

std::optional<std::string> FileTools::GetFile(const std::string& fileName) {
    auto path = DataFilePath(fileName);
    if (!path) {
        Log::Error("GetFile: \"" + fileName + "\" is not a data file name");
        return std::nullopt;
    }
    Log::Info("------------------GetFile :" + *path);
    auto text = Files::ReadText(*path);
    if (!text) Log::Error("GetFile: data file missing: " + *path);
    return text;
}

bool FileTools::ExistFile(const std::string& fileName) {
    auto path = DataFilePath(fileName);
    // A refused name counts as absent and, unlike in GetFile, logs nothing.
    return path && Files::Exists(*path);
}

std::optional<int32_t> FileTools::getInt(const pugi::xml_node& elem, const char* name) {
    return engine::XmlAttributes::GetInt(elem, name);
}

std::string FileTools::getString(const pugi::xml_node& elem, const char* name) {
    return engine::XmlAttributes::GetString(elem, name);
}
