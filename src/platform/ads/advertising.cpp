/*
 * Delivers advert events to registered listeners and simulates an advert provider inside the game.
 * Requests such as load, show and skip only change state and queue their outcome; update later
 * advances the countdown, turns loading placements into ready ones and hands the queued events to
 * the listeners in order. Listeners are tracked by weak references to a token each one owns, so a
 * destroyed listener drops out without unregistering. A placement goes from loading to ready to
 * showing, and is used up once shown.
 */
#include <algorithm>

#include "platform/ads/advertising.h"

namespace engine {

// --- AdvertisingService ------------------------------------------------------

void AdvertisingService::setListener(AdListener* listener) {
    // Cleared first, so passing nullptr leaves no listener at all: addListener ignores null.
    listeners_.clear();
    addListener(listener);
}

// The list stores a weak reference to the listener's token, so being registered does not keep a
// listener alive.
void AdvertisingService::addListener(AdListener* listener) {
    if (!listener) return;
    // An expired entry locks to null and can never equal a live token, so stale entries do not
    // block an addition.
    for (const auto& w : listeners_)
        if (w.lock() == listener->token_) return;
    listeners_.push_back(listener->token_);
}

void AdvertisingService::removeListener(AdListener* listener) {
    if (!listener) return;
    // Expired entries are swept out in the same pass.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const std::weak_ptr<AdListener*>& w) {
                                        auto s = w.lock();
                                        return !s || s == listener->token_;
                                    }),
                     listeners_.end());
}

// Shared delivery loop of the four notify methods. A listener added during a callback is not in
// the copy, so it first hears the next event.
template <class Call>
void AdvertisingService::notifyAll(Call call) {
    // A callback may add or remove listeners, or destroy itself: walk a copy and
    // skip any listener that is gone or was removed in the meantime.
    const auto snapshot = listeners_;
    for (const auto& w : snapshot) {
        // Holding the token keeps only the small cell with the listener's address alive, not the
        // listener itself; nothing here touches the listener after its call returns.
        auto token = w.lock();
        if (!token) continue;
        bool stillListed = std::any_of(listeners_.begin(), listeners_.end(),
                                       [&](const std::weak_ptr<AdListener*>& l) { return l.lock() == token; });
        if (stillListed) call(**token);
    }
    // Pruned after the loop, so listeners destroyed during the callbacks go too.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const std::weak_ptr<AdListener*>& w) { return w.expired(); }),
                     listeners_.end());
}

void AdvertisingService::notifyReady(const std::string& placement) {
    notifyAll([&](AdListener& l) { l.onAdReady(placement); });
}

void AdvertisingService::notifyStart(const std::string& placement) {
    notifyAll([&](AdListener& l) { l.onAdStart(placement); });
}

void AdvertisingService::notifyFinish(const std::string& placement, AdResult result) {
    notifyAll([&](AdListener& l) { l.onAdFinish(placement, result); });
}

void AdvertisingService::notifyError(const std::string& message) {
    notifyAll([&](AdListener& l) { l.onAdError(message); });
}

// --- LocalAdProvider ---------------------------------------------------------

namespace {
bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
}  // namespace

void LocalAdProvider::initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    initialized_ = true;
}

// Stays false for a placement that is still loading or already on screen, since show takes it off
// the ready list.
bool LocalAdProvider::isReady(const std::string& placement) const {
    return initialized_ && contains(ready_, placement);
}

void LocalAdProvider::load(const std::string& placement) {
    if (!initialized_) {
        pending_.push_back({Pending::Error, "cannot load \"" + placement + "\": adverts are not initialized"});
        return;
    }
    // An empty name is refused with an error and never enters the loading list.
    if (placement.empty()) {
        pending_.push_back({Pending::Error, "cannot load an advert without a placement"});
        return;
    }
    // Checking both lists keeps a placement from being listed twice; repeated loads before the
    // next update give a single ready event.
    if (!contains(loading_, placement) && !contains(ready_, placement)) loading_.push_back(placement);
    // Loading an already ready placement still answers, as a real service would.
    else if (contains(ready_, placement))
        pending_.push_back({Pending::Ready, placement});
}

// Queues the error before the Failed finish, so listeners get the message first and then the end
// of the request. The error's text travels in the placement field.
void LocalAdProvider::fail(const std::string& placement, const std::string& message) {
    pending_.push_back({Pending::Error, message});
    pending_.push_back({Pending::Finish, placement, AdResult::Failed});
}

void LocalAdProvider::show(const std::string& placement) {
    if (!initialized_) return fail(placement, "cannot show \"" + placement + "\": adverts are not initialized");
    if (showing_) return fail(placement, "cannot show \"" + placement + "\": another advert is on screen");
    auto it = std::find(ready_.begin(), ready_.end(), placement);
    if (it == ready_.end()) return fail(placement, "cannot show \"" + placement + "\": it has not been loaded");
    // At most one entry exists per placement, so this single erase spends it. It may be loaded
    // again while its advert is still running.
    ready_.erase(it);
    showing_ = true;
    // The clock stays stopped until update delivers the start event.
    countdownRunning_ = false;
    secondsLeft_ = durationSeconds_;
    currentPlacement_ = placement;
    ++showsStarted_;
    pending_.push_back({Pending::Start, placement});
}

// Works even before the start event has gone out: the queue then holds start followed by finish,
// and listeners still receive them in that order.
void LocalAdProvider::skip() {
    if (!showing_) return;
    showing_ = false;
    countdownRunning_ = false;
    secondsLeft_ = 0;
    // The name is copied into the event before it is cleared below.
    pending_.push_back({Pending::Finish, currentPlacement_, AdResult::Skipped});
    currentPlacement_.clear();
}

// The countdown and loading steps run before delivery, so an advert that ends in this call is also
// reported in it. With 5 seconds and steps of 0.5, the first update after show only sends the
// start; the tenth one after that reaches 0 and sends the finish.
void LocalAdProvider::update(float unscaledDeltaTime) {
    // The countdown runs only once the start callback has gone out, so the
    // panel is shown for the whole advert length.
    if (showing_ && countdownRunning_ && unscaledDeltaTime > 0) {
        secondsLeft_ -= unscaledDeltaTime;
        if (secondsLeft_ <= 0) {
            showing_ = false;
            countdownRunning_ = false;
            secondsLeft_ = 0;
            pending_.push_back({Pending::Finish, currentPlacement_, AdResult::Completed});
            currentPlacement_.clear();
        }
    }
    for (std::string& p : loading_) {
        ready_.push_back(p);
        pending_.push_back({Pending::Ready, std::move(p)});
    }
    // The strings were moved from above, so the list must be emptied before a callback can add to
    // it.
    loading_.clear();

    // Requests made by the callbacks below answer at the next update.
    std::deque<Pending> batch;
    // Swapping leaves the queue empty for new requests, and event strings stay valid while
    // callbacks change the provider's state.
    batch.swap(pending_);
    for (const Pending& e : batch) {
        switch (e.kind) {
            case Pending::Ready:
                notifyReady(e.placement);
                break;
            case Pending::Start:
                // The check keeps a start whose advert was already skipped from running the clock.
                // The flag is set before the callback so that a skip() made inside it can clear it
                // again.
                if (showing_ && currentPlacement_ == e.placement) countdownRunning_ = true;
                notifyStart(e.placement);
                break;
            case Pending::Finish:
                notifyFinish(e.placement, e.result);
                break;
            case Pending::Error:
                notifyError(e.placement);
                break;
        }
    }
}

}  // namespace engine
