// The rewarded-advertising service interface, its listener, and the shipped
// local provider.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// How a shown advert ended.
enum class AdResult {
    Completed,  ///< watched to its end: the reward is due
    Skipped,    ///< closed early: no reward
    Failed,     ///< could not be shown (not initialized, not loaded, already showing)
};

/// Receives the service's callbacks, always on the main thread, from
/// AdvertisingService::update. A listener that is destroyed is dropped by every
/// service it was added to; a copy (e.g. of a behaviour in a template
/// instantiation) is not registered anywhere.
class AdListener {
public:
    AdListener() : token_(std::make_shared<AdListener*>(this)) {}
    AdListener(const AdListener&) : AdListener() {}
    AdListener& operator=(const AdListener&) { return *this; }
    virtual ~AdListener() = default;

    /// The placement has loaded and can be shown.
    virtual void onAdReady(const std::string& placement) { (void)placement; }
    /// The advert of this placement is now on screen.
    virtual void onAdStart(const std::string& placement) { (void)placement; }
    /// The advert ended: completed, skipped, or failed to show.
    virtual void onAdFinish(const std::string& placement, AdResult result) {
        (void)placement;
        (void)result;
    }
    /// Something went wrong (load or show refused); a plain message.
    virtual void onAdError(const std::string& message) { (void)message; }

private:
    friend class AdvertisingService;
    std::shared_ptr<AdListener*> token_;  ///< expires with this object
};

/// A rewarded-advertising service. Requests return at once; their outcome
/// reaches the listeners later, from update().
class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;

    /// True once initialize() has succeeded.
    virtual bool isInitialized() const = 0;
    /// Starts the service for this game identifier; testMode asks for test adverts.
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    /// True when `placement` has loaded and can be shown.
    virtual bool isReady(const std::string& placement) const = 0;
    /// Asks for `placement`; onAdReady follows (or onAdError).
    virtual void load(const std::string& placement) = 0;
    /// Shows a loaded `placement`; onAdStart then onAdFinish follow (or onAdError and onAdFinish Failed).
    virtual void show(const std::string& placement) = 0;
    /// Runs the service and delivers its callbacks; the world calls it every frame
    /// with the frame's real (unscaled) time in seconds.
    virtual void update(float unscaledDeltaTime) { (void)unscaledDeltaTime; }

    /// Makes `listener` the only listener (nullptr: none).
    void setListener(AdListener* listener);
    /// Adds a listener; adding one twice has no effect.
    void addListener(AdListener* listener);
    /// Removes a listener (harmless when absent).
    void removeListener(AdListener* listener);

protected:
    /// Callbacks to every live listener, in the order they were added.
    void notifyReady(const std::string& placement);
    void notifyStart(const std::string& placement);
    void notifyFinish(const std::string& placement, AdResult result);
    void notifyError(const std::string& message);

private:
    template <class Call>
    void notifyAll(Call call);
    std::vector<std::weak_ptr<AdListener*>> listeners_;
};

/// The shipped provider: an in-game advert of the game's own content, shown by
/// the game's panel, with a countdown of unscaled time that can be skipped. No
/// network, no threads.
class LocalAdProvider : public AdvertisingService {
public:
    bool isInitialized() const override { return initialized_; }
    /// Succeeds at once, whatever the identifier.
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) const override;
    /// The placement becomes ready at the next update().
    void load(const std::string& placement) override;
    /// Starts the advert when initialized, ready and nothing else is showing;
    /// a shown placement must be loaded again before its next show.
    void show(const std::string& placement) override;
    /// Delivers pending callbacks and runs the countdown.
    void update(float unscaledDeltaTime) override;

    /// Ends the advert being shown early: onAdFinish Skipped. No effect otherwise.
    void skip();

    /// True from show() until the advert completes or is skipped.
    bool isShowing() const { return showing_; }
    /// Seconds of the countdown left, 0 when nothing is showing.
    float secondsLeft() const { return showing_ ? secondsLeft_ : 0.0f; }
    /// The placement being shown, empty when none.
    const std::string& currentPlacement() const { return currentPlacement_; }
    /// Which of the game's tips the panel shows: 0 for the first advert, then one more each show.
    int tipIndex() const { return showsStarted_ > 0 ? showsStarted_ - 1 : 0; }
    /// Length of an advert, seconds of unscaled time; negative values count as 0.
    float durationSeconds() const { return durationSeconds_; }
    void setDurationSeconds(float seconds) { durationSeconds_ = seconds > 0 ? seconds : 0.0f; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

private:
    struct Pending {
        enum Kind { Ready, Start, Finish, Error } kind;
        std::string placement;  ///< or the message of an Error
        AdResult result = AdResult::Completed;
    };
    void fail(const std::string& placement, const std::string& message);

    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    std::vector<std::string> loading_;  ///< ready at the next update
    std::vector<std::string> ready_;
    std::deque<Pending> pending_;
    bool showing_ = false;
    bool countdownRunning_ = false;  ///< the start callback has gone out
    float secondsLeft_ = 0;          ///< seconds
    float durationSeconds_ = 5.0f;   ///< seconds, >= 0
    std::string currentPlacement_;
    int showsStarted_ = 0;  ///< adverts shown since start
};

}  // namespace engine
