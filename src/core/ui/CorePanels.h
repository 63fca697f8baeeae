#pragma once
// The panel templates and placeholder art of the UI framework: the common
// hint popup ("UI/UI_hint_common"), the loading window ("UI/UI_Loading") and
// the login's retry dialog ("UI/UI_loginretry").
// Done once at start-up, before any panel opens.
class CorePanels {
public:
    CorePanels() = delete;
    static void Register();
};
