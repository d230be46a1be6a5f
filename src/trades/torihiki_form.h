#pragma once
// torihiki_Form "株ぽるてむ（取引明細）": the trade journal window. It shows one trade at a
// time, its opening row in one frame and one of its closing rows in the other (buy frame
// "取引明細（買い）" for kinds 1, 2 and 103, sell frame "取引明細（売り）" for the others),
// with the journal's totals and the cash balance; from it the user browses trades and
// closing rows, enters a trade, confirms a closing row (in full, in part or provisionally
// for an index option), deletes a trade, corrects the cash and opens the fee and tax
// dialogs. Every change writes the journal file and reads it back; closing writes it.

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

#include "trades/journal_edit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qarn::trades {

struct TradeRowView;
struct JournalTotals;

class torihiki_Form : public QDialog {
    Q_OBJECT
public:
    explicit torihiki_Form(QWidget* parent = nullptr);

    /// Loads the journal when none is in memory and shows the first trade with its last
    /// closing row; with an empty journal only entering a trade is possible.
    void Form_Load();
    /// Fills the frame of the row's kind, the cash box, the trade buttons and the totals.
    void traderecordshow(int row);
    void shownrowredraw();

    void ameigaracmd_Click();  // 次銘柄
    void bmeigaracmd_Click();  // 前銘柄
    void closingrowstep(int step);  // ＞ (+1) and ＜ (-1) of either frame
    void kaiupdatecmd_Click();  // 確定 of the buy frame
    void uriupdatecmd_Click();  // 確定 of the sell frame
    void torihikicmd_Click(int index);  // 1 ＯＫ, 0 キャンセル
    void Image1_Click();  // deletes the trade on show
    void moneytxt_DblClick();
    void moneytxt_LostFocus();
    void fee_cmd_Click();
    void tax_cmd_Click();
    void tax_chk_Click();
    void printcmd_Click();
    void helpcmd_Click();
    void cancelcmd_Click();
    /// The editing rules of the frames' and the new-trade boxes: Enter or leaving a box
    /// checks it, a double-click opens the calendar or the stock search.
    void boxleave(QLineEdit* box);
    void boxdoubleclick(QLineEdit* box);

    QGroupBox* Frame1 = nullptr;  // buy frame
    QGroupBox* Frame2 = nullptr;  // sell frame
    std::array<QLineEdit*, 8> kaitxt{};
    std::array<QLabel*, 8> kailbl{};
    QLineEdit* optzeitxt = nullptr;
    QLabel* optzeilbl = nullptr;
    std::array<QLineEdit*, 13> uritxt{};
    std::array<QLabel*, 13> urilbl{};
    QPushButton* kaibmeisaicmd = nullptr;
    QPushButton* kaiameisaicmd = nullptr;
    QPushButton* kaiupdatecmd = nullptr;
    QPushButton* uribmeisaicmd = nullptr;
    QPushButton* uriameisaicmd = nullptr;
    QPushButton* uriupdatecmd = nullptr;
    QPushButton* ameigaracmd = nullptr;
    QPushButton* bmeigaracmd = nullptr;
    QToolButton* Image1 = nullptr;
    std::array<QLineEdit*, 4> torihikitxt{};
    QLabel* meigaralbl = nullptr;
    QComboBox* torihikiCombo = nullptr;
    QCheckBox* tax_chk = nullptr;
    QPushButton* fee_cmd = nullptr;
    QPushButton* tax_cmd = nullptr;
    std::array<QPushButton*, 2> torihikicmd{};
    QLineEdit* tesuuryoutxt = nullptr;
    QLineEdit* zeikintxt = nullptr;
    std::array<QLineEdit*, 2> hyoukatxt{};
    QLineEdit* moneytxt = nullptr;
    QPushButton* helpcmd = nullptr;
    QPushButton* printcmd = nullptr;
    QPushButton* cancelcmd = nullptr;

public Q_SLOTS:
    /// Writes the journal before the window goes, however it is closed.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The boxes and buttons of one frame.
    struct FrameControls {
        QLineEdit* date;
        QLineEdit* name;
        QLineEdit* code;
        QLineEdit* price;
        QLineEdit* shares;
        QLineEdit* commission;
        QLineEdit* consumption;
        QLineEdit* transaction;
        QLabel* transactionlabel;
        QLineEdit* transfer;  // sell frame only
        QLabel* transferlabel;
        QLineEdit* amount;
        QPushButton* previous;
        QPushButton* next;
        QPushButton* confirm;
    };

    void build();
    /// The editing rules' events of the boxes; true when the event is taken.
    bool boxevent(QObject* watched, QEvent* event);
    QWidget* buildbuyframe();
    QWidget* buildsellframe();
    QWidget* buildentryframe();
    QWidget* buildtotals();
    FrameControls buyframe() const;
    FrameControls sellframe() const;
    void frameshow(const FrameControls& frame, const TradeRowView& view);
    void totalsshow(const JournalTotals& totals);
    void browsingdisable();
    void tradeshow(int openingrow);

    bool tradeadd(const TradeEntry& entry);
    void entryclear();
    void rowconfirm(const FrameControls& frame, bool buy);
    /// Books an amount into the cash balance; MoneyOverflow, nothing booked, when the
    /// amount or the balance would leave the journal file's 32-bit field.
    void cashbook(std::int64_t amount);
    /// Writes the journal and reads it back; on a failed write the journal in memory goes
    /// back to the snapshot and the failure is reported.
    bool journalwriteback(const JournalSnapshot& before);
    /// Puts a refused change back in memory (and in the file, when it was stored) and
    /// says why.
    void changerefuse(const JournalSnapshot& before, const std::string& message, bool stored);
    void journalsave();

    std::int64_t settlement_ = 0;  // "精算額：" of the buy frame as last shown
    std::int64_t valuation_ = 0;   // "評価額：" of the sell frame as last shown
    std::int32_t cashbeforeedit_ = 0;
};

/// Opens the journal window modally, as the trade menu does.
void torihikishow(QWidget* parent);
/// The journal window's load without showing it, as the start-up does: the journal is in
/// memory from then on. A journal that cannot be read or breaks the trade rules is
/// reported, and the program goes on.
void torihikiload(QWidget* parent);

}  // namespace qarn::trades
