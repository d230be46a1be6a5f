/*
 * Defines the variables that the header declares extern, each starting at zero, empty or false.
 * The reset function assigns those same starting values again, so a variable added here needs a
 * line there as well.
 */
#include "picking/picking_state.h"

namespace qarn::picking {

std::int16_t stocklistkind = 0;
std::int16_t stocklistindex = 0;
std::int16_t nextstockmode = 0;
std::int32_t pickedstockcode = 0;
std::int16_t secondstockpicking = 0;
std::int16_t searchkind = 0;
std::int16_t searchindustry = 0;
platform::Table<std::int32_t> searchindustrylist;
platform::DateTime DateNum = 0;
std::string pickeddate;
std::string chosenfolder;
bool folderconfirmed = false;
int folderdriveindex = 0;

void resetpickingstate()
{
    stocklistkind = 0;
    stocklistindex = 0;
    nextstockmode = 0;
    pickedstockcode = 0;
    secondstockpicking = 0;
    searchkind = 0;
    searchindustry = 0;
    searchindustrylist.clear();
    DateNum = 0;
    pickeddate.clear();
    chosenfolder.clear();
    folderconfirmed = false;
    folderdriveindex = 0;
}

}  // namespace qarn::picking
