// The expression editor's use 0: loading the condition file into the fields, the fields'
// pickers and checks, and saving the file on ＯＫ.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "analysis/editor/checktextmake_form.h"
#include "analysis/editor/condition_editing.h"
#include "analysis/editor/expression_transfer.h"
#include "analysis/editor/formula_layout.h"
#include "common/qt_window_helpers.h"
#include "picking/picking_state.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::analysis {

namespace {

// This caption and the next one also carry the entry mode: singlemodeset writes one of them to the
// label and singleisfile compares the label with the file caption.
constexpr const char* singlecodecaption = "個別分析銘柄コード：";
constexpr const char* singlefilecaption = "個別分析銘柄ファイル：";

QString q(const std::string& text) { return QString::fromStdString(text); }
std::string s(const QString& text) { return text.toStdString(); }

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

// No is the preset answer. Both callers compare the result with Yes, so any other answer counts as
// No.
platform::Answer askyesno(const std::string& text)
{
    return platform::notifier().ask(platform::programtitle, text, platform::MessageIcon::Information,
                                    platform::QuestionButtons::YesNo, platform::Answer::No);
}

}  // namespace

// Fills the form from conditionfilepath. A fault leaves the title, formula and other fields as
// they were, and the user is warned unless the path is empty, which is how a new condition
// arrives.
void checktextmake_Form::conditionfileload()
{
    // The casts give the list one element type; labels and line edits mixed in a braced list would
    // not compile.
    for (QWidget* row : {static_cast<QWidget*>(analysismeigara_Label), static_cast<QWidget*>(analysismeigara_Text),
                         static_cast<QWidget*>(personalmeigara_Label), static_cast<QWidget*>(personalmeigara_Text)}) {
        row->show();
    }
    const ConditionRead read = conditionfileread(conditionfilepath);
    // The date line read makes the chart stock and its day axis as the screening expects.
    const bool dateread = read.lines > 3 || (read.lines == 3 && read.fault == ConditionFault::None);
    const platform::DateTime date = dateread ? conditiondateshown(read.date) : 0;
    if (read.fault != ConditionFault::None) {
        if (!conditionfilepath.empty()) {
            warn(conditionloadmessage(read));
        }
        return;
    }
    // A file without faults but also without lines leaves the fields untouched.
    if (read.lines >= 1) {
        conditionshow(read, date);
    }
}

// Puts a read condition into the form; conditionfields is the reverse way. The half-built item,
// number and operator choices are dropped too, so nothing from the earlier formula stays pending
// beside the new one.
void checktextmake_Form::conditionshow(const ConditionRead& read, platform::DateTime date)
{
    const ConditionFields& f = read.fields;
    conditiontitle = f.title;
    conditionfileresult = conditionfilepath;
    titletext->setText(q(f.title));
    directorytext->setText(q(f.location));
    datetext->setText(q(platform::formatShownDate(date)));
    // A market that is not found in the list selects the first entry instead of leaving the list
    // empty.
    jyoujyoucombo->setCurrentIndex(conditionmarketindex(f.market).value_or(0));
    // The edit field is given plain \n line breaks, as formulainsert does for text added later.
    CheckRichTextBox->setPlainText(q(formulalayout(0, f.formula)).replace("\r\n", "\n"));
    CheckRichTextBox->moveCursor(QTextCursor::End);
    analysismeigara_Text->setText(q(f.secondcode));
    singlemodeset(f.singleisfile);
    personalmeigara_Text->setText(q(f.single));
    // Three states: 0 is unchecked, 1 checked, and any other value partial. conditionfields gives
    // partial back as 2, so a flag of 5 would be saved as 2.
    analysisnewCheck->setCheckState(f.newestflag == 0   ? Qt::Unchecked
                                    : f.newestflag == 1 ? Qt::Checked
                                                        : Qt::PartiallyChecked);
    parmtext[0]->clear();
    parmtext[1]->clear();
    suuchitext->clear();
    parmlabel[0]->setText(QStringLiteral("第１パラメタ"));
    parmlabel[1]->setText(QStringLiteral("第２パラメタ"));
    // listset also runs the handler of a list whose selection really changes, so the pending text
    // is dropped along with the selection.
    for (QComboBox* list : {bunsekicombo, sanjyutucombo, kankeicombo, ronricombo}) {
        listset(list, -1);
    }
}

// Collects the form into one value for the check and the write, so both see the same state.
ConditionFields checktextmake_Form::conditionfields() const
{
    const Qt::CheckState state = analysisnewCheck->checkState();
    // The values are matched to the members by position. A member added to or moved within
    // ConditionFields needs the same change here.
    return {s(titletext->text()),
            s(directorytext->text()),
            s(datetext->text()),
            jyoujyoucombo->currentIndex() < 0 ? std::string() : s(jyoujyoucombo->currentText()),
            formulaflatten(s(CheckRichTextBox->toPlainText())),
            s(analysismeigara_Text->text()),
            s(personalmeigara_Text->text()),
            singleisfile(),
            state == Qt::Unchecked ? 0 : state == Qt::Checked ? 1 : 2};
}

// Saves and closes the editor. A refused condition returns before any write and leaves the window
// open with its fields; otherwise the write is tried on the known path first and a new name is
// asked for when that fails.
void checktextmake_Form::conditionfilesave()
{
    const ConditionFields fields = conditionfields();
    // A file the reader would refuse is not written: the condition could not be opened
    // again, and a later ＯＫ would overwrite it with empty fields.
    if (const auto refusal = conditionfilerefusal(fields)) {
        warn(*refusal);
        return;
    }
    if (!conditionfilewriteback(conditionfilepath, fields)) {
        // A new condition is named in the application folder, not where the program was
        // started from.
        const std::string start = conditionfilepath.empty() ? settings::appfolder : conditionfilepath;
        // Repeats until a write succeeds or the choice is cancelled. A name that cannot be written
        // brings the dialog up again from the same starting place.
        while (true) {
            const auto chosen = platform::chooseNewFile(platform::notifier(), "株価分析ファイルを指定する",
                                                        "株価分析ファイル|*.txt|", start);
            // The order of the tests matters: the choice must exist before it is read, and the
            // write itself is the last test, so it runs for a real name alone.
            if (!chosen || chosen->empty() || conditionfilewriteback(*chosen, fields)) {
                break;
            }
        }
    }
    common::windowtofront(this);
    accept();
}

void checktextmake_Form::Label2_DblClick()
{
    // The answer is remembered because it decides what a double-click on the location field opens:
    // a file dialog after Yes, the folder picker otherwise.
    resultfile_ = askyesno("Kyyyymmdd.txtに加えて指定のファイルへ分析結果を出力しますか？\n"
                           "はい　：Kyyyymmdd.txt＋指定のファイルへ出力\n"
                           "いいえ：Kyyyymmdd.txtへ出力") == platform::Answer::Yes;
}

void checktextmake_Form::directorytext_DblClick()
{
    if (!resultfile_) {
        folderpick();
        // The picker reports through shared variables. Both the confirmation and a non-empty
        // folder are needed before the typed location is replaced.
        if (picking::folderconfirmed && !picking::chosenfolder.empty()) {
            directorytext->setText(q(picking::chosenfolder));
        }
        return;
    }
    // The runs write the result file: a new name may be typed, and one that exists is
    // continued, not replaced.
    filefieldpick(directorytext, "分析結果ファイル|*.txt|", "分析結果ファイル", FileDialog::save);
}

void checktextmake_Form::datetext_DblClick()
{
    // Emptied first, so that a cancelled calendar is not mistaken for an earlier pick still held
    // in the shared variable.
    picking::pickeddate.clear();
    calendarpick();
    if (!picking::pickeddate.empty()) {
        datetext->setText(q(picking::pickeddate));
    }
}

void checktextmake_Form::datetext_LostFocus()
{
    // Text that does not parse as a date is removed on leaving the field, without a message.
    if (!platform::parseDate(s(datetext->text()))) {
        datetext->clear();
    }
}

void checktextmake_Form::analysismeigara_Text_DblClick() { codefieldpick(analysismeigara_Text); }

void checktextmake_Form::analysismeigara_Text_LostFocus() { codefieldcheck(analysismeigara_Text); }

void checktextmake_Form::personalmeigara_Label_DblClick()
{
    // Changes the caption and width alone; the text already in the field is kept.
    singlemodeset(askyesno("個別分析銘柄ファイルを入力しますか？\n"
                           "はい　：個別分析銘柄ファイルを入力\n"
                           "いいえ：個別分析銘柄コードを入力") == platform::Answer::Yes);
}

void checktextmake_Form::personalmeigara_Text_DblClick()
{
    if (singleisfile()) {
        filefieldpick(personalmeigara_Text, "個別銘柄分析ファイル|*.txt|", "個別分析銘柄ファイル", FileDialog::open);
    } else {
        codefieldpick(personalmeigara_Text);
    }
}

void checktextmake_Form::personalmeigara_Text_LostFocus()
{
    // Checked in code mode alone: codefieldcheck would empty a file path, since a path is not a
    // number.
    if (!singleisfile()) {
        codefieldcheck(personalmeigara_Text);
    }
}

// Code mode: the field as wide as the date; file mode: as wide as the result location.
void checktextmake_Form::singlemodeset(bool file)
{
    personalmeigara_Label->setText(QString::fromUtf8(file ? singlefilecaption : singlecodecaption));
    personalmeigara_Text->setFixedWidth(file ? directorytext->maximumWidth() : datetext->maximumWidth());
}

bool checktextmake_Form::singleisfile() const
{
    // The label text is the record of the mode, so any caption other than the file one reads as
    // code mode. Changing that label elsewhere would switch the pickers and the check.
    return personalmeigara_Label->text() == QString::fromUtf8(singlefilecaption);
}

// A number becomes the nearest 32-bit whole number; anything else is emptied.
void checktextmake_Form::codefieldcheck(QLineEdit* field)
{
    const auto number = platform::parseNumber(s(field->text()));
    // Text that is no number and a number that does not convert both end as an empty optional, and
    // so as an empty field.
    const auto code = number ? platform::toInt32(*number) : std::nullopt;
    field->setText(code ? q(std::to_string(*code)) : QString());
}

void checktextmake_Form::codefieldpick(QLineEdit* field)
{
    const std::int32_t code = stockpick();
    // A result of 0 means no code to take over, and the field keeps its text.
    if (code != 0) {
        field->setText(q(std::to_string(code)));
    }
}

// Offers the field's present text as the starting place and replaces it when a name comes back. A
// cancelled dialog changes nothing, but the editor is brought to the front in either case.
void checktextmake_Form::filefieldpick(QLineEdit* field, const char* filter, const char* title, FileDialog dialog)
{
    platform::Notifier& ask = platform::notifier();
    const std::string start = s(field->text());
    const auto chosen = dialog == FileDialog::save ? ask.chooseSaveFile(title, filter, start)
                                                   : ask.chooseFile(title, filter, start);
    if (chosen && !chosen->empty()) {
        field->setText(q(*chosen));
    }
    common::windowtofront(this);
}

}  // namespace qarn::analysis
