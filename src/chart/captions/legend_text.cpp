/*
 * Supplies the text pieces the legends share and the alignment of lines whose names the user
 * chooses.
 */
#include "chart/captions/legend_text.h"

#include <algorithm>

#include "chart/chart_frame.h"
#include "platform/encoding.h"

namespace qarn::chart {

bool legendhastext(const legendlines& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const legendline& line) { return !line.text.empty(); });
}

std::string legendvalue(platform::Money value) { return pricelabel(value, 3); }

std::string legendperiod(int period) { return rightaligned(std::to_string(period), 3); }

// The clamp has to come before the cast: a negative count turned into size_t would ask for an
// enormous string.
std::string fillblanks(long long count) { return std::string(static_cast<std::size_t>(std::clamp(count, 0LL, 10LL)), ' '); }

legendlines namedlinelegend(const std::vector<namedline>& lines)
{
    long long widest = 1;
    for (const namedline& line : lines) {
        // Unchecked names are measured too, so switching a line off does not shift the value
        // column of the others.
        widest = std::max(widest, static_cast<long long>(platform::cp932Length(line.name)));
    }
    legendlines legend;
    for (std::size_t k = 0; k < lines.size() && k < legend.size(); ++k) {
        const namedline& line = lines[k];
        if (line.check == 1) {
            const auto width = static_cast<long long>(platform::cp932Length(line.name));
            // With names of 6 and 10 bytes the fills are 5 and 1 blanks. A name more than nine
            // bytes shorter than the widest hits the limit of ten, and its value starts further
            // left.
            legend[k].text = " " + line.name + fillblanks(widest + 1 - width) + "　（" + legendvalue(line.value) +
                             "）　　　";
        }
        legend[k].shown = line.check == 1;
        legend[k].background = line.colour;
    }
    return legend;
}

}  // namespace qarn::chart
