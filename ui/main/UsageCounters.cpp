#include "UsageCounters.h"

#include <Platform.h>

#include <cmath>

namespace {
const QString Section = QStringLiteral("Data");
const QString NumTimes = QStringLiteral("NumTimes");
const QString NumGenerated = QStringLiteral("NumGenerated");

QString read(const QString &key, const QString &defaultValue = QString())
{
    return SettingsStore::get(AppIdentity::title(), Section, key, defaultValue);
}

void write(const QString &key, const QString &value)
{
    SettingsStore::save(AppIdentity::title(), Section, key, value);
}

// "<times> times. <generated> nicks generated since first use", from the store.
QString countsSentence()
{
    return read(NumTimes, QStringLiteral("1")) + QStringLiteral(" times. ")
           + read(NumGenerated, QStringLiteral("0"))
           + QStringLiteral(" nicks generated since first use");
}

qint64 readCount64(const QString &text)
{
    try {
        const double value = std::nearbyint(strictNumber(text));
        if (std::fabs(value) < 9.0e18)
            return qint64(value);
    } catch (const RuntimeError &) {
    }
    return 0;
}
} // namespace

QString UsageCounters::startupStep()
{
    if (read(NumTimes).isEmpty()) {
        write(NumTimes, QStringLiteral("1"));
        write(NumGenerated, QStringLiteral("0"));
        return QStringLiteral("This is the first time you open ") + AppIdentity::title()
               + QStringLiteral(", enjoy!");
    }
    const qint16 n = readInt16(read(NumTimes));
    if (n == 32767)
        throw OverflowError();
    write(NumTimes, QString::number(n + 1));
    return AppIdentity::title() + QStringLiteral(" has been opened ") + countsSentence();
}

QString UsageCounters::generateStep(qint16 generateCount)
{
    const qint64 g = readCount64(read(NumGenerated, QStringLiteral("0")));
    write(NumGenerated, QString::number(g + generateCount));
    return AppIdentity::title() + QStringLiteral(" opened ") + countsSentence();
}
