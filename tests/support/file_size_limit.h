#pragma once
// A file size limit of the process for the lifetime of the object (RLIMIT_FSIZE): a write
// that would pass it writes up to the limit and the next one fails with EFBIG, as on a disk
// that fills; one at or past it writes nothing. The signal such a write raises is ignored
// meanwhile, so that it fails rather than kills the process.

#include <sys/resource.h>

#include <csignal>

namespace qarn::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        const rlimit limited{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*handler_)(int) = nullptr;
};

}  // namespace qarn::testing
