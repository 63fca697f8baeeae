/*
 * Sets and reads text through SDL when its video subsystem is up, and otherwise through a string
 * in memory that SetText fills in both cases.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {
namespace {
std::string& Memory() {
    static std::string text;
    return text;
}
bool UseSystem() { return !Application::isHeadless() && SDL_WasInit(SDL_INIT_VIDEO); }
}  // namespace

void Clipboard::SetText(const std::string& utf8) {
    Memory() = utf8;
    if (UseSystem() && SDL_SetClipboardText(utf8.c_str()) != 0)
        Log::Warning(std::string("clipboard: ") + SDL_GetError());
}

std::string Clipboard::GetText() {
    if (!UseSystem()) return Memory();
    char* text = SDL_GetClipboardText();
    // SDL can return null on failure, and a string must not be built from null.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void Clipboard::Reset() { Memory().clear(); }

}  // namespace engine
