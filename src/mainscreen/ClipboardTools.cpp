#include "mainscreen/ClipboardTools.h"

#include "engine/Log.h"
#include "engine/platform/Clipboard.h"

const ClipboardTools::Activity* ClipboardTools::CurrentActivity() {
    static const Activity game;
    return &game;
}

void ClipboardTools::copyTextToClipboard(const Activity* activity, const std::string& text) const {
    if (!activity) {
        engine::Log::Warning("clipboard: the host has no current activity; nothing copied");
        return;
    }
    engine::Clipboard::SetText(text);
}
