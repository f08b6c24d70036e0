// The one worker thread of the program: it runs the best-plan search away
// from the window's thread, for the latest document only. A request that
// has not started yet is replaced by a newer one; a search that has started
// runs to its end (the engine has no way to stop half-way), and its answer
// is handed over all the same: the window drops it when its document is no
// longer shown. The worker touches no window and no document.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "best_plan.hpp"

namespace kelmocut {

class SearchWorker {
public:
    using Search = std::function<BestSearchAnswer(const BestSearchRequest&)>;
    // Called on the worker's thread each time an answer is ready; the window
    // posts itself a message there and takes the answer on its own thread.
    using Wake = std::function<void()>;

    SearchWorker(Search search, Wake wake);
    // Stops and waits for a search that is running.
    ~SearchWorker();
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    // The next search to run, in place of any that has not started.
    void submit(BestSearchRequest request);

    // The answer that is ready, if any (the latest; an earlier one not taken
    // is replaced by it).
    std::optional<BestSearchAnswer> take();

    // No further search starts. True while one is still running: a program
    // that is ending need not wait for it.
    bool stop();

private:
    void run();

    Search search_;
    Wake wake_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::optional<BestSearchRequest> pending_;
    std::optional<BestSearchAnswer> ready_;
    bool searching_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above is made
};

}  // namespace kelmocut
