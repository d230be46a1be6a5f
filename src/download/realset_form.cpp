/*
 * Runs the modal dialog in which the five prices of a day are typed in by hand. The constructor
 * builds the widgets and then loads the stock's labels and values; if loading gives nothing, the
 * form is only marked as refused, and showing it brings a warning and closes it. The run button
 * passes the texts to manualpriceswrite and closes the form only when that neither returns a
 * message nor throws. Accepting and rejecting both end in done, which reloads the chart's stock
 * once.
 */
#include "download/realset_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "download/manual_prices.h"
#include "download/polling_run.h"
#include "download/qt_command_buttons.h"
#include "platform/notifier.h"

namespace qarn::download {

namespace {

constexpr int manualpriceshelp = 800500;

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

realset_Form::realset_Form(std::function<void(int)> helpshow, std::function<void()> chartredraw, QWidget* parent)
    : QDialog(parent), helpshow_(std::move(helpshow)), chartredraw_(std::move(chartredraw))
{
    setObjectName("realset_Form");
    setModal(true);
    setWindowTitle("株ぽるてむ（手入力株価セット）");
    // The widgets have to exist before Form_Load, which writes into them.
    build();
    Form_Load();
}

void realset_Form::build()
{
    auto* layout = new QVBoxLayout(this);
    meigaracode_Label = new QLabel("銘柄コード：");
    meigaracode_Label->setObjectName("meigaracode_Label");
    meigaramei_Label = new QLabel("銘柄名：");
    meigaramei_Label->setObjectName("meigaramei_Label");
    date_Label = new QLabel("手入力株価更新日付：");
    date_Label->setObjectName("date_Label");
    for (QLabel* label : {meigaracode_Label, meigaramei_Label, date_Label}) {
        layout->addWidget(label);
    }
    auto* grid = new QGridLayout;
    const char* captions[5] = {"始値", "高値", "安値", "終値", "出来高"};
    // Index i ties a caption to its box and to the same place in the loaded and written values: 0
    // is 始値 and 4 is 出来高.
    for (std::size_t i = 0; i < 5; ++i) {
        kabukaLabel[i] = new QLabel(captions[i]);
        kabukaLabel[i]->setObjectName(QString("kabukaLabel_%1").arg(i));
        kabudata[i] = new QLineEdit;
        kabudata[i]->setObjectName(QString("kabudata_%1").arg(i));
        grid->addWidget(kabukaLabel[i], 0, static_cast<int>(i));
        grid->addWidget(kabudata[i], 1, static_cast<int>(i));
        // Enter goes on to the next box, as leaving the box does; 実行 writes only when pressed.
        connect(kabudata[i], &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    // Adding the grid to the dialog's layout makes the dialog the parent of the labels and boxes,
    // which then are deleted with it.
    layout->addLayout(grid);
    const commandbuttons buttons = commandbuttonsadd(*layout);
    run_cmd = buttons.run;
    end_cmd = buttons.end;
    help_cmd = buttons.help;
    connect(run_cmd, &QPushButton::clicked, this, [this] { run_cmd_Click(); });
    connect(end_cmd, &QPushButton::clicked, this, [this] { end_cmd_Click(); });
    connect(help_cmd, &QPushButton::clicked, this, [this] { help_cmd_Click(); });
}

void realset_Form::Form_Load()
{
    std::optional<manualpricesview> view = manualpricesload();
    if (!view) {
        refused_ = true;  // the activation refuses and closes
        return;
    }
    meigaracode_Label->setText(q(view->codelabel));
    meigaramei_Label->setText(q(view->namelabel));
    date_Label->setText(q(view->datelabel));
    for (std::size_t i = 0; i < kabudata.size(); ++i) {
        kabudata[i]->setText(q(view->values[i]));
    }
}

void realset_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (refused_) {
        // The zero timer delays the refusal until control is back in the event loop, so the dialog
        // is not closed inside its own show event. With this as context, the call is dropped if
        // the form is destroyed first.
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

void realset_Form::Form_Activate()
{
    platform::notifier().message(platform::programtitle, manualpricesrefusal(), platform::MessageIcon::Warning);
    reject();
}

void realset_Form::run_cmd_Click()
{
    std::array<std::string, 5> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = kabudata[i]->text().toStdString();
    }
    try {
        // A returned text is shown as a warning and the form stays open with the entries kept, so
        // they can be corrected and run again; an exception is handled likewise, as an error.
        if (std::optional<std::string> correction = manualpriceswrite(texts)) {
            platform::notifier().message(platform::programtitle, *correction, platform::MessageIcon::Warning);
            return;
        }
    } catch (const std::exception& error) {
        platform::notifier().message(platform::programtitle, platform::usertext(error), platform::MessageIcon::Error);
        return;
    }
    accept();
}

void realset_Form::end_cmd_Click() { reject(); }

void realset_Form::help_cmd_Click()
{
    // Calling an empty std::function would throw, so without a help callback the button does
    // nothing.
    if (helpshow_) {
        helpshow_(manualpriceshelp);
    }
}

void realset_Form::done(int result)
{
    // The flag keeps a second call of done from reloading again. The reload also runs after a
    // cancel or a refusal, before QDialog::done hides the form.
    if (!unloaded_) {
        unloaded_ = true;
        chartstockreload(false, chartredraw_);
    }
    QDialog::done(result);
}

}  // namespace qarn::download
