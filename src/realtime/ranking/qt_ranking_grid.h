#pragma once
// A grid of the ranking window: twenty data lines under a heading row, the place column in
// the fixed cells' colours, its columns sharing the grid's width whenever it is resized and
// the grid kept wide enough for each heading to stand whole at the desktop's font.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "realtime/ranking/ranking_grid_text.h"

#include <QTableWidget>

#include <array>
#include <string>
#include <vector>

namespace qarn::realtime {

class rankinggrid : public QTableWidget {
public:
    explicit rankinggrid(QWidget* parent);

    /// The headings (place, code, name and the seven items) and the colours of the
    /// [MenuColor] settings.
    void head(const std::array<std::string, rankingitemcount>& items);
    /// Writes line 1 .. 20 whole, or blanks its texts (its colours kept).
    void linewrite(int line, const rankinggridline* filled);
    /// The lines given, then blank lines to the twentieth, with drawing held meanwhile.
    void pagewrite(const std::vector<rankinggridline>& lines);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void headingswhole();
    void layoutcolumns();
};

}  // namespace qarn::realtime
