#pragma once
// The recording order library of the tests (librecordingorder.so beside the test
// programs): where it lies, its script per program number and the calls it received.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace qarn::testing {

class RecordingOrderLibrary {
public:
    using Call = std::array<std::int32_t, 18>;

    /// Opens the library (the same copy the program under test loads) and resets it.
    RecordingOrderLibrary();
    ~RecordingOrderLibrary();
    RecordingOrderLibrary(const RecordingOrderLibrary&) = delete;
    RecordingOrderLibrary& operator=(const RecordingOrderLibrary&) = delete;

    /// The library's path: beside the running test program.
    static std::string path();
    /// The folder it lies in, ending in "/" (what DadiVudeAppPath holds).
    static std::string folder();
    static constexpr const char* filename = "librecordingorder.so";

    /// The results of the calls addressed to the program, in turn; the last repeats. A
    /// program without a script answers 1.
    void script(std::int32_t program, std::initializer_list<std::int32_t> results);
    void reset();
    std::vector<Call> calls() const;

private:
    void* handle_ = nullptr;
    void (*reset_)() = nullptr;
    void (*script_)(std::int32_t, const std::int32_t*, std::int32_t) = nullptr;
    std::int32_t (*callcount_)() = nullptr;
    void (*call_)(std::int32_t, std::int32_t*) = nullptr;
};

}  // namespace qarn::testing
