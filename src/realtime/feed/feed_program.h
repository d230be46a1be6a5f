#pragma once
// The feed program that serves the quote link: started by the quote window with the
// arguments it needs, kept while it runs, ended at the next start and at shutdown. A feed
// program the user started by hand is never ended.

#include <string>
#include <vector>

#include "platform/process.h"

namespace qarn::realtime {

/// The feed program this run started; not started when there is none.
extern platform::Process feedprocesshandle;

/// The quote server's socket when the settings name none: qarnfeed.sock in the private
/// runtime folder "qarn-feed"; empty when that folder is not private.
std::string defaultfeedsocket();
/// The socket the quote link uses: quotelink_socket, else the default.
std::string quotelinksocketpath();
/// What the feed program is given: the socket, the system and tick folders and the
/// settings folder's qarnfeed.ini.
std::vector<std::string> feedprogramarguments();

/// Starts the feed program at the path, in its own folder, ending the one this run
/// started first. Refused (false, the running program kept) unless the path names an
/// executable file whose name is the configured feed program's, in any case. Three
/// tries; false when none started it.
bool restartrealtimeserver(const std::string& path);
/// Ends the feed program this run started, if any.
void feedprocessend();

}  // namespace qarn::realtime
