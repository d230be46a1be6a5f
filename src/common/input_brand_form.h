#pragma once
// The stock-code entry box "株ぽるてむ（銘柄コード入力）": the chart window opens it when a
// digit key is pressed, with that digit already in the box. It hands the text back as
// typed; the caller checks it (and clears its entry-date mark when a text came back).

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qarn::common {

/// What the box and its caller hand each other: before it opens, the first typed
/// character; after it closes, the text confirmed with "表示", or "".
extern std::string codeentrytext;

class input_brand_Form : public QDialog {
    Q_OBJECT
public:
    explicit input_brand_Form(QWidget* parent = nullptr);

    QLineEdit* input_Text() const { return input_Text_; }
    QPushButton* Command1() const { return Command1_; }

private:
    void Form_Load();
    void Command1_Click();

    QLabel* Label1_;
    QLineEdit* input_Text_;
    QPushButton* Command1_;
};

}  // namespace qarn::common
