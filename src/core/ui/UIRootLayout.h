#pragma once
// The layout of the UI root: the canvas with the top bar's gold and diamond
// counters, the main-quest side panel, the double-coin button, the map edit
// mode's title and buttons, the four toasts and the tutorial's preview
// canvas, each bound to its field of the UI manager. Everything hangs from
// the screen's corners and edges, so it reads the same on a wide phone and
// on a 16:9 or 4:3 desktop window.
class UIManager;

class UIRootLayout {
public:
    UIRootLayout() = delete;
    // Makes a new UI root and gives its manager (UIManager::Place makes it only once).
    static UIManager* Build();
};
