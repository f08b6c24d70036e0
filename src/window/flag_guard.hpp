// Sets a flag for the lifetime of a scope and clears it on every way out of
// it, failures included. The window's refreshing flag relies on this: left
// set by a failed refresh, it would make every later command be ignored.
#pragma once

namespace kelmocut::window {

class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace kelmocut::window
