#pragma once
// The serial and comparison groups: named stock-list files (qarn.ser, qarn.com in the
// settings folder) through which the chart window steps. A candidate file is checked for
// a title and for stock or pair lines before it becomes a group; every add and delete
// writes the group file of its mode at once.

#include <optional>
#include <string>

namespace qarn::analysis {

/// A list file offered as a new group: its title ("T:" line), the path stored for it, and
/// whether it holds stock lines (serial) and pair lines (comparison).
struct groupcandidate {
    std::string title;
    std::string path;
    bool serialvalid = false;
    bool comparevalid = false;
};

/// Reads a list file for its title and line kinds; nothing when it cannot be read.
std::optional<groupcandidate> listfilecheck(const std::string& path);

/// A result list named "k" + yyyymmdd (and anything after) stands for the newest day's
/// list: the same folder followed by "kyyyymmdd.txt". Other names are kept.
std::string groupdatename(const std::string& path);

/// The candidate for a picked file: checked, and in serial mode named by date as above
/// (the comparison stepping opens the stored name as it is). A file that cannot be read is
/// reported and gives nothing.
std::optional<groupcandidate> grouppick(const std::string& path, bool comparemode);

/// Appends the candidate as the last group of the mode and writes it to the group file.
/// A candidate without a title or path, of the wrong line kind, with a path longer than
/// the file's 100-byte field, or for a full list (32,767 groups) is refused with a
/// message; false then.
bool grouprowadd(const groupcandidate& candidate, bool comparemode);

/// Removes every group of the mode with the title and rewrites the group file.
void grouprowdelete(const std::string& title, bool comparemode);

/// What choosing a group leaves for the chart window: the group's file becomes the serial
/// (or comparison) display file, and that list and the selected stocks start afresh.
void groupchoicekeep(const std::string& path, bool comparemode);

}  // namespace qarn::analysis
