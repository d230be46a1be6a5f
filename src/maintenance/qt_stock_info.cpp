/*
 * Shows a stock's names, industry and listing kind for a typed or picked code, and applies edits
 * to them. Leaving the code box or choosing from the search window leads to Text3_LostFocus, which
 * fills the form or empties it. Command9_Click turns the form into a one-stock code list in a work
 * file and has the window apply that file twice, once for the reading order and once for the
 * system file. Presses on Label13_ are counted in between and decide whether the user window asks
 * for a new name.
 */
#include "maintenance/qt_stock_info.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

#include "common/qt_box_leave.h"
#include "maintenance/code_box.h"
#include "maintenance/price_edits.h"
#include "maintenance/qt_maintenance_window.h"
#include "maintenance/stock_info.h"
#include "picking/stock_search_form.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace {

// Returns null when the page has no child of this name and type.
template <typename Control>
Control* named(QWidget* page, const char* name)
{
    return page->findChild<Control*>(QLatin1String(name));
}

std::string text(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

// The page's controls must exist before this runs, since they are looked up once here. Only
// Label13_ may be absent; the others are used without a null check.
stockinfoform::stockinfoform(maintenancewindow& window, QWidget* page, QProgressBar* bar, QLabel* codelabel)
    : QObject(&window),
      window_(window),
      bar_(bar),
      codelabel_(codelabel),
      Text3_(named<QLineEdit>(page, "Text3")),
      Text4_(named<QLineEdit>(page, "Text4")),
      Text5_(named<QLineEdit>(page, "Text5")),
      Label11_(named<QLabel>(page, "Label11")),
      Label13_(named<QLabel>(page, "Label13")),
      gyousyucombo_(named<QComboBox>(page, "gyousyucombo")),
      jyoujyoucombo_(named<QComboBox>(page, "jyoujyoucombo")),
      Command9_(named<QPushButton>(page, "Command9"))
{
    Text3_->installEventFilter(this);
    if (Label13_ != nullptr) {
        Label13_->installEventFilter(this);
    }
    Command9_->setEnabled(true);
    connect(Command9_, &QPushButton::clicked, this, &stockinfoform::Command9_Click);
}

bool stockinfoform::eventFilter(QObject* watched, QEvent* event)
{
    // A leave reported while the code box is disabled is ignored, so it neither looks up a stock
    // nor empties the form.
    if (watched == Text3_ && common::boxleft(*event) && Text3_->isEnabled()) {
        Text3_LostFocus();
    } else if (watched == Text3_ && event->type() == QEvent::MouseButtonDblClick) {
        Text3_DblClick();
        return true;
    } else if (watched == Label13_ && event->type() == QEvent::MouseButtonPress) {
        Label13_Click();
    }
    return QObject::eventFilter(watched, event);
}

void stockinfoform::clear()
{
    for (QLineEdit* box : {Text3_, Text4_, Text5_}) {
        box->clear();
    }
    Label11_->clear();
    // Index -1 selects nothing, which Command9_Click refuses; 0 would silently choose the first
    // entry.
    gyousyucombo_->setCurrentIndex(-1);
    jyoujyoucombo_->setCurrentIndex(-1);
}

void stockinfoform::Text3_LostFocus()
{
    // Copied first because clear() also empties the code box, and the refusal still needs the
    // typed text.
    const std::string typed = text(Text3_);
    const std::optional<stockinfo> shown = stockinfoshow(window_.state(), typed);
    if (!shown) {
        clear();
        codetextrefused(typed);
        return;
    }
    Label11_->setText(qtext(shown->name));
    Text5_->setText(qtext(shown->registeredname));
    Text4_->setText(qtext(shown->reading));
    gyousyucombo_->setCurrentIndex(shown->industryitem);
    jyoujyoucombo_->setCurrentIndex(shown->listingitem);
}

void stockinfoform::Text3_DblClick()
{
    clear();
    const std::int32_t code = picking::meigaraselect2show(&window_);
    // The form is already empty here, so a return of 0 leaves it blank.
    if (code == 0) {
        return;
    }
    Text3_->setText(QString::number(code));
    // Setting the text raises no focus event, so the lookup is called directly. A refused code
    // leaves the box empty, which is how the next test tells the two outcomes apart.
    Text3_LostFocus();
    if (!Text3_->text().isEmpty()) {
        Text4_->setFocus();
    }
}

void stockinfoform::Command9_Click()
{
    if (Text3_->text().isEmpty() || Text4_->text().isEmpty() || Text5_->text().isEmpty() ||
        gyousyucombo_->currentIndex() < 0 || jyoujyoucombo_->currentIndex() < 0) {
        platform::notifier().message(platform::programtitle, "必要なデータが設定されていません。",
                                     platform::MessageIcon::Warning);
        return;
    }
    Command9_->setEnabled(false);
    // Filled by position: the registered name from Text5_ comes before the reading from Text4_.
    // The new name stays unset unless the question below gets an answer that is not empty.
    stockinfoedit edit{text(Text3_), text(Text5_), text(Text4_), gyousyucombo_->currentIndex(),
                       jyoujyoucombo_->currentIndex(), std::nullopt};
    const bool userwindow = window_.state().kind == formkind::user;
    if (userwindow && namecounter_ >= 3) {
        const std::optional<std::string> answer = platform::notifier().inputBox(
            "株ぽるてむ（銘柄名指定）", "銘柄名を指定してください。", Label11_->text().toStdString());
        if (answer && !answer->empty()) {
            edit.newname = *answer;
        }
    }
    // The count starts again with each edit that passes the check above; a click refused there
    // keeps the presses made so far.
    namecounter_ = 0;
    // Without a line no file is touched, yet the form is still emptied at the end.
    if (const std::optional<std::string> line = stockinfoline(edit)) {
        const std::string day = platform::formatDateCompact(platform::today());
        const std::string work = settings::appfolder + "c" + day + ".txt";
        // The day stands on the first line and the stock on the next, encoded in code page 932.
        // The file is replaced, so it holds just this edit.
        platform::replaceFile(work, platform::cp932FromUtf8(day + "\r\n" + *line));
        if (!userwindow) {
            // Appended rather than replaced, so the edits of one day collect in a single file.
            textfileappend(settings::appfolder + "a" + day + ".txt", *line);
        }
        Label11_->setText(QStringLiteral("５０音順ファイルの修正中"));
        // The two flags select the target, the first for the reading order and the second for the
        // system file. Both passes read the same work file, so it may be removed only after the
        // second.
        window_.codelistapply(bar_, codelabel_, work, true, false);
        Label11_->setText(QStringLiteral("システムファイルの修正中"));
        window_.codelistapply(bar_, codelabel_, work, false, true);
        std::error_code ignored;
        // The error_code form does not throw when the removal fails; a file left behind is
        // replaced by the next edit of that day.
        std::filesystem::remove(work, ignored);
    }
    clear();
    Command9_->setEnabled(true);
}

}  // namespace qarn::maintenance
