#pragma once
// Facts about the running program and the way to end it.
#include <string>

namespace engine {

// The kind of device the program runs on; this build knows only the desktop.
enum class PlatformKind { Desktop, Android, IPhone };

class Application {
public:
    static const std::string& persistentDataPath() { return S().persistentDataPath; }
    static void SetPersistentDataPath(const std::string& path);
    // The XDG data home's quorvane folder.
    static std::string DefaultPersistentDataPath();
    static bool isHeadless() { return S().headless; }
    static void SetHeadless(bool h) { S().headless = h; }
    // The engine's own files (key-value store, logs) live in ".engine/" inside the
    // persistent folder, apart from the game's files; created on first use.
    static std::string engineDataPath();
    static const char* platform() { return "desktop"; }
    static PlatformKind platformKind() { return PlatformKind::Desktop; }
    static bool isFocused() { return S().focused; }
    static void SetFocused(bool f) { S().focused = f; }
    // Ends the frame loop after the current frame, with this exit code.
    static void Quit(int exitCode = 0);
    static bool quitRequested() { return S().quit; }
    static int exitCode() { return S().exitCode; }
    static void ResetQuit() {
        S().quit = false;
        S().exitCode = 0;
    }

private:
    struct State {
        std::string persistentDataPath;
        bool headless = false;
        bool focused = true;
        bool quit = false;
        int exitCode = 0;
    };
    static State& S();
};

}  // namespace engine
