#pragma once
// The page view the gacha scene shows its two machines on: the engine's page view, made and set
// up exactly as the engine's own.

#include "engine/ui/PageView.h"

class MyPageView : public engine::ui::PageView {
public:
    // A new, autoreleased, empty page view (horizontal, bounce on, inertia off).
    static MyPageView* create();

protected:
    MyPageView() = default;
    ~MyPageView() override = default;
};
