#pragma once
// The size of the screen the game draws to, in pixels, and its density.
namespace engine {

class Screen {
public:
    static int width() { return S().width; }
    static int height() { return S().height; }
    static float dpi() { return S().dpi; }
    static void Set(int width, int height, float dpi) { S() = {width, height, dpi}; }

private:
    struct State {
        int width = 1280, height = 720;
        float dpi = 160;
    };
    static State& S() {
        static State s;
        return s;
    }
};

}  // namespace engine
