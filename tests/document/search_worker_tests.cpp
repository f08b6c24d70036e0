// The worker thread of the best-plan search, with a stand-in search that
// holds every search until the test opens its gate: which requests are
// searched, which answer is handed over and how often, and how stop and the
// destructor treat a search that runs.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "search_worker.hpp"

namespace kelmocut {
namespace {

// Waiting for the worker never takes this long unless it is broken.
constexpr auto failureGuard = std::chrono::seconds(30);

// The stand-in's answer to a request.
BestSearchAnswer answerTo(const BestSearchRequest& request) {
    return BestSearchAnswer{request.generation, "plan of " + request.documentText, request.generation + 1};
}

// The search and the wake as the worker calls them on its thread: each
// search notes its request and waits at the gate; the test waits for what
// the worker has done so far.
class Gate {
public:
    BestSearchAnswer search(const BestSearchRequest& request) {
        std::unique_lock lock(mutex_);
        requests_.push_back(request);
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        ++ended_;
        return answerTo(request);
    }

    void wake() {
        const std::lock_guard lock(mutex_);
        ++wakes_;
        changed_.notify_all();
    }

    // Lets every search end, those waiting and those to come.
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

    bool waitForStarted(std::size_t searches) {
        return waitUntil([&] { return requests_.size() >= searches; });
    }
    bool waitForWakes(std::size_t wakes) {
        return waitUntil([&] { return wakes_ >= wakes; });
    }

    std::vector<BestSearchRequest> requests() {
        const std::lock_guard lock(mutex_);
        return requests_;
    }
    std::size_t ended() {
        const std::lock_guard lock(mutex_);
        return ended_;
    }
    std::size_t wakes() {
        const std::lock_guard lock(mutex_);
        return wakes_;
    }

private:
    template <typename Done>
    bool waitUntil(Done done) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, failureGuard, done);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<BestSearchRequest> requests_;
    std::size_t ended_ = 0;
    std::size_t wakes_ = 0;
    bool open_ = false;
};

class SearchWorkerTest : public ::testing::Test {
protected:
    // A worker left with a search waiting at the gate ends once it opens.
    ~SearchWorkerTest() override {
        gate.open();
        worker.reset();
    }

    Gate gate;
    std::optional<SearchWorker> worker{std::in_place,
                                       [this](const BestSearchRequest& request) { return gate.search(request); },
                                       [this] { gate.wake(); }};
};

const BestSearchRequest first{1, "first"};
const BestSearchRequest second{2, "second"};
const BestSearchRequest third{3, "third"};

TEST_F(SearchWorkerTest, ARequestWaitingBehindASearchIsReplacedByTheNextOne) {
    worker->submit(first);
    ASSERT_TRUE(gate.waitForStarted(1));
    worker->submit(second);
    worker->submit(third);
    gate.open();
    ASSERT_TRUE(gate.waitForWakes(2));

    // The first answer was not taken before the last one came: only the
    // last is handed over.
    EXPECT_EQ(worker->take(), answerTo(third));
    EXPECT_EQ(worker->take(), std::nullopt);
    worker.reset();
    EXPECT_EQ(gate.requests(), (std::vector<BestSearchRequest>{first, third}));
    EXPECT_EQ(gate.wakes(), 2u);
}

TEST_F(SearchWorkerTest, TakeGivesEachReadyAnswerOnce) {
    EXPECT_EQ(worker->take(), std::nullopt);
    gate.open();
    worker->submit(first);
    ASSERT_TRUE(gate.waitForWakes(1));
    EXPECT_EQ(worker->take(), answerTo(first));
    EXPECT_EQ(worker->take(), std::nullopt);

    worker->submit(second);
    ASSERT_TRUE(gate.waitForWakes(2));
    EXPECT_EQ(worker->take(), answerTo(second));
    EXPECT_EQ(worker->take(), std::nullopt);
}

TEST_F(SearchWorkerTest, StopOfAnIdleWorkerIsFalseAndNothingStartsAfterIt) {
    EXPECT_FALSE(worker->stop());
    worker->submit(first);
    gate.open();
    worker.reset();
    EXPECT_TRUE(gate.requests().empty());
    EXPECT_EQ(gate.wakes(), 0u);
}

TEST_F(SearchWorkerTest, StopWhileASearchRunsIsTrueDropsWhatWaitsAndStillHandsOverTheAnswer) {
    worker->submit(first);
    ASSERT_TRUE(gate.waitForStarted(1));
    worker->submit(second);
    EXPECT_TRUE(worker->stop());
    EXPECT_TRUE(worker->stop());  // still running
    gate.open();
    ASSERT_TRUE(gate.waitForWakes(1));
    EXPECT_FALSE(worker->stop());  // the search has ended
    EXPECT_EQ(worker->take(), answerTo(first));

    worker->submit(third);
    worker.reset();
    EXPECT_EQ(gate.requests(), (std::vector<BestSearchRequest>{first}));
    EXPECT_EQ(gate.wakes(), 1u);
}

TEST_F(SearchWorkerTest, StopAfterASearchHasAnsweredIsFalse) {
    gate.open();
    worker->submit(first);
    ASSERT_TRUE(gate.waitForWakes(1));
    EXPECT_FALSE(worker->stop());
    EXPECT_EQ(worker->take(), answerTo(first));
}

TEST_F(SearchWorkerTest, ByTheWakeTheSearchHasEnded) {
    // A program that ends on the answer's message need not wait for a
    // search: stop, called from the wake, finds none running.
    std::optional<bool> stopInWake;
    SearchWorker* self = nullptr;
    gate.open();
    SearchWorker stopping([this](const BestSearchRequest& request) { return gate.search(request); },
                          [&] {
                              stopInWake = self->stop();
                              gate.wake();
                          });
    self = &stopping;
    stopping.submit(first);
    ASSERT_TRUE(gate.waitForWakes(1));
    EXPECT_EQ(stopInWake, false);
    EXPECT_EQ(stopping.take(), answerTo(first));
}

TEST_F(SearchWorkerTest, WakeRunsOncePerAnswerAndMayTakeTheAnswerItself) {
    // A worker whose wake takes the answer on the worker's thread, as a
    // window without a message queue would.
    std::vector<std::optional<BestSearchAnswer>> takenByWake;
    SearchWorker* self = nullptr;
    gate.open();
    SearchWorker taking([this](const BestSearchRequest& request) { return gate.search(request); },
                        [&] {
                            takenByWake.push_back(self->take());
                            gate.wake();
                        });
    self = &taking;

    taking.submit(first);
    ASSERT_TRUE(gate.waitForWakes(1));
    taking.submit(second);
    ASSERT_TRUE(gate.waitForWakes(2));
    EXPECT_EQ(takenByWake, (std::vector<std::optional<BestSearchAnswer>>{answerTo(first), answerTo(second)}));
    EXPECT_EQ(taking.take(), std::nullopt);
    EXPECT_EQ(gate.wakes(), 2u);
}

TEST_F(SearchWorkerTest, DestructorWaitsForTheRunningSearch) {
    worker->submit(first);
    ASSERT_TRUE(gate.waitForStarted(1));
    // The gate opens on another thread while the worker is being destroyed.
    std::thread opener([this] { gate.open(); });
    worker.reset();
    opener.join();
    EXPECT_EQ(gate.ended(), 1u);
    EXPECT_EQ(gate.wakes(), 1u);
}

}  // namespace
}  // namespace kelmocut
