/*
 * Tests whether a file name belongs to the game by lowering it once and comparing it with the
 * lowercase constants.
 */
#include "core/GameFiles.h"

#include <algorithm>
#include <cctype>

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

bool GameFiles::IsOwnName(std::string_view name) {
    const std::string n = Lower(name);
    if (n.empty() || n[0] == '.') return true;
    // A match at position 0 only, so "PlayerData.bak" is reserved but "myplayerdata" is not.
    if (n.rfind(Save, 0) == 0) return true;
    if (n == DeviceId || n == DataFileList) return true;
    // "x.tmp", "x.tmp-1234": the names of unfinished writes.
    if (n.ends_with(".tmp") || n.find(".tmp-") != std::string::npos) return true;
    return false;
}
