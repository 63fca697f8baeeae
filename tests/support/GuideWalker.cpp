#include "support/GuideWalker.h"

#include "city/MapBuildingManager.h"
#include "city/Structure.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "mainscreen/UI_Guide.h"
#include "support/CityGame.h"

namespace testsupport {

using engine::InputEvent;
using engine::InputEventType;
using engine::Vector2;

namespace {

void Push(InputEventType type, Vector2 at) { engine::InputQueue::Push(InputEvent(type, at, 1)); }

}  // namespace

void GuideWalker::Tap(Vector2 at) {
    Push(InputEventType::PointerDown, at);
    game_.Frames(1);
    Push(InputEventType::PointerUp, at);
    game_.Frames(20);  // past the double-tap wait
}

void GuideWalker::Drag(Vector2 from, Vector2 to) {
    Push(InputEventType::PointerDown, from);
    game_.Frames(1);
    for (int i = 1; i <= 12; ++i) {
        Push(InputEventType::PointerMove, Vector2::Lerp(from, to, i / 12.0f));
        game_.Frames(1);
    }
    Push(InputEventType::PointerUp, to);
    game_.Frames(3);
}

bool GuideWalker::CentreOf(const engine::GameObject* obj, Vector2& at) {
    engine::Rect r;
    if (!engine::InputScript::ObjectScreenRect(obj, r)) return false;
    at = r.center();
    return true;
}

Vector2 GuideWalker::CellOnScreen(int x, int y) {
    // A cell's position is its lowest corner: its middle is half a tile height above.
    engine::Vector3 w = MapBuildingManager::Instance().GetWorldPosByMapXY(x, y);
    w.y += 0.9f;
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(w);
    return {s.x, s.y};
}

std::string GuideWalker::Wait() {
    std::string out;
    if (UI_Guide* g = UI_Guide::Instance()) g->DumpText(out);
    return out;
}

std::pair<int, int> GuideWalker::Place() {
    UI_Guide* g = UI_Guide::Instance();
    return g && g->guideProgress
               ? std::pair{g->guideProgress->currentGuideId, g->guideProgress->currentGuideStepIndex}
               : std::pair{0, 0};
}

bool GuideWalker::Answer(bool cancelChoice) {
    const std::string wait = Wait();
    const size_t colon = wait.find(": ");
    const std::string what = colon == std::string::npos ? "" : wait.substr(colon + 2);
    Vector2 at;
    if (what.rfind("lit ", 0) == 0) {
        engine::GameObject* lit = engine::SceneManager::FindObject(what.substr(4));
        if (!lit || !CentreOf(lit, at)) return false;
        const bool field = lit->GetComponent<engine::ui::InputField>() != nullptr;
        Tap(at);  // the tap may close what it was on
        // A lit text field: the text is typed and ended by Return, as a player ends it.
        if (field) {
            InputEvent text(InputEventType::TextInput);
            text.text = typed;
            engine::InputQueue::Push(text);
            game_.Frames(1);
            for (InputEventType t : {InputEventType::KeyDown, InputEventType::KeyUp}) {
                InputEvent key(t);
                key.key = "return";
                engine::InputQueue::Push(key);
                game_.Frames(1);
            }
            game_.Frames(3);
        }
    } else if (what == "board") {
        Tap({320, 180});
    } else if (what.rfind("tiles", 0) == 0) {
        const auto& cells = UI_Guide::Instance()->poses;
        // A cell is tapped; a road begins with a tap on its first cell and is dragged on from there.
        Tap(CellOnScreen(cells[0].x, cells[0].y));
        if (cells.size() > 1)
            Drag(CellOnScreen(cells.front().x, cells.front().y),
                 CellOnScreen(cells.back().x, cells.back().y));
        game_.Frames(40);  // the check runs every half second
    } else if (what.rfind("building ", 0) == 0) {
        Structure* focused = UI_Guide::Instance()->curStructure.Get();
        if (!focused || !CentreOf(focused->gameObject(), at)) return false;
        Tap(at);
    } else if (what == "choice") {
        engine::GameObject* button =
            UI_Guide::Instance()->chooseBtns[cancelChoice ? 1 : 0].Get()->gameObject();
        if (!CentreOf(button, at)) return false;
        Tap(at);
    } else if (what == "time" || what == "none" || what == "event") {
        game_.Frames(30);
    } else {
        return false;  // "panel NAME": a panel the tutorial waits for that nothing opens
    }
    return true;
}

bool GuideWalker::AnswerWhile(const std::function<bool()>& going, int maxAnswers, bool cancelChoice) {
    for (int i = 0; i < maxAnswers; ++i) {
        if (!going()) return true;
        if (!Answer(cancelChoice)) return false;
    }
    return !going();
}

}  // namespace testsupport
