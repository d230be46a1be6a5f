#pragma once
// The rules of the settings dialog that need no window: its questions, the company-page
// address test and the correlation plot settings typed into an input box.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qarn::settings {

inline constexpr const char* inidialogcaption = "株ぽるてむ(初期設定)";
inline constexpr const char* closingquestion = "初期設定を更新して終了しますか?";
inline constexpr const char* picturewarning = "画像ファイルが正しくありません。";
inline constexpr const char* ramdiskquestion =
    "このエリアはＲＡＭディスク用のディレクトリです。以下の条件を満たしていますか？\r\n"
    "１．ＲＡＭディスクは作成できていますか？\r\n"
    "２．ＲＡＭディスクの容量は、十分（株ぽるてむの株価データの容量以上）ですか？\r\n"
    "３．ＲＡＭディスクのディレクトリを正しく指定しましたか？\r\n"
    "\r\n"
    "注１）環境設定終了時、ＲＡＭディスクへ株価データ等をコピーします。\r\n"
    "注２）株ぽるてむ開始時、ＲＡＭディスクへ株価データ等をコピーします。\r\n"
    "注３）株ぽるてむ終了時、ＲＡＭディスクの内容をハードディスクへコピーします。";
inline constexpr const char* minutefolderquestion =
    "分足データだけを別ディレクトリで管理しますか？\r\n"
    "\r\n"
    "　はい：分足データを別ディレクトリで管理する。\r\n"
    "いいえ：日足データと分足データを同じディレクトリで管理する。";
inline constexpr const char* minutefoldernotice =
    "注１）ここで指定した内容は、ＲＡＭディスクディレクトリテキストボックスに表示しません。\r\n"
    "　　　（qarn.iniのramdisk_dirに反映しません。）\r\n"
    "注２）いまここで指定した内容は、qarn.iniのdaily_random_dirに反映されます。";
inline constexpr const char* addressquestion =
    "指定されたアドレスの検証のため、日立製作所（６５０１）を表示しますか？\r\n"
    "\r\n"
    "　はい：ブラウザでウエブべージを表示。\r\n"
    "いいえ：ブラウザでウエブべージを表示しない。";
inline constexpr const char* addressshownquestion = "ウエブべージは正しく表示されましたか？";
inline constexpr const char* addressrefused = "http:// または https:// で始まるアドレスを指定してください。";
inline constexpr const char* plotprompt =
    "プロットタイプ、プロット数、移動平均数をを指定してください。\r\n\r\n"
    "　プロットタイプ 1:日足　2:週足　3:月足　4:分足\r\n\r\n"
    "　プロット数：５～２００\r\n\r\n"
    "　移動平均数：５～２００";

/// The address the test opens: "targetcode" replaced by 6501 (only the first; the text
/// after a second one is dropped), or 6501 appended when the address has none.
std::string addresstestaddress(std::string_view address);

/// The input box's default: correlationplot_datatype, correlationplot_number and
/// correlationplot_idouheikin joined by ",".
std::string plotsettingstext();
/// The three plot settings read from an answer ("2,200,5"), or nothing when it is
/// refused: fewer than three numbers, a kind outside 1 to 4, a count or period outside 5
/// to 200.
std::optional<std::array<std::int16_t, 3>> plotsettingsparse(std::string_view answer);

}  // namespace qarn::settings
