#include "VariantNote.h"

#include <Platform.h>

#include <QStringList>

QString variantNote(const QString &variant)
{
    bool softHyphen = false, zeroWidth = false, control = false;
    qsizetype characters = 0;
    for (const char32_t c : variant.toUcs4()) {
        ++characters;
        softHyphen = softHyphen || c == 0x00AD;
        zeroWidth = zeroWidth || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
        control = control || QChar::category(c) == QChar::Other_Control;
    }
    QString note = characters == 1 ? QStringLiteral("1 character")
                                   : QStringLiteral("%1 characters").arg(characters);
    QStringList hidden;
    if (softHyphen)
        hidden.append(QStringLiteral("a soft hyphen"));
    if (zeroWidth)
        hidden.append(QStringLiteral("zero-width characters"));
    if (control)
        hidden.append(QStringLiteral("control characters"));
    if (!hidden.isEmpty())
        note += QStringLiteral("\nHolds ") + hidden.join(QStringLiteral(", "))
                + QStringLiteral(": many platforms hide or reject these.");
    if (!fitsWindows1252(variant))
        note += QStringLiteral("\nHolds characters outside Windows-1252: older programs may show them as \"?\".");
    return note;
}

void VariantNotes::addSection(Section section)
{
    m_sections.push_back(std::move(section));
}

QString VariantNotes::note(const QString &variant) const
{
    QString note = variantNote(variant);
    for (const Section &section : m_sections) {
        const QString lines = section(variant);
        if (!lines.isEmpty())
            note += u'\n' + lines;
    }
    return note;
}
