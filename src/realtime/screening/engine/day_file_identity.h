#pragma once
// Which file a path names and at what length, from one look at the path: what a reader
// that keeps a day file open and mapped compares to know that it still shows the file the
// path names (a mapping shows writes made in place, not a file replaced, grown or cut).

#include <sys/types.h>

#include <string>

namespace qarn::realtime {

struct fileidentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t length = -1;  // -1: no file
    friend bool operator==(const fileidentity&, const fileidentity&) = default;
};

fileidentity fileidentityat(const std::string& path);

}  // namespace qarn::realtime
