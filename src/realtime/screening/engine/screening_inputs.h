#pragma once
// The three small text files in the application folder that feed the real-time screening:
// the economic-indicator calendar, the days without real-time analysis and the numbered
// analysis item values. Each is optional: a missing file leaves the tables as the loader
// describes, without a message, and lines that do not fit are skipped.

#include <cstdint>
#include <string>

#include "formula/context.h"
#include "formula/inputs.h"
#include "platform/dates.h"
#include "platform/table.h"

namespace qarn::realtime {

constexpr int realtimeitemcount = 1000;

/// The display texts of analysis items 1 to 1000, beside the values in the evaluation
/// inputs; the screening context's realtimeitemtexts points here.
extern platform::Table<std::string> realtimeitemtextstable;

std::string econcalendarpath();
std::string suppressiondaypath();
std::string itemvaluespath();

/// The calendar's announcements of the reference moment's session date (before 06:00 the
/// previous day): cleared first, then up to nine times with their levels.
void econcalendarload(platform::DateTime reference, formula::EconomicCalendar& calendar);

/// True when today's calendar date is listed as a day without real-time analysis; always
/// false while the automatic-order countdown runs (above 0).
bool suppressiondaycheck(std::int32_t automaticordercountdown);

/// Sets the values and texts of the items the file names; the others keep what they
/// held. The context is pointed at the texts for its condition report.
void itemvaluesload(formula::EvaluationContext& context);

}  // namespace qarn::realtime
