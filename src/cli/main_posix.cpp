// The planner's entry point on POSIX systems: arguments arrive as bytes and
// are taken as UTF-8; the standard streams are used as they are.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli_app.hpp"

namespace {

class PosixStreams final : public kelmocut::cli::PlannerStreams {
public:
    std::optional<std::string> readInput(std::size_t maxBytes) override {
        return kelmocut::cli::readBoundedStream(stdin, maxBytes);
    }

    bool writeOutput(std::string_view utf8) override { return writeTo(stdout, utf8); }
    void writeError(std::string_view utf8) override { writeTo(stderr, utf8); }

private:
    static bool writeTo(std::FILE* stream, std::string_view bytes) {
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
        return std::fflush(stream) == 0 && written;
    }
};

}  // namespace

int main(int argc, char** argv) {
    PosixStreams streams;
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return kelmocut::cli::runPlannerUtf8(arguments, streams);
}
