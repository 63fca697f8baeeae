#pragma once
// The heroes' body parts while no art ships. A figure is put together from
// part resources "CharacterParts/<folder>/<stem>/<stem>_ske" (skeleton data as
// JSON text); for every such path that has no file the resources layer answers
// with generated data:
//   - the body folder: one armature per race and class, "body_<race>_<class>"
//     (24), with one slot per part kind named after the kind's folder ("Body",
//     "Hat", ... "Pants") and every animation name of the character models as a
//     short clip;
//   - any other folder: five armatures "<stem>_0" .. "<stem>_4", each with the
//     one slot of its kind skinned "<stem>_<index>".
// Generating a part also gives its skins their placeholder art. The text form is the one a shipped
// file would take, so real parts can replace the generated ones file by file:
//
//   {"name": "hat01_ske", "armature": [{"name": "hat01_0", "defaultAnimation": "",
//     "slot": [{"name": "Hat", "skin": "hat01_0", "x": 0, "y": 2.1, "rotation": 0}],
//     "animation": [{"name": "stand", "duration": 0.8, "playTimes": 0,
//                    "timeline": [{"slot": "Body", "key": [{"t": 0, "x": 0, "y": 0, "r": 0}]}]}]}]}
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/motion/SkeletonData.h"
#include "engine/records/RecordResult.h"

class CharacterPartArt {
public:
    CharacterPartArt() = delete;
    static constexpr int kPartKinds = 19;
    static constexpr int kPartSkins = 5;  // armatures 0..4 of every part but the body
    // Position units of skeleton data: world units in the scene, and 100 times that in the interface.
    static constexpr float kSceneScale = 1.0f;
    static constexpr float kInterfaceScale = 100.0f;

    // The folder of each part kind (ActorsManager::PartType 0..18).
    static const std::array<std::string, kPartKinds>& Folders();
    // The part kind of a folder or slot name; -1 for none.
    static int KindOfFolder(const std::string& folder);
    // The generated text of a part resource below "CharacterParts/" ("Hat/hat01/hat01_ske");
    // none for a path that is not one (another form, an unknown folder, a name that is not plain).
    static std::optional<std::string> Text(const std::string& path);
    // Every armature of skeleton data text, positions multiplied by `scale`;
    // the reason when the text is not skeleton data.
    static engine::RecordResult<std::vector<engine::ArmaturePtr>> Parse(const std::string& text, float scale);
    // The size of a slot's skin in pixels (its part kind's), for figures drawn inside the interface.
    static engine::Vector2 SlotPixels(const std::string& slot);
    // Letters, digits and "_" only, not empty: a name that cannot leave its folder.
    static bool IsPlainName(const std::string& name);
};
