#pragma once
// The system-file viewer of the maintenance windows: the stock master, the kana index and
// the deleted and added lists as they stand in memory, ten grid rows a page, and the
// choice box that a click on an editable cell offers. What a choice in the box changes is
// in system_file_edits.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maintenance/form_state.h"

namespace qarn::maintenance {

enum class systemfile { sys, ind, del, add };

/// The table the path's file name names: exactly "qarn.sys", "qarn.ind", "qarn.del" or
/// "qarn.add"; the folder does not count.
std::optional<systemfile> systemfileof(std::string_view path);
/// The refusal of any other name: the file name followed by "はシステムファイルではありません。".
std::string notsystemfilemessage(std::string_view path);

inline constexpr int gridrows = 10;

enum class cellalign { centre, left };

struct gridlayout {
    int columns = 0;
    int fixedrows = 0;
    /// Column widths as parts of widthwhole.
    std::vector<int> widthparts;
    int widthwhole = 1;
    /// Alignment of the data cells, a column each (the headings are always centred).
    std::vector<cellalign> align;
    /// Rows a scroll page moves (the scroll bar's large change).
    int pagestep = 7;
};
gridlayout layoutof(systemfile file);

/// The ten rows of the grid for the page position (from 1): headings, the header or count
/// row, then the page rows; rows past the end of the table are empty texts.
std::vector<std::vector<std::string>> gridtexts(systemfile file, int position);

/// The last page position of the table (at least 1).
int lastposition(systemfile file);
/// The scroll bar's maximum: on layout (laidout false) and after a scroll. The system
/// window lays the stock master and the kana index out with their counts as the maximum
/// and narrows it at the first scroll.
int rangemaximum(formkind kind, systemfile file, bool scrolled);
/// The position clamped to 1 .. lastposition.
int clampedposition(systemfile file, int position);

/// The choice box a click offers, placed as shares of the grid's width and height.
struct choicebox {
    std::vector<std::string> items;
    int selected = -1;  // -1: no item matches the cell
    double left = 0;
    double top = 0;
    double width = 0;
};

struct gridclick {
    std::optional<choicebox> box;
    /// An information message to show (the user window's "信用ｶﾚﾝﾄ" cell).
    std::optional<std::string> message;
};

inline constexpr int leftbutton = 1;

/// A mouse press on a grid cell (row and column from 0), with the cell's text and the text
/// of its row's first column.
struct cellpress {
    int button = leftbutton;
    int row = 0;
    int column = 0;
    std::string celltext;
    std::string rowcode;
};

/// What a press does: sets selectedcolumn and selectedcode and says what to offer or show.
gridclick gridmousedown(formstate& state, systemfile file, const cellpress& press);

/// The "信用ｶﾚﾝﾄ" message: where the newest margin data stands.
std::string marginlastmessage();

}  // namespace qarn::maintenance
