// A stand-in for the automatic-order program's library: AutoDealSend records each call's
// eighteen values and answers from a script per program number (field 16). The tests
// reach the record and the script through the other functions, on the same loaded copy.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace {

std::vector<std::array<std::int32_t, 18>> calls;
std::map<std::int32_t, std::vector<std::int32_t>> scripts;  // results still to come, per program
std::map<std::int32_t, std::size_t> answered;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t AutoDealSend(
    std::int32_t f0, std::int32_t f1, std::int32_t f2, std::int32_t f3, std::int32_t f4, std::int32_t f5,
    std::int32_t f6, std::int32_t f7, std::int32_t f8, std::int32_t f9, std::int32_t f10, std::int32_t f11,
    std::int32_t f12, std::int32_t f13, std::int32_t f14, std::int32_t f15, std::int32_t f16, std::int32_t f17)
{
    calls.push_back({f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17});
    const auto found = scripts.find(f16);
    if (found == scripts.end() || found->second.empty()) {
        return 1;  // no such program
    }
    std::size_t& next = answered[f16];
    const std::int32_t result = found->second[std::min(next, found->second.size() - 1)];
    ++next;
    return result;
}

/// Forgets the calls and the scripts.
__attribute__((visibility("default"))) void recordingorder_reset()
{
    calls.clear();
    scripts.clear();
    answered.clear();
}

/// The results of the calls addressed to the program, in turn; the last one repeats.
__attribute__((visibility("default"))) void recordingorder_script(std::int32_t program, const std::int32_t* results,
                                                                   std::int32_t count)
{
    scripts[program].assign(results, results + count);
    answered[program] = 0;
}

__attribute__((visibility("default"))) std::int32_t recordingorder_callcount()
{
    return static_cast<std::int32_t>(calls.size());
}

__attribute__((visibility("default"))) void recordingorder_call(std::int32_t index, std::int32_t* fields)
{
    for (std::size_t f = 0; f < 18; ++f) {
        fields[f] = calls.at(static_cast<std::size_t>(index))[f];
    }
}
}
