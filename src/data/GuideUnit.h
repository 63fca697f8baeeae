#pragma once
// The tutorial scripts: guides of steps, read from "guides.xml",
// "guides_en.xml" or "guides_ct.xml" (one per language, the same guides).
//
//   <catalog>
//     <guide id="2" name="farm"><steps>
//       <step type="1" stepString="UI_MainMenu_Bottom" buttonStr="btnStructure" .../>
//     </steps></guide>
//   </catalog>
//
// Every "catalog" at any depth holds guides; the element names of guides and
// steps are not read, only their place.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/records/RecordResult.h"

// One step of a guide; what each field means depends on the step type.
struct GuideStepUnit {
    int32_t stepType = 0;            // "type"
    std::string stepString;          // a panel name, a text (backslash-n breaks lines) or a movie name
    std::string buttonStr;           // the object inside the panel to light
    int32_t direction = 0;           // where a dialog or preview text stands
    float posX = 0, posY = 0;        // kept, not consulted
    int32_t width = 0, height = 0;   // kept, not consulted
    int32_t posType = 0;             // a finger's place, a building id or small type, the next guide
    int32_t animationType = 0;       // the border or finger kind
    int32_t animationScaleType = 0;  // 1: the finger mirrored
    int32_t stepAfterCondition = 0;  // what ends the step
    int32_t waitTime = 0;            // milliseconds, for a timed wait
    std::string stepAfterString;     // kept, not consulted
    std::string afterBtnString;      // kept, not consulted
    std::string afterBtnParams;      // "okGuide,cancelGuide" for a choice
    int32_t showNpcIndex = 0;        // "showGirl": the head beside a dialog
    std::string mapTilePoses;        // "x,y,x,y..." cells to mark
    int32_t currentStepIndex = 0;    // not read from the file

    // Fills the step from its element; fails (naming the attribute) on a first-group number
    // that is not a decimal integer. A bad "animationScaleType" only drops the last three.
    engine::RecordStatus load(const pugi::xml_node& elem);
};

// One guide: a start condition the scripts carry (guides are started by id) and its steps.
struct GuideUnit {
    int32_t id = 0;
    std::string name;
    int32_t conditionType = 0;
    int32_t conditionValue = 0;
    int32_t preGuideId = 0;
    std::vector<GuideStepUnit> steps;

    engine::RecordStatus Load(const pugi::xml_node& elem);
};

class GuideScripts {
public:
    GuideScripts() = delete;
    // The script file of a language, by the text triple's pick
    // (simplified Chinese, English and every other language, traditional Chinese).
    static const char* FileForTriple(int tripleIndex);
    // Every guide of every "catalog" of the text into `into` (emptied first). `file` names
    // the text in the errors: not XML, a bad number, a repeated guide id.
    static engine::RecordStatus Parse(const std::string& text, const std::string& file,
                                      std::map<int32_t, GuideUnit>& into);
};
