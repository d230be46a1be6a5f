#pragma once
// The Nikkei 225 constituents read from the index publisher's constituent page
// (indexpublisher_host): the list yahoo/日経２２５採用銘柄.csv ("code,name" by code) and the
// code-list text yahoo/更新用日経２２５銘柄.txt that the master correction applies: every
// stock to become listing kind 5 (a constituent) or to go back from 5 to 4 (left the
// index).

#include <string>
#include <string_view>

#include "maintenance/block_walk.h"

namespace qarn::maintenance {

/// The "code,name" lines of the constituent page (UTF-8): a line whose first ">"-piece ends
/// with "col-xs-3 col-sm-1_5" in double quotes gives the code before the next "<" (a
/// number), and the line after it the name in its third piece. Commas and double quotes
/// of the name are dropped.
std::string constituentlines(std::string_view page);

/// Fetches the page into yahoo/日経２２５採用銘柄.htm and rewrites the list and the
/// correction text. A page that could not be fetched is named in failedpages and changes
/// nothing. Returns why it stopped (a page that could not be read, a file that could not be
/// written: the older files stay), or empty.
std::string nikkei225update(const toolprogress& progress);

}  // namespace qarn::maintenance
