#pragma once

#include <QDialog>

class QPushButton;

// The sheet of every key and mouse action, from the key list, in the style of the quick hints;
// opened modally from the Help menu, OK closes it.
class KeysSheet : public QDialog {
    Q_OBJECT

public:
    explicit KeysSheet(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* okButton_ = nullptr;
};
