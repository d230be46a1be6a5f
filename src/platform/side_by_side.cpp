#include "platform/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace qarn::platform {

void sidebyside(std::size_t count, std::size_t perthread, const std::function<void(std::size_t)>& work)
{
    constexpr std::size_t workers = 32;
    const std::size_t wanted = std::min(workers, count / std::max<std::size_t>(perthread, 1));
    std::atomic<std::size_t> next{0};
    const auto drain = [&] {
        for (std::size_t k = next++; k < count; k = next++) {
            work(k);
        }
    };
    std::vector<std::thread> threads;
    try {
        for (std::size_t w = 1; w < wanted; ++w) {
            threads.emplace_back(drain);
        }
    } catch (const std::system_error&) {
        // No more threads: the ones started and this one share the calls.
    }
    drain();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

namespace {

WriteResult syncedeach(const std::vector<std::filesystem::path>& paths,
                       WriteResult (*sync)(const std::filesystem::path& path))
{
    std::vector<char> faulted(paths.size());
    for (char& fault : faulted) {
        fault = stepfaultask(ReplaceStep::flush);
    }
    std::mutex guard;
    WriteResult result = WriteResult::success();
    sidebyside(paths.size(), 1, [&](std::size_t k) {
        const StepFaultAnswer answer(faulted[k] != 0);
        if (WriteResult synced = sync(paths[k]); !synced) {
            const std::lock_guard lock(guard);
            if (result) {
                result = std::move(synced);
            }
        }
    });
    return result;
}

}  // namespace

WriteResult syncPaths(const std::vector<std::filesystem::path>& paths) { return syncedeach(paths, syncPath); }

WriteResult syncFilesData(const std::vector<std::filesystem::path>& paths)
{
    sidebyside(paths.size(), 64, [&paths](std::size_t k) { startWriteback(paths[k]); });
    return syncedeach(paths, syncPathData);
}

}  // namespace qarn::platform
