/*
 * Writes one line to the engine log, wrapped in the rich-text tag its colour selects; a colour
 * outside the table logs the plain text.
 */
#include "core/Debugger.h"

#include "engine/Log.h"

void Debugger::Log(std::string_view content, DebuggerColor color) {
    auto index = static_cast<size_t>(color);
    if (index >= Colors.size()) {
        engine::Log::Info(content);
        return;
    }
    const std::string& format = Colors[index];
    size_t place = format.find("{0}");
    std::string line = format.substr(0, place);
    line += content;
    line += format.substr(place + 3);
    engine::Log::Info(line);
}
