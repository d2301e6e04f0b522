/*
 * Creates and copies the placement settings that widgets carry for their parent layout, each
 * object being autoreleased before it is returned.
 */
#include "engine/ui/LayoutParameter.h"

namespace engine::ui {

LayoutParameter* LayoutParameter::create() {
    auto* p = new LayoutParameter(Type::LayoutParameterNone);
    p->autorelease();
    return p;
}

// Each clone override builds its own concrete type and copies the fields by hand, so a field added
// to a class must also be added to its clone or copies will silently lose it.
LayoutParameter* LayoutParameter::clone() const {
    LayoutParameter* copy = create();
    copy->margin_ = margin_;
    return copy;
}

LinearLayoutParameter* LinearLayoutParameter::create() {
    auto* p = new LinearLayoutParameter();
    p->autorelease();
    return p;
}

LayoutParameter* LinearLayoutParameter::clone() const {
    LinearLayoutParameter* copy = create();
    copy->margin_ = margin_;
    copy->gravity_ = gravity_;
    return copy;
}

RelativeLayoutParameter* RelativeLayoutParameter::create() {
    auto* p = new RelativeLayoutParameter();
    p->autorelease();
    return p;
}

LayoutParameter* RelativeLayoutParameter::clone() const {
    RelativeLayoutParameter* copy = create();
    copy->margin_ = margin_;
    copy->align_ = align_;
    copy->relativeName_ = relativeName_;
    copy->relativeTo_ = relativeTo_;
    return copy;
}

}  // namespace engine::ui
