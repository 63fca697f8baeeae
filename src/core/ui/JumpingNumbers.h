#pragma once
// An eight-digit odometer (the top bar's prosperity figure): one picture
// strip per digit, units first, each showing the digits 0 to 9 twice. A
// change rolls the units strip first and hands on to the next strip as it
// passes, while the prosperity arrow shows which way the figure went.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class JumpingNumbers : public engine::Component {
public:
    const char* TypeName() const override { return "JumpingNumbers"; }
    static constexpr int kDigits = 8;

    std::vector<engine::Handle<engine::GameObject>> nums0;  // the strips, units first
    engine::Vector3 startPos;  // the first strip's local position, taken when it is made
    float numberHeight = 0;    // ten digits of the strip picture, in hundreds of units
    float oneNumHeight = 0;    // one digit: numberHeight / 10 * 100
    std::vector<int> fromNums, toNums;
    float timeDelay = 5;  // seconds per ten digit steps

    void Awake() override;
    void Change(int from, int to);
    // The strips on a value at once: on the first run of digits, or on the second (d + 10).
    void SetNumberAdd(int value);
    void SetNumberSub(int value);
    void SetOneNum(int position, int from, int to, bool up);
    void SetOneNumSub(int position, int from, int to);

private:
    static std::vector<int> Digits(int value);
    void PlaceStrips(int value, int run);
    void MoveStrip(int position, float steps, float seconds, bool onEnd, bool up);
    void Next(int position, bool up);
    static void ShowArrow(bool clickable);
    static void HideArrow();
};
