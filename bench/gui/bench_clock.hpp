// The clock of the benchmarks' Win32 helpers: milliseconds on the
// performance counter, the finest clock Windows (and Wine) offers.
#pragma once

#include <windows.h>

namespace kelmocut::bench {

// Milliseconds since the clock was made or last restarted.
class Clock {
public:
    Clock() {
        QueryPerformanceFrequency(&frequency_);
        restart();
    }
    void restart() { QueryPerformanceCounter(&start_); }
    double ms() const {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 / static_cast<double>(frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_{};
    LARGE_INTEGER start_{};
};

}  // namespace kelmocut::bench
