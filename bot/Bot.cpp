/*
 * Plays the bot's decisions as injected touches and keys, at most one step a frame. The acting
 * helpers only append to a queue, which beforeFrame drains from the front. Once it is empty, the
 * screen is read, observed, checked for progress and decided on, so a decision rests on a record
 * taken after the earlier steps were played.
 */
#include "bot/Bot.h"

#include <cstdio>

namespace bot {

namespace {

// Frames between two looks at a screen that is still moving (tiles falling, a panel fading in).
constexpr int kLookAgainFrames = 3;

}  // namespace

Bot::Bot(BotOptions options, engine::HostControls& controls, ScreenReader screen, BotLog& log)
    : options_(std::move(options)), controls_(controls), screen_(std::move(screen)), log_(log) {
    // The seed goes in unquoted, so it must already be valid JSON, such as a number; an empty one
    // becomes null.
    log_.write("start", (options_.seed.empty() ? std::string(",\"seed\":null") : ",\"seed\":" + options_.seed) +
                            BotLog::field("version", options_.version));
}

bool Bot::beforeFrame() {
    if (stopped_) return false;
    ++frames_;
    ++framesSinceProgress_;
    if (!steps_.empty()) {
        Step& step = steps_.front();
        switch (step.kind) {
            case Step::Kind::KindDown: controls_.injectTouch(engine::TouchPhase::TouchBegan, step.at); break;
            case Step::Kind::KindMove: controls_.injectTouch(engine::TouchPhase::TouchMoved, step.at); break;
            case Step::Kind::KindUp: controls_.injectTouch(engine::TouchPhase::TouchEnded, step.at); break;
            case Step::Kind::KindKeyDown: controls_.injectKey(step.key, true); break;
            case Step::Kind::KindKeyUp: controls_.injectKey(step.key, false); break;
            case Step::Kind::KindWait:
                // A wait of 3 holds the queue for three frames: the count falls to 2, to 1, then
                // to 0, and the step is removed.
                if (--step.frames > 0) return true;
                break;
        }
        steps_.pop_front();
        return true;
    }

    std::string why;
    const std::optional<ScreenRecord> screen = ScreenRecord::parse(screen_(), &why);
    if (!screen) {
        stop("stuck", 3, "the screen's record could not be read (" + why + ")");
        return false;
    }
    observe(*screen);
    noteProgress(*screen);
    if (stopped_) return false;
    // Reached only with an empty queue, so no gesture is cut off halfway. With a limit of 250, a
    // count of 250 still passes and 251 stops the run.
    if (actionsSinceProgress_ > options_.stuckActions || framesSinceProgress_ > unsigned(options_.stuckFrames)) {
        stop("stuck", 3,
             "no progress over " + std::to_string(actionsSinceProgress_) + " actions and " +
                 std::to_string(framesSinceProgress_) + " frames on " + where(*screen));
        return false;
    }
    decide(*screen);
    if (steps_.empty() && !stopped_) wait(kLookAgainFrames);
    return !stopped_;
}

// [SECTION] Acting

void Bot::tap(engine::Vec2 at) {
    steps_.push_back({Step::Kind::KindDown, at});
    steps_.push_back({Step::Kind::KindUp, at});
    ++actionsSinceProgress_;
}

void Bot::press(const ScreenButton& button) {
    tap(button.at);
    wait(2);
}

bool Bot::pressTitled(const ScreenRecord& screen, const std::string& title) {
    // False means nothing was queued, so the caller can still try another button.
    const ScreenButton* button = screen.button(title);
    if (!button) return false;
    press(*button);
    return true;
}

void Bot::drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    steps_.push_back({Step::Kind::KindDown, from});
    // With 18 frames this makes a press, 18 moves and a release. The last move has f = 1, so the
    // finger is at the end point before it lifts.
    for (int i = 1; i <= frames; ++i) {
        const float f = float(i) / float(frames);
        steps_.push_back({Step::Kind::KindMove, from + (to - from) * f});
    }
    steps_.push_back({Step::Kind::KindUp, to});
    ++actionsSinceProgress_;
}

void Bot::key(engine::KeyCode code) {
    Step step{Step::Kind::KindKeyDown, {}};
    step.key = code;
    steps_.push_back(step);
    step.kind = Step::Kind::KindKeyUp;
    steps_.push_back(step);
    ++actionsSinceProgress_;
}

void Bot::wait(int frames) {
    // A queued wait of zero would still use up a frame.
    if (frames <= 0) return;
    Step step{Step::Kind::KindWait, {}};
    step.frames = frames;
    steps_.push_back(step);
}

void Bot::stop(const std::string& reason, int code, const std::string& message) {
    // The first reason stands, and the log gets a single end line.
    if (stopped_) return;
    stopped_ = true;
    exitCode_ = code;
    message_ = message;
    steps_.clear();
    log_.write("end", BotLog::field("reason", reason) + BotLog::field("games", games_) +
                          BotLog::field("turns", turnsTotal_) + BotLog::field("frames", frames_));
}

}  // namespace bot
