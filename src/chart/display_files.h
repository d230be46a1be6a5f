#pragma once
// The chart window's commands that choose the serial or comparison display file in the
// serial display window and then step into the file chosen.

namespace qarn::chart {

/// 表示モード選択 > 連続モードファイル (compare false) and 比較モードファイル (true): the
/// serial display window in the mode; when a file was confirmed there, one step forward in
/// the mode's list. Closed without a file, the serial command puts the mode it found back,
/// the comparison command stays in comparison mode.
void displaymodefile(bool compare);

/// 管理ファイル > 選択 > 連続表示ファイル and 比較表示ファイル: the serial display window in
/// the mode, for choosing; when a file was confirmed there, the selected stocks leave the
/// side list and the serial (comparison) forward step runs; else the mode it found returns.
void displayfilechoose(bool compare);

}  // namespace qarn::chart
