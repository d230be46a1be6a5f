/*
 * Builds a dialog of wrapped labels and two buttons, then sizes it to its texts. The constructor
 * lays the widgets out with placeholder texts, Form_Load replaces those and may hide the buttons,
 * and holdtextswhole then derives the minimum height, so it has to run last. Later text changes
 * come back through event, which repeats the height step.
 */
#include "app/version_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "platform/process.h"

namespace qarn::app {

namespace {

const QString applicationtitle = QStringLiteral("株ぽるてむ");

QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* made = new QLabel(text, parent);
    made->setObjectName(name);
    // Wrapping makes a label's height depend on its width, which is why holdtextswhole has to work
    // out a height at all.
    made->setWordWrap(true);
    return made;
}

QFrame* line(QWidget* parent)
{
    auto* made = new QFrame(parent);
    made->setFrameShape(QFrame::HLine);
    made->setFrameShadow(QFrame::Sunken);
    return made;
}

}  // namespace

version_Form::version_Form(QWidget* parent)
    : QDialog(parent),
      lblTitle_(label(QStringLiteral("lblTitle"), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ ﾀｲﾄﾙ"), this)),
      lblCopyright_(label(QStringLiteral("lblCopyright"), QStringLiteral("ｺﾋﾟｰﾗｲﾄ"), this)),
      lblMail_(label(QStringLiteral("lblMail"), QStringLiteral("ﾒｰﾙ"), this)),
      lblDisclaimer_(label(QStringLiteral("lblDisclaimer"), QStringLiteral("警告："), this)),
      cmdOK_(new QPushButton(QStringLiteral("OK"), this)),
      homepage_cmd_(new QPushButton(QStringLiteral("ﾎｰﾑﾍﾟｰｼﾞ(&H)"), this))
{
    setObjectName(QStringLiteral("version_Form"));
    setWindowTitle(QStringLiteral("株ぽるてむ（バージョン情報）"));
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    homepage_cmd_->setObjectName(QStringLiteral("homepage_cmd"));
    QFont titlefont = lblTitle_->font();
    titlefont.setPointSize(titlefont.pointSize() + 4);
    titlefont.setBold(true);
    lblTitle_->setFont(titlefont);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(homepage_cmd_);
    buttons->addWidget(cmdOK_);
    // Constructed with this, the layout becomes the dialog's own, the one holdtextswhole reaches
    // through layout().
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle_);
    layout->addWidget(line(this));
    layout->addWidget(lblCopyright_);
    layout->addWidget(lblMail_);
    layout->addWidget(line(this));
    layout->addWidget(lblDisclaimer_);
    layout->addLayout(buttons);
    // Must be set before holdtextswhole runs, which takes minimumWidth() as the width to wrap the
    // texts at.
    setMinimumWidth(480);

    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::close);
    connect(homepage_cmd_, &QPushButton::clicked, this,
            [] { platform::openWithDesktop(homepageaddress); });
    Form_Load();
    holdtextswhole();
}

// A window's smallest size, as its layout gives it, takes no account of the height its
// word-wrapped labels need at a width: at its smallest width the window keeps the height its
// texts need there, which also holds them whole at any wider width. Narrower it cannot go.
void version_Form::holdtextswhole() { setMinimumHeight(layout()->totalHeightForWidth(minimumWidth())); }

// A text changed (a step of the start-up) asks for the layout again: the height follows it.
bool version_Form::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        // Setting an unchanged minimum does nothing in Qt, so this does not keep triggering
        // further layout requests.
        holdtextswhole();
    }
    return QDialog::event(event);
}

void version_Form::Form_Load()
{
    setWindowTitle(applicationtitle + QStringLiteral("のバージョン情報"));
    // With the header's numbers 1, 0 and 0 the title ends in 1.0.0.
    lblTitle_->setText(applicationtitle + QStringLiteral("　For　Linux　Version　") +
                       QStringLiteral("%1.%2.%3").arg(versionmajor).arg(versionminor).arg(versionrevision));
    lblCopyright_->setText(QStringLiteral("Copyright (C) 株ぽるてむ開発チーム"));
    lblMail_->setText(QStringLiteral("メール：support@example.com\nホームページ：") + QLatin1String(homepageaddress));
    lblDisclaimer_->setText(QStringLiteral(
        "警告：このプログラムは著作権法および国際条約により保護されています。"
        "このプログラムの全部または一部を無断で複製・配布することは禁じられています。"
        "このプログラムの表示する情報に基づく投資の結果について、作者は責任を負いません。"));
    // Comes after the normal texts because it overrides some of them. Hidden buttons take no room
    // in the layout, so the height worked out afterwards is smaller.
    if (startupbusy) {
        setWindowTitle(applicationtitle + QStringLiteral("の初期化"));
        homepage_cmd_->hide();
        cmdOK_->hide();
        lblDisclaimer_->setText(QStringLiteral("警告："));
    }
}

void version_Form::closeEvent(QCloseEvent* event)
{
    // Hidden first, so the dialog is already gone when the parent is activated. The parent may be
    // null, as the constructor's default allows.
    hide();
    if (parentWidget() != nullptr) {
        parentWidget()->activateWindow();
    }
    event->accept();
}

}  // namespace qarn::app
