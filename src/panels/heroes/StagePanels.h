#pragma once
// The templates of the stage panels: the chapter map's stage list, the stage
// preview, the set-up, the hero choice and the battle screen, with the art
// they name. Done once at start-up with the other templates.
class StagePanels {
public:
    StagePanels() = delete;
    static void Register();
};
