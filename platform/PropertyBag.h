#pragma once
// A control's stored property set: values by key, keys compared without regard to
// letter case. A value is stored only when it differs from the default it is written
// with, in type or in value; reading a missing key yields the default given.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class PropertyBag
{
public:
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = QVariant()) const;
    void WriteProperty(const QString &name, const QVariant &value,
                       const QVariant &defaultValue = QVariant());

    bool contains(const QString &name) const;
    // The stored keys, in the order they were first written.
    QStringList keys() const;

private:
    qsizetype indexOf(const QString &name) const;

    QList<QPair<QString, QVariant>> m_entries;
};
