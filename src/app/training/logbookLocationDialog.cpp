/*
 * Lets the user choose between the local logbook alone and a copy to a school's server. The two
 * radio buttons drive showChoice(), which enables the server's fields and clears the last problem.
 * OK goes to accept(), which either closes the dialog with a new location_ or shows through
 * showProblem() why it can't. location_ starts as the current setting and changes only when OK
 * succeeds, so Cancel leaves it as it was.
 */
#include "logbookLocationDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "uiFonts.h"

namespace {

// One fixed width, as the height of the wrapped texts is worked out from it.
constexpr int dialogWidth = 520;

} // namespace

LogbookLocationDialog::LogbookLocationDialog(const std::optional<SchoolServer>& current, QWidget* parent)
    : QDialog(parent)
    , location_(current)
{
    setObjectName("logbookLocationDialog");
    setWindowTitle("Quorvane - Logbook location");
    setFont(uiFont(13));
    auto* prompt = new QLabel("Every flight is kept in the logbook on this computer. A school's server can receive "
                              "a copy of each, so that the instructor sees the class's flights from any computer.",
                              this);
    prompt->setWordWrap(true);
    localChoice_ = new QRadioButton("This &computer only", this);
    localChoice_->setObjectName("localLogbookChoice");
    schoolChoice_ = new QRadioButton("This computer and the &school's server", this);
    schoolChoice_->setObjectName("schoolLogbookChoice");
    connectionField_ = new QLineEdit(this);
    connectionField_->setObjectName("schoolConnectionField");
    connectionField_->setPlaceholderText("postgresql://server/school");
    connectionField_->setMinimumWidth(320);
    requireTlsCheck_ = new QCheckBox("Require &TLS", this);
    requireTlsCheck_->setObjectName("requireTlsCheck");
    requireTlsCheck_->setToolTip("Without it, TLS is used whenever the server offers it.");
    auto* connectionLabel = new QLabel("Co&nnection", this);
    // The label's Alt+N moves the focus to the field, which a label can do only through a buddy.
    connectionLabel->setBuddy(connectionField_);
    auto* hint = new QLabel("A postgresql:// address or libpq's key=value words, with the login's user name. The "
                            "password is never kept here: libpq finds it in ~/.pgpass.",
                            this);
    hint->setObjectName("schoolConnectionHint");
    hint->setWordWrap(true);
    hint->setStyleSheet("color: #606060"); // a note on the fields above, not a field
    problem_ = new QLabel(this);
    problem_->setObjectName("logbookLocationProblem");
    problem_->setWordWrap(true);
    problem_->setStyleSheet("color: #a00000");

    auto* server = new QFormLayout;
    server->setContentsMargins(24, 0, 0, 0); // under its choice
    server->addRow(connectionLabel, connectionField_);
    server->addRow(QString(), requireTlsCheck_);
    server->addRow(QString(), hint);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK leads to the override, so the connection is checked before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &LogbookLocationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(localChoice_);
    layout->addWidget(schoolChoice_);
    layout->addLayout(server);
    layout->addWidget(problem_);
    layout->addWidget(buttons);

    // The stored server is filled in before the signals are connected, so none of this runs
    // showChoice() early.
    if (current) {
        connectionField_->setText(QString::fromStdString(current->connection));
        requireTlsCheck_->setChecked(current->requireTls);
    }
    (current ? schoolChoice_ : localChoice_)->setChecked(true);
    // The two buttons exclude each other, so this one toggles whichever is clicked and a single
    // connection covers both.
    connect(schoolChoice_, &QRadioButton::toggled, this, &LogbookLocationDialog::showChoice);
    // textEdited comes from the user's typing and not from setText(). A problem disappears as soon
    // as its text is being changed.
    connect(connectionField_, &QLineEdit::textEdited, this, [this] { showProblem({}); });
    showChoice();
}

// Wrapped texts take their height from the width: the dialog is as tall as its texts need.
void LogbookLocationDialog::showProblem(const QString& problem)
{
    // The layout must take in the new text before it is asked for its height. Setting a fixed size
    // lets the dialog grow for a long problem and shrink again when an empty one clears it.
    problem_->setText(problem);
    layout()->activate();
    setFixedSize(dialogWidth, layout()->heightForWidth(dialogWidth));
}

// Also called by the constructor for the first state. The typed connection stays in its disabled
// field, so going back to the school's server brings it back.
void LogbookLocationDialog::showChoice()
{
    const bool school = schoolChoice_->isChecked();
    connectionField_->setEnabled(school);
    requireTlsCheck_->setEnabled(school);
    showProblem({});
    if (school)
        connectionField_->setFocus();
}

void LogbookLocationDialog::accept()
{
    // The local choice ignores the server's fields, so a half-typed connection there cannot keep
    // the dialog open.
    if (localChoice_->isChecked()) {
        location_.reset();
        QDialog::accept();
        return;
    }
    const std::string connection = connectionField_->text().trimmed().toStdString();
    // Blanks alone are trimmed to nothing and get a message of their own. Any other text goes to
    // schoolServer() together with the TLS choice.
    Outcome<SchoolServer> server = connection.empty()
        ? Outcome<SchoolServer>::failure("Give the school's server, or choose this computer only.")
        : schoolServer(connection, requireTlsCheck_->isChecked());
    // Returning without QDialog::accept() keeps the dialog open, with the focus where the
    // correction is needed.
    if (!server) {
        showProblem(QString::fromStdString(server.message()));
        connectionField_->setFocus();
        return;
    }
    location_ = std::move(server.value());
    QDialog::accept();
}
