#pragma once
// A button that shows its picture (the normal-state image) beside its title instead of behind
// it: at the left edge with the title 5 points after it, or, with a non-zero imageAlignment, at
// the right edge with the title 5 points before it. Its natural size is title width + picture
// width + 5 by the taller of the two. Set imageAlignment before loading the picture and title (or
// resize the button afterwards). The pressed and disabled pictures stay centred.

#include "engine/ui/Button.h"

class LeftImageButton : public engine::ui::Button {
public:
    static constexpr float kGap = 5.f;  // points between picture and title

    // A new, autoreleased button with imageAlignment 0; load its picture and title as usual.
    static LeftImageButton* create();

    // 0: picture left, title after it; anything else: picture right, title before it.
    int imageAlignment = 0;

    engine::Size getVirtualRendererSize() const override;

protected:
    LeftImageButton() = default;
    ~LeftImageButton() override = default;

    void adaptRenderers() override;
    void updateTitleLocation() override;

private:
    float imageWidth() const;
};
