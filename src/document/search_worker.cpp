/*
 * Runs searches one at a time on a background thread, with one slot for the waiting request and
 * one for the finished answer. submit fills pending_, run empties it and later fills ready_, and
 * take empties that. One mutex guards both slots and both flags.
 */
#include "search_worker.hpp"

#include <utility>

namespace kelmocut {

SearchWorker::SearchWorker(Search search, Wake wake)
    : search_(std::move(search)), wake_(std::move(wake)), thread_([this] { run(); }) {}

SearchWorker::~SearchWorker() {
    stop();
    thread_.join();
}

void SearchWorker::submit(BestSearchRequest request) {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        pending_ = std::move(request);
    }
    work_.notify_one();
}

std::optional<BestSearchAnswer> SearchWorker::take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(ready_, std::nullopt);
}

bool SearchWorker::stop() {
    bool running = false;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        pending_.reset();
        running = searching_;
    }
    work_.notify_one();
    return running;
}

void SearchWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
        if (stopping_) return;
        BestSearchRequest request = std::move(*pending_);
        pending_.reset();
        searching_ = true;
        // The search runs without the lock, so submit, take and stop need not wait for it;
        // searching_ lets stop report it.
        lock.unlock();
        BestSearchAnswer answer = search_(request);
        lock.lock();
        searching_ = false;
        ready_ = std::move(answer);
        // The wake runs without the lock, so that it may call take() itself.
        lock.unlock();
        wake_();
        lock.lock();
    }
}

}  // namespace kelmocut
