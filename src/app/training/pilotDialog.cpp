/*
 * Offers the known pilots in an editable list and re-checks at every change of its text whether OK
 * may be pressed, so a dialog accepted with OK has a name to give; the account's name stands in
 * where no pilot is known.
 */
#include "pilotDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <pwd.h>
#include <unistd.h>

#include "uiFonts.h"

PilotDialog::PilotDialog(const QString& current, const QStringList& pilots, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("pilotDialog");
    setWindowTitle("Quorvane - Pilot");
    setFont(uiFont(13));
    auto* prompt = new QLabel("Who is flying? Each flight is kept in the logbook under its pilot's name.", this);
    prompt->setWordWrap(true);
    nameBox_ = new QComboBox(this);
    nameBox_->setObjectName("pilotName");
    nameBox_->setEditable(true);
    nameBox_->setInsertPolicy(QComboBox::NoInsert);
    nameBox_->addItems(pilots);
    nameBox_->lineEdit()->setMaxLength(longestPilotName);
    nameBox_->setCurrentText(current);
    prompt->setBuddy(nameBox_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    connect(nameBox_, &QComboBox::currentTextChanged, this, [this] { okButton_->setEnabled(!pilot().isEmpty()); });
    // The name was set before the signal was connected, so the starting state needs its own check.
    okButton_->setEnabled(!pilot().isEmpty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(nameBox_);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

// Inner runs of spaces become one too, and a name of spaces alone becomes empty, which keeps OK
// disabled.
QString PilotDialog::pilot() const { return nameBox_->currentText().simplified(); }

QString loginName()
{
    // The user id may have no account entry; the cut keeps to the limit the name box sets.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_name != nullptr)
        return QString::fromLocal8Bit(entry->pw_name).left(longestPilotName);
    return "Student";
}
