#pragma once
// The museum: a tap opens its panel, which fills itself from the player's
// collections. Its "new" sign shows while a complete set waits to be turned in
// ([5, 1] on ChangeStructureState) and goes at [5, 0]; the base hears those
// broadcasts for every museum from its start.
#include "city/Structure.h"

class Museum : public Structure {
public:
    const char* TypeName() const override { return "Museum"; }
    void OpenStructureUI() override;
};
