#pragma once
// Sounds made in code for every clip the game asks for that does not ship as
// a file: a click, rising and falling chimes for panels opening and closing,
// short jingles for a win and a loss, two soft music loops and a plain blip.
// All quiet (peaks well below full scale) and the loops join without a click.
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class PlaceholderSound { Click, OpenChime, CloseChime, Fanfare, Lament, CalmLoop, TenseLoop, Blip };

class PlaceholderSounds {
public:
    // The kind a clip name suggests ("buttonclick" a click, "uiopen" a rising chime,
    // "fight_bg" the tense loop, "cityday" the calm loop...).
    static PlaceholderSound KindFor(const std::string& name);
    static AudioClipPtr Make(const std::string& name);
    static AudioClipPtr Make(const std::string& name, PlaceholderSound kind);
    static double LengthOf(PlaceholderSound kind);
    static bool Loops(PlaceholderSound kind);
};

}  // namespace engine
