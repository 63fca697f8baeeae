#pragma once
// The map editor's tile palette: one button per packaged tile template, in the
// order the editor loaded them, each showing the template's sprite and named
// after it. Pressing one chooses that tile for painting.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class IsometricMapGenerator;

class CreateScrollList : public engine::Component {
public:
    const char* TypeName() const override { return "CreateScrollList"; }
    // The hidden model of one palette button: an image child "Icon" and a text child "Name".
    engine::Handle<engine::GameObject> TileButton;
    engine::Handle<engine::GameObject> IsometricMap;

    // Fills the palette once, on the first frame (the generator has its tiles by then).
    void Update() override;
    void PopulateList();

private:
    bool populated_ = false;
};

// One palette button: chooses the tile template `id`.
class TileButtonPressed : public engine::Component {
public:
    const char* TypeName() const override { return "TileButtonPressed"; }
    std::string id;
    void Start() override;
    void ButtonPressed();
};
