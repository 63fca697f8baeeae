#pragma once
// The system clipboard (text). Headless runs keep the text in memory.
#include <string>

namespace engine {

class Clipboard {
public:
    static void SetText(const std::string& utf8);
    // "" when the clipboard holds no text.
    static std::string GetText();
    static void Reset();
};

}  // namespace engine
