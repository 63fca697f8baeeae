#pragma once
// The town view's bottom bar. For now only the "new" marks of its build and
// hero buttons, which the stored mark lists switch on and off.
#include "engine/Component.h"
#include "engine/Object.h"

class UI_MainMenu_Bottom : public engine::Component {
public:
    const char* TypeName() const override { return "UI_MainMenu_Bottom"; }
    // The bar of the city scene; null while there is none.
    static UI_MainMenu_Bottom* Instance() { return instance_.Get(); }
    void Awake() override {
        if (!instance_) instance_ = this;
    }

    void SetRedPointEnabled_Structures(bool enabled) { structuresRedPoint_ = enabled; }
    void SetRedPointEnabled_Hero(bool enabled) { heroRedPoint_ = enabled; }
    bool structuresRedPoint() const { return structuresRedPoint_; }
    bool heroRedPoint() const { return heroRedPoint_; }

private:
    static inline engine::Handle<UI_MainMenu_Bottom> instance_;
    bool structuresRedPoint_ = false;
    bool heroRedPoint_ = false;
};
