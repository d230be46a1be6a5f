#include "indicators/indicator_tables.h"

namespace qarn::indicators {

platform::DateTime highestpricedate = 0;
float highestpricevolume = 0;
float highestpricevolumesecond = 0;
float highestpricevolumemonthly = 0;
float highestclosevolumemonthly = 0;
platform::DateTime lowestpricedate = 0;
float lowestpricevolume = 0;
float lowestpricevolumesecond = 0;
float lowestpricevolumemonthly = 0;
float maxvolumehigh = 0;
float maxvolumelow = 0;
float widestrangehigh = 0;
float widestrangelow = 0;

platform::Table<float> correlationsamplex;
platform::Table<float> correlationsampley;
platform::Table<float> weeklyregressionx;
platform::Table<float> weeklyregressiony;

int pointfigurecolumncount = 0;
int pointfigurelevelcount = 0;
float pointfigureboxsize = 0;

void resetindicatortables()
{
    highestpricedate = lowestpricedate = 0;
    highestpricevolume = highestpricevolumesecond = highestpricevolumemonthly = 0;
    highestclosevolumemonthly = 0;
    lowestpricevolume = lowestpricevolumesecond = lowestpricevolumemonthly = 0;
    maxvolumehigh = maxvolumelow = widestrangehigh = widestrangelow = 0;
    correlationsamplex.clear();
    correlationsampley.clear();
    weeklyregressionx.clear();
    weeklyregressiony.clear();
    pointfigurecolumncount = pointfigurelevelcount = 0;
    pointfigureboxsize = 0;
}

}  // namespace qarn::indicators
