/*
 * Gives assistive tools the words of an instrument's face. Qt asks the factory for an interface to
 * a gauge, and that interface builds its text from the gauge's current properties at each query,
 * so it stores no reading that could go stale. Changes travel the other way: the gauge passes its
 * old and new reading to announceReadingChange, which raises the events.
 */
#include "instrumentAccessible.h"

#include <QAccessibleWidget>

#include "instrumentGauge.h"
#include "instrumentReading.h"

namespace {

// A dial, as the desktop's accessibility bus knows no indicator; its text is the reading, read only,
// with no caret and no selection.
class InstrumentInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit InstrumentInterface(InstrumentGauge* gauge)
        : QAccessibleWidget(gauge, QAccessible::Dial)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Without this branch Qt would not find the text methods. The cast matters because the
        // second base lies at another address than the object's start.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value || kind == QAccessible::Description)
            return reading();
        return QAccessibleWidget::text(kind);
    }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: 2 and 5 give the three characters at 2, 3 and 4.
        return reading().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(reading().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString reading() const
    {
        // The cast holds because the factory makes this interface only for the class name
        // InstrumentGauge.
        return QString::fromStdString(
            instrumentReading(static_cast<const InstrumentGauge*>(widget())->core().properties()));
    }
};

} // namespace

QAccessibleInterface* instrumentAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("InstrumentGauge"))
        return new InstrumentInterface(static_cast<InstrumentGauge*>(object));
    // Null lets Qt go on to other factories and to its own widget interfaces.
    return nullptr;
}

void announceReadingChange(QObject* gauge, const QString& before, const QString& after)
{
    QAccessibleEvent described(gauge, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    // The whole text counts as replaced, from offset 0, however small the change.
    QAccessibleTextUpdateEvent replaced(gauge, 0, before, after);
    QAccessible::updateAccessibility(&replaced);
}
