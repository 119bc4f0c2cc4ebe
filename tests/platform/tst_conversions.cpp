#include <Platform.h>

#include <QLocale>
#include <QTest>

#include <cmath>

class TestConversions : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("whole") << "5" << 5.0;
        QTest::newRow("fraction") << "7.5" << 7.5;
        QTest::newRow("blanks anywhere") << " 1 2\t3\n4 " << 1234.0;
        QTest::newRow("sign") << "-12abc" << -12.0;
        QTest::newRow("stops at other character") << "42 apples" << 42.0;
        QTest::newRow("comma is not a separator") << "3,75" << 3.0;
        QTest::newRow("exponent") << "1.5e3x" << 1500.0;
        QTest::newRow("exponent with sign and blanks") << "2 E -2" << 0.02;
        QTest::newRow("bare e is dropped") << "8e" << 8.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("letters only") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(::leadingNumber(text), expected);
    }

    void leadingNumberIgnoresRegionalFormat()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(::leadingNumber("2,5"), 2.0);
        QCOMPARE(::leadingNumber("2.5"), 2.5);
    }

    void strictNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<double>("expected");
        QTest::newRow("whole") << "C" << "5" << false << 5.0;
        QTest::newRow("blanks around") << "C" << "  41 " << false << 41.0;
        QTest::newRow("fraction") << "C" << "7.5" << false << 7.5;
        QTest::newRow("negative") << "C" << "-3" << false << -3.0;
        QTest::newRow("letters") << "C" << "abc" << true << 0.0;
        QTest::newRow("trailing letters") << "C" << "12abc" << true << 0.0;
        QTest::newRow("empty") << "C" << "" << true << 0.0;
        QTest::newRow("infinity") << "C" << "inf" << true << 0.0;
        QTest::newRow("decimal comma") << "de_DE" << "7,5" << false << 7.5;
        QTest::newRow("period under decimal comma") << "de_DE" << "7.5x" << true << 0.0;
        QTest::newRow("typographic minus in its format") << "sv_SE" << "\u22127,5" << false << -7.5;
        QTest::newRow("ASCII minus in a typographic format") << "sv_SE" << "-7,5" << false << -7.5;
        QTest::newRow("Arabic digits and marks") << "ar_EG" << "\u061C-\u0667\u066B\u0665" << false << -7.5;
        QTest::newRow("ASCII digits under Arabic") << "ar_EG" << "-7\u066B5" << false << -7.5;
        QTest::newRow("Persian digits and marks") << "fa_IR" << "\u200E\u2212\u06F7\u066B\u06F5" << false << -7.5;
        QTest::newRow("Persian digits elsewhere") << "C" << "\u06F7" << true << 0.0;
        QTest::newRow("Persian digits, period") << "fa_IR" << "\u06F7.\u06F5" << true << 0.0;
    }
    void strictNumber()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, fails);
        QFETCH(double, expected);
        QLocale::setDefault(QLocale(locale));
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(TypeMismatchError, ::strictNumber(text));
        } else {
            try {
                QCOMPARE(::strictNumber(text), expected);
            } catch (const TypeMismatchError &) {
                QFAIL(qPrintable(QStringLiteral("\"%1\" does not read as a number in %2").arg(text, locale)));
            }
        }
    }

    void numberText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << "C" << 7.0 << "7";
        QTest::newRow("fraction") << "C" << 7.5 << "7.5";
        QTest::newRow("no trailing zeros") << "C" << 0.25 << "0.25";
        QTest::newRow("no group separator") << "en_US" << 1234567.0 << "1234567";
        QTest::newRow("negative zero") << "C" << -0.0 << "0";
        QTest::newRow("fifteen digits") << "C" << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("decimal comma") << "de_DE" << 7.5 << "7,5";
        QTest::newRow("typographic-minus format") << "sv_SE" << -1.0 << "-1";
        QTest::newRow("Finnish fraction") << "fi_FI" << -7.5 << "-7,5";
        QTest::newRow("Arabic digits format") << "ar_EG" << -7.5 << "-7\u066B5";
        QTest::newRow("Persian digits format") << "fa_IR" << 12.0 << "12";
        QTest::newRow("Bengali digits format") << "bn_BD" << 4.25 << "4.25";
    }
    void numberText()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(::numberText(value), expected);
    }

    // Every format: the strict reading takes back what numberText writes and what the
    // format writes itself, and the leading reading takes back whole numbers, which is
    // what the slider stores.
    void numberTextReadsBack_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *name : {"C", "de_DE", "fr_FR", "sv_SE", "fi_FI", "nb_NO", "hr_HR", "ar_EG",
                                 "fa_IR", "bn_BD", "mr_IN"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void numberTextReadsBack()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        auto readsBack = [](const QString &text, double v) {
            try {
                return ::strictNumber(text) == v;
            } catch (const TypeMismatchError &) {
                return false;
            }
        };
        for (double v : {0.0, 5.0, 7.5, -3.25, -1.0, 1e-3, 123456.5, 1e30}) {
            for (const QString &text : {::numberText(v), QLocale().toString(v, 'g', 15)})
                QVERIFY2(readsBack(text, v), qPrintable(QStringLiteral("\"%1\" does not read back as %2").arg(text).arg(v)));
        }
        for (double v : {-12.0, -1.0, 0.0, 4.0, 10.0, 32767.0, 1234567.0})
            QCOMPARE(::leadingNumber(::numberText(v)), v);
    }

    void flags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: type mismatch
        QTest::newRow("True") << "True" << 1;
        QTest::newRow("lower true") << "true" << 1;
        QTest::newRow("upper FALSE") << "FALSE" << 0;
        QTest::newRow("number not zero") << "-1" << 1;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("word") << "yes" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void flags()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        if (expected < 0) {
            QVERIFY_THROWS_EXCEPTION(TypeMismatchError, readFlag(text));
        } else {
            QCOMPARE(readFlag(text), expected == 1);
        }
        QCOMPARE(flagText(true), QStringLiteral("True"));
        QCOMPARE(flagText(false), QStringLiteral("False"));
    }

    void roundToInt16_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("overflows");
        QTest::newRow("half down to even") << 22.5 << 22 << false;
        QTest::newRow("half up to even") << 37.5 << 38 << false;
        QTest::newRow("negative half") << -0.5 << 0 << false;
        QTest::newRow("negative one and a half") << -1.5 << -2 << false;
        QTest::newRow("nearest") << 4.6 << 5 << false;
        QTest::newRow("top") << 32767.4 << 32767 << false;
        QTest::newRow("bottom") << -32768.0 << -32768 << false;
        QTest::newRow("past top") << 32767.5 << 0 << true;
        QTest::newRow("past bottom") << -32769.0 << 0 << true;
        QTest::newRow("infinity") << HUGE_VAL << 0 << true;
        QTest::newRow("nan") << std::nan("") << 0 << true;
    }
    void roundToInt16()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QFETCH(bool, overflows);
        if (overflows) {
            QVERIFY_THROWS_EXCEPTION(OverflowError, ::roundToInt16(value));
        } else {
            QCOMPARE(int(::roundToInt16(value)), expected);
        }
    }

    void readInt16()
    {
        QCOMPARE(int(::readInt16(" 41")), 41);
        QCOMPARE(int(::readInt16("41.5")), 42);
        QVERIFY_THROWS_EXCEPTION(TypeMismatchError, ::readInt16("forty"));
        QVERIFY_THROWS_EXCEPTION(OverflowError, ::readInt16("40000"));
    }

    void identity()
    {
        QCOMPARE(AppIdentity::title(), QStringLiteral("Zorbel2"));
        QCOMPARE(AppIdentity::versionText(), QStringLiteral("2.00.0013"));
        QCOMPARE(AppIdentity::companyName(), QStringLiteral("Quenfrey's Software"));
        QVERIFY(AppIdentity::copyright().contains(AppIdentity::companyName()));
    }
};

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
