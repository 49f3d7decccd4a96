/*
 * Gives Qt an accessible object for each gauge, whose value is the instrument's reading in words.
 * The text is made afresh from the core's properties at each request, so it cannot lag behind
 * them.
 */
#include "instrumentAccessible.h"

#include <QAccessibleWidget>

#include "instrumentGauge.h"
#include "instrumentReading.h"

namespace {

class InstrumentInterface : public QAccessibleWidget {
public:
    explicit InstrumentInterface(InstrumentGauge* gauge)
        : QAccessibleWidget(gauge, QAccessible::Indicator)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return QString::fromStdString(
                instrumentReading(static_cast<const InstrumentGauge*>(widget())->core().properties()));
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

QAccessibleInterface* instrumentAccessible(const QString& className, QObject* object)
{
    // The name vouches for the cast below; null for other classes leaves Qt to look elsewhere.
    if (className == QLatin1String("InstrumentGauge"))
        return new InstrumentInterface(static_cast<InstrumentGauge*>(object));
    return nullptr;
}
