#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QPushButton;

// "Training → Pilot...": who flies next, chosen from the logbook's pilots or typed in new.
class PilotDialog : public QDialog {
public:
    PilotDialog(const QString& current, const QStringList& pilots, QWidget* parent);
    // Without the spaces around it; OK waits for one.
    QString pilot() const;

private:
    QComboBox* nameBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

// The longest name a pilot can be given.
inline constexpr int longestPilotName = 60;

// The name of the login, the first pilot of a trainer.
QString loginName();
