/*
 * Lays out a label, a text box and a button in one row and exchanges the code through
 * codeentrytext. The constructor ends by moving that text into the box, so it must be set before
 * the dialog is constructed, not merely before it is shown.
 */
#include "common/input_brand_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/qt_code_box.h"

namespace qarn::common {

std::string codeentrytext;

input_brand_Form::input_brand_Form(QWidget* parent)
    : QDialog(parent),
      Label1_(new QLabel(QStringLiteral("銘柄コード："), this)),
      input_Text_(new QLineEdit(this)),
      Command1_(new QPushButton(QStringLiteral("表示"), this))
{
    setWindowTitle(QStringLiteral("株ぽるてむ（銘柄コード入力）"));
    setObjectName(QStringLiteral("input_brand_Form"));
    Label1_->setObjectName(QStringLiteral("Label1"));
    input_Text_->setObjectName(QStringLiteral("input_Text"));
    Command1_->setObjectName(QStringLiteral("Command1"));
    input_Text_->setMaxLength(10);
    codeboxset(*input_Text_);
    Command1_->setDefault(true);  // Enter presses "表示"
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Label1_);
    layout->addWidget(input_Text_);
    layout->addWidget(Command1_);
    connect(Command1_, &QPushButton::clicked, this, &input_brand_Form::Command1_Click);
    // Comes after setMaxLength, so the preset text is held to 10 characters as well.
    Form_Load();
}

void input_brand_Form::Form_Load()
{
    input_Text_->setText(QString::fromStdString(codeentrytext));
    input_Text_->setCursorPosition(std::min(10, static_cast<int>(input_Text_->text().size())));
    // Emptied at opening, so a box closed without the button leaves "" and not the first typed
    // digit.
    codeentrytext.clear();
}

void input_brand_Form::Command1_Click()
{
    codeentrytext = input_Text_->text().toStdString();
    accept();
}

}  // namespace qarn::common
