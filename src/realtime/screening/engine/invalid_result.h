#pragma once
// The setting that lets two analysis titles cancel each other's hits: the text of
// invalidresult_Text, "title A,title B,bars". The screening engine's resultpairwithdraw
// applies the rule with the titles and the interval set here.

#include <string>

#include "platform/notifier.h"

namespace qarn::realtime {

/// Reads the box's text into the window's titles A and B and its interval in minutes
/// (the bars times the minutes per bar); a part out of range or not a number reads as 0,
/// which leaves the rule off. With a notifier the user confirms first: Yes keeps the
/// parts read and writes them back into the box, No sets "0,0,0". Without one the box
/// keeps its text.
void invalidresultset(std::string& text, platform::Notifier* ask);

}  // namespace qarn::realtime
