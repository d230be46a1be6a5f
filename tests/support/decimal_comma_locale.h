#pragma once
// Switches the process's number locale to one whose decimal mark is a comma, as a user's
// locale may be, for the lifetime of the object; the locale is built in a temporary folder.

#include <clocale>
#include <cstdlib>
#include <string>

#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace qarn::testing {

class DecimalCommaLocale {
public:
    DecimalCommaLocale() : saved_(std::setlocale(LC_NUMERIC, nullptr))
    {
        writeBytes(folder_ / "comma.src",
                   "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n");
        // localedef warns about the categories the source leaves out; the number part is built.
        std::string command = "localedef -c -i '" + (folder_ / "comma.src").string() +
                              "' -f ANSI_X3.4-1968 '" + (folder_ / "comma").string() + "' >/dev/null 2>&1";
        [[maybe_unused]] int status = std::system(command.c_str());
        active_ = std::setlocale(LC_NUMERIC, "comma") != nullptr;
    }
    ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    /// False when the machine could not build the locale (no localedef).
    bool active() const { return active_; }

private:
    TempFolder folder_;
    ScopedEnv path_{"LOCPATH", folder_.path().c_str()};
    std::string saved_;
    bool active_ = false;
};

}  // namespace qarn::testing
