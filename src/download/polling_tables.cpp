#include "download/polling_tables.h"

#include "settings/settings.h"

namespace qarn::download {

platform::Table<pollingentry> pollinglist;
int pollcount = 0;
int polllimit = 0;
int pollindex = 0;
int batchsize = 50;
int batchextra = 0;
int resumeline = 1;
bool quotewritten = false;

std::string pollingworkfile(const char* name) { return settings::systemfolder + name; }

void resetpollingtables()
{
    pollinglist.clear();
    pollcount = 0;
    polllimit = 0;
    pollindex = 0;
    batchsize = 50;
    batchextra = 0;
    resumeline = 1;
    quotewritten = false;
}

}  // namespace qarn::download
