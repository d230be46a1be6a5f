// The expression editor's builders: the item list with its parameter fields, the operator
// and function lists, the number and bound fields, and 項目確定.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

#include "analysis/editor/checktextmake_form.h"
#include "analysis/editor/item_parameters.h"
#include "analysis/editor/operator_lists.h"
#include "common/number_helpers.h"
#include "platform/notifier.h"
#include "platform/numbers.h"

namespace qarn::analysis {

namespace {

// Marks in checkkoumoku_ that a list item with parameters is being built. Any other content is the
// operator, function or number text waiting for Command1_Click; empty means nothing is pending.
constexpr std::string_view itempending = "株価分析項目";
const char* const parmcaptions[] = {"第１パラメタ", "第２パラメタ", "第３パラメタ", "第４パラメタ"};

std::string s(const QString& text) { return text.toStdString(); }

}  // namespace

// Selects an entry and runs the list's handler as a click would. The early return is what ends the
// recursion: handlers clear the other lists through here, and those lists' handlers clear back,
// until every index already matches.
void checktextmake_Form::listset(QComboBox* list, int index)
{
    if (list->currentIndex() == index) {
        return;
    }
    list->setCurrentIndex(index);
    listhandler(list);
}

void checktextmake_Form::listhandler(QComboBox* list)
{
    if (list == bunsekicombo) {
        bunsekicombo_Click();
        return;
    }
    for (OperatorList kind : {OperatorList::Arithmetic, OperatorList::Logic, OperatorList::Relation,
                              OperatorList::Bracket, OperatorList::Function}) {
        if (listof(kind) == list) {
            operator_Click(kind);
        }
    }
}

QComboBox* checktextmake_Form::listof(OperatorList list) const
{
    switch (list) {
    case OperatorList::Arithmetic: return sanjyutucombo;
    case OperatorList::Logic: return ronricombo;
    case OperatorList::Relation: return kankeicombo;
    case OperatorList::Bracket: return kakkocombo;
    case OperatorList::Function: return numfnccombo;
    }
    // Reached just for a value outside the enumerators, since each of the five cases returns.
    return nullptr;
}

// Enabled: the window background; disabled: light grey and "指定しない".
void checktextmake_Form::fieldlookset(int k, bool enabled)
{
    // k counts from 1 and the arrays from 0.
    QLineEdit* field = parmtext[static_cast<std::size_t>(k - 1)];
    field->setEnabled(enabled);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, enabled ? QPalette().color(QPalette::Base) : QColor(192, 192, 192));
    field->setPalette(palette);
    // Enabling does not bring a caption back, so callers that enable a field set its label
    // themselves, by parametersreset or from the item's entry.
    if (!enabled) {
        parmlabel[static_cast<std::size_t>(k - 1)]->setText(QStringLiteral("指定しない"));
    }
}

// Empties the first fields and gives them their design-time captions.
void checktextmake_Form::parametersreset(int fields)
{
    for (int k = 1; k <= fields; ++k) {
        parmtext[static_cast<std::size_t>(k - 1)]->clear();
        parmlabel[static_cast<std::size_t>(k - 1)]->setText(QString::fromUtf8(parmcaptions[k - 1]));
    }
}

void checktextmake_Form::boundhide()
{
    // The text is cleared as well as hidden because Command1_Click reads this field whether or not
    // it is visible.
    suuchitext2->clear();
    suuchitext2->hide();
}

// Prepares the parameter fields for the chosen item. Without a usable item it leaves the builder
// with nothing pending and the standard captions.
void checktextmake_Form::bunsekicombo_Click()
{
    // The index is saved because clearing an operator list below can run operator_Click, which
    // sets this list to -1.
    const int chosen = bunsekicombo->currentIndex();
    checkkoumoku_ = itempending;
    for (int k = 1; k <= 4; ++k) {
        fieldlookset(k, true);
        parmtext[static_cast<std::size_t>(k - 1)]->clear();
    }
    for (QComboBox* list : {sanjyutucombo, kankeicombo, ronricombo}) {
        listset(list, -1);
    }
    // The restore has to go through listset. If clearing an operator list emptied checkkoumoku_,
    // the handler run here sets the item marker again; with a bare index change the item would no
    // longer count as pending.
    listset(bunsekicombo, chosen);
    suuchitext->clear();
    const std::string name = s(bunsekicombo->currentText());
    // No selection and a name without a table entry are treated alike.
    const ItemEntry* entry = bunsekicombo->currentIndex() < 0 ? nullptr : itemtable().item(name);
    if (entry == nullptr) {
        listset(bunsekicombo, -1);
        checkkoumoku_.clear();
        parametersreset(4);
        return;
    }
    for (int k = 1; k <= 4; ++k) {
        // An item with two parameters captions fields 1 and 2 and greys out 3 and 4.
        if (k <= entry->parmcount()) {
            parmlabel[static_cast<std::size_t>(k - 1)]->setText(
                QString::fromStdString(entry->parameters[static_cast<std::size_t>(k - 1)].caption));
        } else {
            fieldlookset(k, false);
        }
    }
    // Kept for the field check and for Command1_Click, which use it together with the selected
    // item.
    parmcount_ = entry->parmcount();
}

// Makes one operator or function the pending text and clears the other lists. With an item
// selected, clearing it re-enters this handler and deselects the operator too; line by line the
// saved index then brings it back, and the second pass finds nothing left to clear.
void checktextmake_Form::operator_Click(OperatorList kind)
{
    QComboBox* chosenlist = listof(kind);
    const int chosen = chosenlist->currentIndex();
    fieldlookset(2, true);
    parametersreset(2);
    listset(bunsekicombo, -1);
    for (OperatorList other : {OperatorList::Arithmetic, OperatorList::Logic, OperatorList::Relation,
                               OperatorList::Bracket, OperatorList::Function}) {
        if (other != kind) {
            listset(listof(other), -1);
        }
    }
    suuchitext->clear();
    // The bound is hidden here and shown again below if the new function needs it. For the other
    // kinds, clearing a selected function runs this handler for the function list, which hides it.
    if (kind == OperatorList::Function) {
        boundhide();
    }
    listset(chosenlist, chosen);
    checkkoumoku_ = chosenlist->currentIndex() < 0 ? std::string() : operatorpending(kind, s(chosenlist->currentText()));
    if (needsbound(checkkoumoku_)) {
        suuchitext2->show();
    }
}

void checktextmake_Form::parmtext_LostFocus(int k)
{
    ParameterTexts fields;
    for (std::size_t i = 0; i < 4; ++i) {
        fields[i] = s(parmtext[i]->text());
    }
    const std::string name = bunsekicombo->currentIndex() < 0 ? std::string() : s(bunsekicombo->currentText());
    const ItemEntry* entry = name.empty() ? nullptr : itemtable().item(name);
    // The check receives all four texts, not just field k, and returns the text to keep.
    const std::string kept = fieldcheck(k, fields, parmcount_, name, entry);
    parmtext[static_cast<std::size_t>(k - 1)]->setText(QString::fromStdString(kept));
    const std::string& typed = fields[static_cast<std::size_t>(k - 1)];
    // An empty result for a non-empty entry means refusal. A field left empty gives no message.
    if (kept.empty() && !typed.empty()) {
        parameterrefused(k, typed);
    }
}

void checktextmake_Form::parameterrefused(int k, const std::string& typed)
{
    const std::string field = s(parmlabel[static_cast<std::size_t>(k - 1)]->text());
    // A number that is not allowed is quoted in the message; text that is no number gets the
    // message that names the field alone.
    const std::string message = platform::isNumeric(typed) ? common::valuerefused(field, typed) : common::numberrefused(field);
    platform::notifier().message(platform::programtitle, message, platform::MessageIcon::Warning);
}

void checktextmake_Form::suuchitext_Click()
{
    // The lists are cleared on entering the field, not on leaving it, because their handlers empty
    // the number field and would wipe what was typed.
    fieldlookset(2, true);
    parametersreset(2);
    for (QComboBox* list : {bunsekicombo, sanjyutucombo, kankeicombo, ronricombo, kakkocombo, numfnccombo}) {
        listset(list, -1);
    }
}

// A number waits in the same variable as operator text, so Command1_Click handles both by one
// route.
void checktextmake_Form::suuchitext_LostFocus() { checkkoumoku_ = numberpending(s(suuchitext->text())); }

void checktextmake_Form::suuchitext2_LostFocus()
{
    if (!platform::isNumeric(s(suuchitext2->text()))) {
        suuchitext2->clear();
    }
}

// Turns what is pending into formula text and inserts it. Operators, functions and numbers are
// completed from checkkoumoku_ and the bound; an item is put together from its name and
// parameters.
void checktextmake_Form::Command1_Click()
{
    std::optional<std::string> text;
    if (checkkoumoku_ != itempending) {
        text = functioncomplete(checkkoumoku_, s(suuchitext2->text()));
    } else {
        ParameterTexts fields;
        for (std::size_t i = 0; i < 4; ++i) {
            fields[i] = s(parmtext[i]->text());
        }
        const std::string name = s(bunsekicombo->currentText());
        text = itemtext(name, itemtable().confirmitem(name), parmcount_, fields);
        // A field that does not convert is named, and the item stays to be mended.
        if (!text) {
            const int k = unconvertedfield(name, parmcount_, fields);
            parameterrefused(k, fields[static_cast<std::size_t>(k - 1)]);
            // Leaves without builderreset, so the selection and the other parameters stay in
            // place.
            return;
        }
    }
    // When functioncomplete gives nothing, the formula stays as it is but the builder is still
    // emptied.
    if (text) {
        formulainsert(*text);
    }
    builderreset();
}

// The selection (or the cursor) takes the text; the cursor then goes to the end.
void checktextmake_Form::formulainsert(const std::string& text)
{
    // textCursor returns a copy, so the moved cursor has to be set back on the widget.
    QTextCursor cursor = CheckRichTextBox->textCursor();
    cursor.insertText(QString::fromStdString(text).replace("\r\n", "\n"));
    CheckRichTextBox->setTextCursor(cursor);
    CheckRichTextBox->moveCursor(QTextCursor::End);
}

void checktextmake_Form::builderreset()
{
    parametersreset(4);
    for (QComboBox* list : {bunsekicombo, sanjyutucombo, kankeicombo, ronricombo}) {
        listset(list, -1);
    }
    suuchitext->clear();
    listset(kakkocombo, -1);
    listset(numfnccombo, -1);
    // Needed after a number: if no list is selected, no handler runs, and this line alone drops
    // the pending text.
    checkkoumoku_.clear();
}

}  // namespace qarn::analysis
