#include "core/FileTools.h"

#include "core/GlobalSetting.h"
#include "engine/Log.h"
#include "engine/records/XmlAttributes.h"
#include "engine/storage/Files.h"

using engine::Files;
using engine::Log;

bool FileTools::CreateFile(const std::string& path, std::span<const uint8_t> bytes) {
    return Files::WriteAtomic(path, bytes);
}

bool FileTools::CreateFile(const std::string& path, std::string_view context) {
    return Files::WriteAtomic(path, context);
}

std::optional<std::string> FileTools::DataFilePath(const std::string& fileName) {
    // Names come from the downloaded file list: never let one point out of the folder.
    return Files::SafeJoin(GlobalSetting::DataFolder(), fileName);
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
    return path && Files::Exists(*path);
}

std::optional<int32_t> FileTools::getInt(const pugi::xml_node& elem, const char* name) {
    return engine::XmlAttributes::GetInt(elem, name);
}

std::string FileTools::getString(const pugi::xml_node& elem, const char* name) {
    return engine::XmlAttributes::GetString(elem, name);
}
