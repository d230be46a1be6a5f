/*
 * Holds a non-owning pointer to the installed command host; commands() falls back to idlehost, so
 * callers need no null check.
 */
#include "chart/command_host.h"

namespace qarn::chart {

namespace {

commandhost idlehost;
commandhost* installedcommands = nullptr;

}  // namespace

commandhost* setcommandhost(commandhost* host)
{
    commandhost* before = installedcommands;
    installedcommands = host;
    return before;
}

commandhost& commands() { return installedcommands != nullptr ? *installedcommands : idlehost; }

}  // namespace qarn::chart
