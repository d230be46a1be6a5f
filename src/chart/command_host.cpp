#include "chart/command_host.h"

namespace qarn::chart {

namespace {

commandhost idlehost;
commandhost* installed = nullptr;

}  // namespace

commandhost* setcommandhost(commandhost* host)
{
    commandhost* before = installed;
    installed = host;
    return before;
}

commandhost& commands() { return installed != nullptr ? *installed : idlehost; }

}  // namespace qarn::chart
