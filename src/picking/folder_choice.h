#pragma once
// The folder chooser's rules on a Linux file tree. In place of drives the chooser offers
// two roots: the file-system root "/" and the user's home folder. A folder text ends in
// "/", except the root itself and an empty text, which are handed back as typed.

#include <string>
#include <vector>

namespace qarn::picking {

/// The roots of the root list: "/" and the home folder (ending in "/"), when there is one.
std::vector<std::string> folderroots();

/// The text a folder of the folder list puts into the text box: its path with one final "/".
std::string folderastext(const std::string& path);

/// What OK hands back for the typed text: an existing folder with exactly one final "/";
/// a missing one after the question "フォルダを作成しますか？" (Yes creates it, one level,
/// and asks again while that fails; No hands the name back uncreated); "" and "/" as typed.
std::string folderconfirm(const std::string& text);

}  // namespace qarn::picking
