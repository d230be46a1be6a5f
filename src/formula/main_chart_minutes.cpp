/*
 * Defines the three shared bar lengths, which stay 0 until something assigns them.
 */
#include "formula/main_chart_minutes.h"

namespace qarn::formula {

std::int16_t trademainminutes = 0;
std::int16_t trademainminutesdow = 0;
std::int16_t trademainminutesusd = 0;

void resetmainchartminutes() { trademainminutes = trademainminutesdow = trademainminutesusd = 0; }

}  // namespace qarn::formula
