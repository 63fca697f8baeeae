/*
 * Keeps the run's global facts in one function-local static, so they can be read or set before
 * anything else has been constructed, and creates the folders that depend on them.
 */
#include "engine/Application.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

Application::State& Application::S() {
    static State s;
    return s;
}

void Application::SetPersistentDataPath(const std::string& path) {
    S().persistentDataPath = path;
    std::error_code ec;
    if (!path.empty()) std::filesystem::create_directories(path, ec);
}

std::string Application::engineDataPath() {
    const std::string& root = S().persistentDataPath;
    if (root.empty()) return "";  // no persistent folder yet (logic tests without an engine)
    std::filesystem::path dir = std::filesystem::path(root) / ".engine";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

std::string Application::DefaultPersistentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (std::filesystem::path(xdg) / "quorvane").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (std::filesystem::path(home) / ".local" / "share" / "quorvane").string();
    return (std::filesystem::temp_directory_path() / "quorvane").string();
}

void Application::Quit(int exitCode) {
    // A nonzero code replaces the stored one, while a zero counts only on the first request:
    // Quit(1) then Quit(0) ends with 1, and so does Quit(0) then Quit(1).
    if (!S().quit || exitCode != 0) S().exitCode = exitCode;
    S().quit = true;
}

}  // namespace engine
