#pragma once
// A minute-file day for the real-time benchmarks: day file 1 (.dat, .da1, .da2) of a number
// of stocks (data slots 2 on), every minute traded, in a fresh temporary folder that goes
// with the object.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/dates.h"
#include "store/minute_files.h"

namespace qarn::bench {

class minutebenchday {
public:
    minutebenchday(int stocks, const char* name)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "_XXXXXX")).string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern + "/" : throw std::runtime_error("no temporary folder");
        const platform::Bytes record = store::encodeminutedayrecord(tradedday());
        store::writeminutefile(store::minutefilepath(folder_, 1, ".dat"),
                               store::minutedaterecord(platform::dateSerial(2026, 12, 18)), record, stocks + 1);
        for (const char* extension : {".da1", ".da2"}) {
            store::writeminutefile(store::minutefilepath(folder_, 1, extension), store::zerominuterecord(), record,
                                   stocks + 1);
        }
    }
    ~minutebenchday() { std::filesystem::remove_all(folder_); }
    minutebenchday(const minutebenchday&) = delete;
    minutebenchday& operator=(const minutebenchday&) = delete;

    const std::string& folder() const { return folder_; }

    /// A stock's day with a trade in every minute.
    static store::minutedayrecord tradedday()
    {
        store::minutedayrecord day(store::minuteslotsperday);
        for (int s = 0; s < store::minuteslotsperday; ++s) {
            const float price = 1000.0f + static_cast<float>(s % 37);
            day[static_cast<std::size_t>(s)].cells = {price, price + 2, price - 2, price + 1, 3};
        }
        return day;
    }

private:
    std::string folder_;
};

}  // namespace qarn::bench
