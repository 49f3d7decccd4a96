/*
 * Makes a warning box on the heap, which deletes itself on closing, and shows it without waiting
 * for an answer.
 */
#include "warningBox.h"

#include <QMessageBox>

void showWarning(QWidget& parent, const QString& title, const QString& text, const char* name, WarningHolds holds)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, &parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (holds == WarningHolds::ItsWindow) {
        // open() makes the box modal to its parent window alone and, unlike exec(), returns at
        // once.
        box->open();
        return;
    }
    box->setWindowModality(Qt::NonModal);
    box->show();
}
