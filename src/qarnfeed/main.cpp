// qarnfeed: the feed program of the quote window. It serves the quote link of the real-time
// windows from the tick files of a recorded day, or plays a script; see docs/quote-link.md.

#include <csignal>
#include <iostream>

#include "qarnfeed/feed_options.h"
#include "qarnfeed/feed_service.h"

namespace {

std::atomic<bool> stopping{false};

extern "C" void stopfeed(int) { stopping = true; }

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<qarn::feed::FeedOptions> options = qarn::feed::feedoptionsparse(argc, argv, error);
    if (!options) {
        std::cerr << "qarnfeed: " << error << "\n\n" << qarn::feed::feedusage();
        return 2;
    }
    if (options->help) {
        std::cout << qarn::feed::feedusage();
        return 0;
    }
    struct sigaction action {};
    action.sa_handler = stopfeed;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);

    qarn::feed::FeedService service(*options);
    if (!service.start(error)) {
        std::cerr << "qarnfeed: " << error << '\n';
        return 1;
    }
    service.run(stopping);
    return 0;
}
