#pragma once
// The files the game itself writes into its persistent folder, which is also
// the folder of the downloaded data files (on a desktop). Every writer takes
// its name from here, and the updater refuses any data file that could be one
// of them, so a downloaded list can never replace a save, a kept-aside save,
// the device id, the list itself, a temporary file or the engine's own folder.
#include <string>
#include <string_view>

class GameFiles {
public:
    GameFiles() = delete;
    // The save: the city JSON, "|", the player JSON.
    static inline const std::string Save = "playerdata";
    // The device id.
    static inline const std::string DeviceId = "username";
    // The installed data-file list.
    static inline const std::string DataFileList = "datafilelist.txt";
    // Copies of the save kept aside, as "playerdata.<tag>-<time>": one that could not be
    // read at all, and one that was read only by defaulting or dropping something.
    static inline const std::string UnreadableTag = "unreadable";
    static inline const std::string RepairedTag = "repaired";

    // Whether a name could be one of the game's own files: the save or any name that
    // starts with it, the device id, the list, a hidden name (the engine's folder,
    // temporary files) or a ".tmp" name. Letter case is ignored, as some file systems do.
    static bool IsOwnName(std::string_view name);
};
