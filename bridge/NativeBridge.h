#pragma once
// The game's side of the host around it: the colour of the margins around the drawing surface,
// the host's rate-and-share view, the options panel and the app's version. One process-wide
// object (getInstance(): made on first use, never destroyed); what reaches the host goes through
// the current HostCalls. Main thread only: the host delivers its native calls on the engine's
// thread, because the options panel builds scene nodes.
//
// The options panel is drawn by the game's UI, which sits above this layer: it registers a
// builder with setOptionsPanelBuilder(). The bridge keeps the panel's rules: while one panel is
// on screen showOptions() does nothing; a panel that has left the scene (with its scene, or
// removed) no longer counts; and each panel's buttons close that panel, through the handle its
// builder was given, never whichever panel happens to be the latest.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

class NativeBridge {
public:
    // The key under which the host's app version is stored (a string, "" until the host sends it).
    static constexpr const char* kAppVersionKey = "APP_VERSION_KEY";

    // One options panel, as its builder and its buttons see it. Copies share one panel's state.
    class OptionsPanel {
    public:
        // CANCEL: removes the panel from its parent, forgets it, then brings the host's
        // rate-and-share view back. True when this call closed the panel; false when it was
        // closed already (a second tap changes nothing).
        bool close() const;
        // CREDITS: brings the host's view back and forgets the panel, leaving it in place for the
        // caller's scene change to take away. True when this call closed the panel; on false the
        // caller must not change the scene again.
        bool leave() const;
        // True until close() or leave() has run.
        bool isOpen() const;

    private:
        friend class NativeBridge;
        struct State {
            engine::Node* node = nullptr;  // borrowed: valid while the panel's own buttons can be tapped
            bool open = true;
        };
        explicit OptionsPanel(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    // Builds the options panel (sound, music, CREDITS and CANCEL buttons, with an empty title and
    // message) over the running scene, adds it there, starts its appear animation and returns it,
    // or returns null when it cannot. The buttons keep copies of `panel` and call close() or
    // leave() on it; the returned node is borrowed (its parent owns it).
    using OptionsPanelBuilder = std::function<engine::Node*(const OptionsPanel& panel)>;

    static NativeBridge& getInstance();
    virtual ~NativeBridge();
    NativeBridge(const NativeBridge&) = delete;
    NativeBridge& operator=(const NativeBridge&) = delete;

    // [SECTION] Operations, in the order every platform's bridge implements them
    // Paints the host's margins with `color` (straight alpha).
    virtual void setBackgroundColor(const engine::Color4B& color);
    // A platform whose modal layers are drawn by the host would take their colour; here the game
    // draws them itself, so this does nothing.
    virtual void setModalLayerColor(const engine::Color4B& color);
    // The counterpart of setModalLayerColor; does nothing here.
    virtual void hideModalLayerColor();
    // Shows or hides the host's rate-and-share view.
    virtual void setShareAndRateVisible(bool visible);
    // The last campaign level was completed; the Android host has nothing to show for it.
    virtual void didReachMaxLevel();
    // Opens the options panel through the registered builder, unless one is on screen already.
    // Without a builder it logs one line and shows nothing.
    virtual void showOptions();
    // The options panel closed: the host's rate-and-share view comes back.
    virtual void didCloseOption();
    // A link was tapped: the host's openURL (the Android host opens none; the desktop logs it).
    virtual void openURL(const std::string& url);
    // Stores `version` (empty too) under kAppVersionKey and flushes the settings store.
    virtual void setAppVersionString(const std::string& version);

    // [SECTION] Options panel
    // Registers the panel's builder (null removes it). The builder is kept for the process.
    void setOptionsPanelBuilder(OptionsPanelBuilder builder);
    // True while a panel opened by showOptions() is on screen and not closed.
    bool isShowingOptions() const;
    // The panel on screen, or null. Valid until it is closed or leaves the scene.
    engine::Node* getOptionsPanel() const;

protected:
    NativeBridge() = default;

private:
    // Drops the panel once it is closed or no longer in a running scene.
    void forgetOptionsPanelIfGone() const;

    OptionsPanelBuilder builder_;
    // The panel shown last, kept alive so it can be asked whether it is still on screen.
    mutable engine::RefPtr<engine::Node> optionsPanel_;
    mutable std::shared_ptr<OptionsPanel::State> optionsState_;
    bool building_ = false;
};
