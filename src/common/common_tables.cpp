/*
 * Defines the shared globals and puts them back to their starting values on request.
 */
#include "common/common_tables.h"

namespace qarn::common {

platform::Money dailyscalehigh = 0, dailyscalelow = 0;
platform::Money weeklyscalehigh = 0, weeklyscalelow = 0;
platform::Money monthlyscalehigh = 0, monthlyscalelow = 0;
platform::Money secondscalehigh = 0, secondscalelow = 0;
platform::Money minutescalehigh = 0, minutescalelow = 0;

int eveningwindowstart = 0, eveningwindowend = 0;

platform::DateTime trendlinefirstdate = -999;
// Money counts in units of 1/moneyScale, so the -999 marker is scaled here while the dates hold a
// plain -999; a test for "none found" must use the matching form.
platform::Money trendlinefirstprice = -999 * platform::moneyScale;
platform::DateTime trendlinelastdate = -999;
platform::Money trendlinelastprice = -999 * platform::moneyScale;

platform::Table<textrowrecord> textrows;

void resetcommontables()
{
    // These values repeat the initialisers above by hand, so a changed or added global needs
    // changing here too.
    dailyscalehigh = dailyscalelow = weeklyscalehigh = weeklyscalelow = 0;
    monthlyscalehigh = monthlyscalelow = secondscalehigh = secondscalelow = 0;
    minutescalehigh = minutescalelow = 0;
    eveningwindowstart = eveningwindowend = 0;
    trendlinefirstdate = trendlinelastdate = -999;
    trendlinefirstprice = trendlinelastprice = -999 * platform::moneyScale;
    textrows.clear();
}

}  // namespace qarn::common
