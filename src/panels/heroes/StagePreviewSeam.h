#pragma once
// Where the chapter map and the idle set-up open the battle screen's panels:
// the stage preview of an unlocked stage, and the hero multi-select dialog in
// its idle-battle mode (whose OK hands the choice back to the idle set-up).
#include <memory>
#include <vector>

class HeroData;
class MapcopyLevelTemplate;

class StagePreviewSeam {
public:
    StagePreviewSeam() = delete;
    // Opens "UI_pve_tuitu_monster" on the stage.
    static void OpenPreview(const MapcopyLevelTemplate& stage);
    // Opens "UI_pve_tuitu_hero_select" for an idle battle, the current choice ticked.
    static void OpenHeroSelect(const std::vector<std::shared_ptr<HeroData>>& chosen);
};
