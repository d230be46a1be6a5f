#pragma once
// A second process that keeps the disk busy while a benchmark runs, as another program
// saving a large file would: it writes a file of 256 MB in the folder given 4 MB at a time,
// flushing each to disk, over and over, until the object goes. A writer's benchmark and its
// floor each run beside one, so that both wait on the same disk. The folder must lie on a
// real disk (TMPDIR=/var/tmp for the benchmarks' stores), not in memory.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qarn::bench {

class busydisk {
public:
    explicit busydisk(const std::string& folder) : path_(folder + "busy-disk-writer.bin")
    {
        const std::vector<char> chunk(chunkbytes, 'x');  // made before the fork: the child only writes
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        child_ = fd >= 0 ? ::fork() : -1;
        if (child_ == 0) {
            for (std::int64_t at = 0;; at = (at + chunkbytes) % filebytes) {
                if (::pwrite(fd, chunk.data(), chunk.size(), at) < 0 || ::fdatasync(fd) != 0) {
                    ::_exit(1);
                }
            }
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    ~busydisk()
    {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        ::unlink(path_.c_str());
    }
    busydisk(const busydisk&) = delete;
    busydisk& operator=(const busydisk&) = delete;

private:
    static constexpr std::int64_t chunkbytes = 4 << 20;
    static constexpr std::int64_t filebytes = 256 << 20;

    std::string path_;
    pid_t child_ = -1;
};

}  // namespace qarn::bench
