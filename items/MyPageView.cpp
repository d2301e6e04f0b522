/*
 * Creates the page view without an init call; construction does the setup.
 */
#include "items/MyPageView.h"

MyPageView* MyPageView::create() {
    auto* view = new MyPageView();
    view->autorelease();
    return view;
}
