/*
 * Checks the rules of the local advert provider by driving it by hand, with no world or menu
 * around it. Requests such as load, show and skip take effect on the provider's state, but their
 * callbacks arrive from a later update, so the tests alternate requests and updates. A normal
 * advert goes through initialize, load, an update that makes it ready, show, an update that
 * reports the start, and a countdown that ends in completed, or in skipped if cut short. The last
 * tests cover the listener list itself: duplicates, copies, destruction and removal during a
 * callback.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/ads/advertising.h"

namespace {

using namespace engine;

/// Records every callback as one line.
class Recorder : public AdListener {
public:
    std::vector<std::string> events;
    void onAdReady(const std::string& p) override { events.push_back("ready " + p); }
    void onAdStart(const std::string& p) override { events.push_back("start " + p); }
    void onAdFinish(const std::string& p, AdResult r) override {
        // Indexed by the enum's value, so the names must keep the order of AdResult.
        const char* names[] = {"completed", "skipped", "failed"};
        events.push_back(std::string(names[int(r)]) + " " + p);
    }
    // Drops the message text, so the tests do not depend on its wording.
    void onAdError(const std::string&) override { events.push_back("error"); }
};

/// What the game's reward behaviour does: show the placement as soon as it is ready.
class ShowWhenReady : public Recorder {
public:
    explicit ShowWhenReady(AdvertisingService& ads) : ads_(ads) {}
    void onAdReady(const std::string& p) override {
        // Recorded before showing, so "ready" comes first in the list whatever show leads to.
        Recorder::onAdReady(p);
        // Runs inside the provider's update, so show is called while callbacks are being
        // delivered.
        ads_.show(p);
    }

private:
    // Not owned: the provider has to be alive whenever the callback runs.
    AdvertisingService& ads_;
};

class LocalAdProviderTest : public ::testing::Test {
protected:
    // Declared before the listener and so destroyed after it. The listener is still registered at
    // that point and drops out of the list through its own destructor.
    LocalAdProvider ads;
    Recorder listener;
    void SetUp() override { ads.addListener(&listener); }
    /// Initialized, "Premiado" loaded and shown, start delivered.
    void startAdvert() {
        ads.initialize("1234567", false);
        ads.load("Premiado");
        // Makes the placement ready; a show before this update would be refused.
        ads.update(0.016f);
        ads.show("Premiado");
        ads.update(0.016f);
    }
};

TEST_F(LocalAdProviderTest, CompletesWhenTheCountdownEnds) {
    ads.setDurationSeconds(5);
    EXPECT_FALSE(ads.isInitialized());
    ads.initialize("1234567", false);
    EXPECT_TRUE(ads.isInitialized());
    ads.load("Premiado");
    EXPECT_FALSE(ads.isReady("Premiado")) << "ready only after the next update";
    ads.update(0.016f);
    EXPECT_TRUE(ads.isReady("Premiado"));
    ads.show("Premiado");
    EXPECT_TRUE(ads.isShowing());
    EXPECT_EQ(ads.currentPlacement(), "Premiado");
    EXPECT_FALSE(ads.isReady("Premiado")) << "a shown advert must be loaded again";
    ads.update(0.016f);  // delivers the start
    EXPECT_EQ(listener.events, (std::vector<std::string>{"ready Premiado", "start Premiado"}));

    // The update that delivered the start took nothing off the countdown: 5 - 4 * 1 leaves exactly
    // 1 second.
    for (int second = 0; second < 4; ++second) ads.update(1.0f);
    EXPECT_TRUE(ads.isShowing());
    EXPECT_FLOAT_EQ(ads.secondsLeft(), 1.0f);
    EXPECT_EQ(listener.events.size(), 2u);
    ads.update(1.0f);
    EXPECT_FALSE(ads.isShowing());
    EXPECT_EQ(ads.secondsLeft(), 0.0f);
    EXPECT_EQ(ads.currentPlacement(), "");
    EXPECT_EQ(listener.events.back(), "completed Premiado");
    ads.update(1.0f);
    EXPECT_EQ(listener.events.size(), 3u) << "finish is reported once";
}

TEST_F(LocalAdProviderTest, SkipEndsWithSkippedAndNeverCompletes) {
    startAdvert();
    // No duration is set here, so the test relies on the provider's default being longer than 2 s.
    ads.update(2.0f);
    ads.skip();
    EXPECT_FALSE(ads.isShowing());
    // Ten more seconds would carry a countdown that was still running to its end and add a
    // "completed".
    for (int i = 0; i < 10; ++i) ads.update(1.0f);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"ready Premiado", "start Premiado", "skipped Premiado"}));
    ads.skip();  // nothing showing: no effect
    ads.update(1.0f);
    EXPECT_EQ(listener.events.size(), 3u);
}

TEST_F(LocalAdProviderTest, RefusedRequestsReportErrorAndFailure) {
    struct Case {
        const char* what;
        bool initialize;
        bool load;
        bool alreadyShowing;
        std::vector<std::string> events;  ///< after the preparation's own events
    };
    const std::vector<Case> cases = {
        {"show before initialize", false, false, false, {"error", "failed Premiado"}},
        {"show before load", true, false, false, {"error", "failed Premiado"}},
        {"show while another shows", true, true, true, {"error", "failed Premiado"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new provider for each case, since initialization and loaded placements would otherwise
        // carry over.
        LocalAdProvider provider;
        Recorder r;
        provider.addListener(&r);
        if (c.initialize) provider.initialize("1234567", false);
        if (c.load) {
            provider.load("Premiado");
            // Both placements are loaded, so in the third case "Premiado" is ready and is refused
            // just because "Outro" occupies the screen.
            provider.load("Outro");
            provider.update(0.016f);
        }
        if (c.alreadyShowing) provider.show("Outro");
        // Delivers what the preparation caused, such as the start of "Outro", so that the clear
        // below leaves just the answer to the request under test.
        provider.update(0.016f);
        r.events.clear();
        provider.show("Premiado");
        EXPECT_TRUE(r.events.empty()) << "callbacks only come from update";
        provider.update(0.016f);
        EXPECT_EQ(r.events, c.events);
        // A refused request starts nothing and does not disturb the advert already showing.
        EXPECT_EQ(provider.isShowing(), c.alreadyShowing);
    }
}

TEST_F(LocalAdProviderTest, LoadBeforeInitializeIsAnError) {
    ads.load("Premiado");
    ads.update(0.016f);
    // Just an error, with no "failed": that result belongs to a show request.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"error"}));
    EXPECT_FALSE(ads.isReady("Premiado"));
}

TEST_F(LocalAdProviderTest, ShowFromTheReadyCallbackCompletes) {
    // Leaves the provider with the showing listener alone.
    ads.removeListener(&listener);
    ShowWhenReady game(ads);
    ads.addListener(&game);
    ads.setDurationSeconds(1);
    ads.initialize("1234567", false);
    ads.load("Premiado");
    // One update for ready, one for the start and two half seconds for the 1 s countdown make
    // four; the fifth shows that nothing follows.
    for (int i = 0; i < 5; ++i) ads.update(0.5f);
    EXPECT_EQ(game.events, (std::vector<std::string>{"ready Premiado", "start Premiado", "completed Premiado"}));
}

TEST_F(LocalAdProviderTest, TipIndexAdvancesWithEachShow) {
    // With no duration, the two updates after each show are enough to start and finish the advert.
    ads.setDurationSeconds(0);
    ads.initialize("1234567", false);
    for (int expected = 0; expected < 3; ++expected) {
        // Showing uses up the loaded advert, so every round loads again.
        ads.load("Premiado");
        ads.update(0.016f);
        ads.show("Premiado");
        EXPECT_EQ(ads.tipIndex(), expected);
        ads.update(0.016f);
        ads.update(0.016f);
        EXPECT_FALSE(ads.isShowing());
    }
}

TEST_F(LocalAdProviderTest, NonPositiveFrameTimesDoNotRunTheCountdown) {
    startAdvert();
    const float left = ads.secondsLeft();
    ads.update(0.0f);
    ads.update(-1.0f);
    // Subtracting NaN would turn the time left into NaN, and since comparisons with NaN are false
    // the countdown could not end normally.
    ads.update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(ads.secondsLeft(), left);
    EXPECT_TRUE(ads.isShowing());
}

TEST(AdListeners, DestroyedListenerIsDroppedAndCopiesAreNotRegistered) {
    LocalAdProvider ads;
    Recorder kept;
    ads.addListener(&kept);
    ads.addListener(&kept);  // twice: still one callback each
    auto gone = std::make_unique<Recorder>();
    ads.addListener(gone.get());
    // Copied while the original is registered: the copy must not inherit the registration, or it
    // would receive the event below.
    Recorder copy = *gone;
    gone.reset();  // a listener destroyed without removing itself

    ads.initialize("1234567", false);
    ads.load("Premiado");
    ads.update(0.016f);  // under AddressSanitizer, a call to the dead one would fail here
    EXPECT_EQ(kept.events, (std::vector<std::string>{"ready Premiado"}));
    EXPECT_TRUE(copy.events.empty());

    ads.setListener(&copy);
    // The placement is still ready from before, yet loading it again reports ready again, now to
    // the new listener.
    ads.load("Premiado");
    ads.update(0.016f);
    EXPECT_EQ(kept.events.size(), 1u) << "setListener replaces the others";
    EXPECT_EQ(copy.events, (std::vector<std::string>{"ready Premiado"}));
}

TEST(AdListeners, ListenerRemovedDuringACallbackGetsNoMore) {
    LocalAdProvider ads;
    struct Remover : Recorder {
        AdvertisingService* ads = nullptr;
        AdListener* other = nullptr;
        void onAdReady(const std::string& p) override {
            Recorder::onAdReady(p);
            // Changes the listener list while the provider is going through it.
            ads->removeListener(other);
        }
    } first;
    Recorder second;
    first.ads = &ads;
    first.other = &second;
    // Order matters: the remover is called first and takes the second listener out before its
    // turn, so that one misses even the event being delivered.
    ads.addListener(&first);
    ads.addListener(&second);
    ads.initialize("1234567", false);
    ads.load("Premiado");
    ads.update(0.016f);
    EXPECT_EQ(first.events.size(), 1u);
    EXPECT_TRUE(second.events.empty());
}

}  // namespace
