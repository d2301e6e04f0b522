#pragma once
// What an alert with a single OK button tells its owner.

class AlertLayer;

class AlertLayerDelegate {
public:
    virtual ~AlertLayerDelegate() = default;
    // OK was tapped on `alert` (valid during the call). The alert stays on screen: remove it from
    // its parent here if it should go (it lives on until the frame ends, so that is safe).
    virtual void didTapOkButton(AlertLayer* alert) = 0;
};
