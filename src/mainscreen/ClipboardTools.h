#pragma once
// The host platform's clipboard as the game asks for it: a copy belongs to the
// host application's current activity, and without one nothing is copied. On
// the desktop the activity is the running game, and the text goes to the
// system clipboard (kept in memory by a headless run).
//
//   ClipboardTools().copyTextToClipboard(ClipboardTools::CurrentActivity(), code);
#include <string>

class ClipboardTools {
public:
    // The host application's foreground activity.
    struct Activity {};

    ClipboardTools() = default;
    // The current activity, or null when the host has none.
    static const Activity* CurrentActivity();
    void copyTextToClipboard(const Activity* activity, const std::string& text) const;
};
