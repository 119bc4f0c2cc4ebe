// What a screen reader's voice makes of a variant, with the real voice.
#include <Engine.h>

#include <QLocale>
#include <QTest>

class TestHearing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(Voice::program().problem().isEmpty(), qPrintable(Voice::program().problem()));
    }

    void verdicts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<double>("seconds"); // < 0: not looked at
        QTest::addColumn<QString>("verdict");
        const QString nick = QStringLiteral("Scarlet");
        QTest::newRow("the plain nick") << nick << nick << 0.78 << "as the nick";
        QTest::newRow("((Scarlet))") << QStringLiteral("((Scarlet))") << nick << 0.89 << "as the nick";
        QTest::newRow("Strikethrough") << QStringLiteral("S\u0338c\u0338a\u0338r\u0338l\u0338e\u0338t\u0338") << nick
                                       << 0.78 << "as the nick";
        QTest::newRow("an accent the voice reads") << QStringLiteral("Sc\u00e4rlet") << nick << -1.0 << "as the nick";
        QTest::newRow("silent decorations") << QStringLiteral("\u00ab(-Scarlet-)\u00bb") << nick << -1.0 << "as the nick";
        QTest::newRow("Upside Down") << QStringLiteral("\u0287\u01DDl\u0279\u0250\u0254S") << nick << 3.4
                                     << "spelled out";
        QTest::newRow("Circled") << QStringLiteral("\u24C8\u24D2\u24D0\u24E1\u24DB\u24D4\u24E3") << nick << 7.9
                                 << "spelled out";
        QTest::newRow("Bold") << QStringLiteral("\U0001D412\U0001D41C\U0001D41A\U0001D42B\U0001D425\U0001D41E\U0001D42D")
                              << nick << 9.1 << "spelled out";
        QTest::newRow("Fullwidth") << QStringLiteral("\uFF33\uFF43\uFF41\uFF52\uFF4C\uFF45\uFF54") << nick << -1.0
                                   << "spelled out";
        QTest::newRow("Small Capitals") << QStringLiteral("\uA731\u1D04\u1D00\u0280\u029F\u1D07\u1D1B") << nick << -1.0
                                        << "spelled out";
        // Said in no time at all: nobody hears the nick.
        QTest::newRow("Parenthesized, unsaid")
            << QStringLiteral("\U0001F122\u249E\u249C\u24AD\u24A7\u24A0\u24AF") << nick << -1.0 << "spelled out";
        // The rest of the nick in its time, but two letters lost.
        QTest::newRow("letters unsaid") << QStringLiteral("\U0001F122carle\u24AF") << nick << -1.0 << "spelled out";
        // Classic's digits: the voice says the letters one by one.
        QTest::newRow("letters said one by one") << QStringLiteral("Sc4rl3t") << nick << -1.0 << "spelled out";
        QTest::newRow("a named decoration") << QStringLiteral("*Scarlet*") << nick << -1.0 << "spelled out";
        // As long as the nick, but in three words.
        QTest::newRow("as long, more words")
            << QStringLiteral("\u00AD;\u00A6^^S\u00C7\u00E4|2l\u00EAt^^\u00A6;\u00AD") << nick << -1.0 << "spelled out";
        // As long, as many words, but not the nick's sounds.
        QTest::newRow("a letter lost to a silent look-alike") << QStringLiteral("Scarle\u2020") << nick << -1.0
                                                              << "spelled out";
        QTest::newRow("written backwards") << QStringLiteral("telracS") << nick << -1.0 << "spelled out";
        QTest::newRow("other consonants") << QStringLiteral("\u00DF\u00F5\u00DF") << QStringLiteral("Bob") << -1.0
                                          << "spelled out";
        // The voice writes the r of a word it knows one way, of one it reads by rule another.
        QTest::newRow("an r read by rule") << QStringLiteral("G\u0338a\u0338r\u0338r\u0338y\u0338")
                                           << QStringLiteral("Garry") << -1.0 << "as the nick";
        QTest::newRow("another vowel") << QStringLiteral("B\u00F6b") << QStringLiteral("Bob") << -1.0 << "as the nick";
        QTest::newRow("two words of two") << QStringLiteral("((Scarlet Johansson))") << QStringLiteral("Scarlet Johansson")
                                          << -1.0 << "as the nick";
    }

    void verdicts()
    {
        QFETCH(QString, text);
        QFETCH(QString, nick);
        QFETCH(double, seconds);
        QFETCH(QString, verdict);
        const std::optional<Hearing> hearing = hear(Voice::program(), text, nick);
        QVERIFY(hearing);
        const QString said = QStringLiteral("%1 s in %2 words, consonants %3, against %4 s in %5 words, %6%7")
                                 .arg(hearing->text.seconds)
                                 .arg(hearing->text.words)
                                 .arg(hearing->text.consonants)
                                 .arg(hearing->nick.seconds)
                                 .arg(hearing->nick.words)
                                 .arg(hearing->nick.consonants)
                                 .arg(hearing->lettersUnsaid ? QStringLiteral(", letters unsaid") : QString());
        QVERIFY2(verdictName(hearing->verdict) == verdict, qPrintable(verdictName(hearing->verdict) + QStringLiteral(": ") + said));
        // The voice's timing moves by a few hundredths with what it said before, and the
        // longer times are known to a tenth.
        if (seconds >= 0)
            QVERIFY2(qAbs(hearing->text.seconds - seconds) < 0.1, qPrintable(said));
    }

    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        QTest::newRow("one") << "Scarlet" << 1;
        QTest::newRow("two") << "Scarlet Johansson" << 2;
        QTest::newRow("letters and digits, one by one") << "L1l1th" << 4;
        // After letters said one by one the voice tells an empty word at the end.
        QTest::newRow("an acronym after them") << "BBC" << 1;
        // A word the voice tells with no length, after a decoration read as a letter.
        QTest::newRow("a word of no length") << QStringLiteral("}\"\u00bb)\u00bbs<\u00e0rl\u00e9t\u00ab(\u00ab\"{") << 2;
    }

    void words()
    {
        QFETCH(QString, text);
        QFETCH(int, words);
        const std::optional<Utterance> said = Voice::program().measure(text);
        QVERIFY(said);
        QCOMPARE(said->words, words);
    }

    void note_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note");
        const QString bold = QStringLiteral("\U0001D412\U0001D41C\U0001D41A\U0001D42B\U0001D425\U0001D41E\U0001D42D");
        QTest::newRow("spelled out") << "C" << bold
                                     << "A screen reader's voice says it in 9.1 s, spelled out (the nick alone: 0.8 s)";
        QTest::newRow("as the nick") << "C" << "((Scarlet))"
                                     << "A screen reader's voice says it in 0.9 s, as the nick (the nick alone: 0.8 s)";
        QTest::newRow("regional decimal separator")
            << "de_DE" << bold << "A screen reader's voice says it in 9,1 s, spelled out (the nick alone: 0,8 s)";
    }

    void note()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, note);
        QLocale::setDefault(QLocale(locale));
        const QString made = hearingNote(Voice::program(), text, QStringLiteral("Scarlet"));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(made, note);
    }

    // Listen plays what was measured.
    void speechIsWhatIsMeasured()
    {
        const QString text = QStringLiteral("\u0287\u01DDl\u0279\u0250\u0254S");
        const std::optional<Utterance> measured = Voice::program().measure(text);
        const std::optional<Speech> speech = Voice::program().speech(text);
        QVERIFY(measured && speech);
        QCOMPARE(speech->sampleRate, 22050);
        QVERIFY2(qAbs(speech->seconds() - measured->seconds) < 0.06,
                 qPrintable(QStringLiteral("%1 s played, %2 s measured").arg(speech->seconds()).arg(measured->seconds)));
        // Sound, not silence.
        QVERIFY(std::any_of(speech->samples.cbegin(), speech->samples.cend(), [](qint16 s) { return qAbs(s) > 1000; }));
    }

    void withoutTheLibrary()
    {
        Voice missing(QStringLiteral("zorbel2-no-such-speech"));
        QCOMPARE(missing.problem(), "the speech library libzorbel2-no-such-speech.so.1 cannot be loaded");
        QVERIFY(!missing.measure(QStringLiteral("Scarlet")));
        QVERIFY(!missing.speech(QStringLiteral("Scarlet")));
        QCOMPARE(hearingNote(missing, QStringLiteral("Scarlet"), QStringLiteral("Scarlet")),
                 "A screen reader's voice is not available: the speech library libzorbel2-no-such-speech.so.1 cannot "
                 "be loaded");
    }

    // A note leaves the voice alone for a variant of thousands of characters (seconds of
    // waiting for its tooltip): a voice that cannot load is never even tried then.
    void aVeryLongVariantIsNotAsked_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("asked");
        QTest::newRow("1000 characters") << QString(1000, u'a') << true;
        QTest::newRow("1001 characters") << QString(1001, u'a') << false;
        QString astral;
        for (int k = 0; k < 1000; ++k)
            astral += QStringLiteral("𝐚");
        QTest::newRow("1000 characters in 2000 UTF-16 units") << astral << true;
        QTest::newRow("1001 characters, marks and all") << QStringLiteral("a̶").repeated(500) + u'a' << false;
    }
    void aVeryLongVariantIsNotAsked()
    {
        QFETCH(QString, variant);
        QFETCH(bool, asked);
        Voice missing(QStringLiteral("zorbel2-no-such-speech"));
        QCOMPARE(hearingNote(missing, variant, QStringLiteral("Scarlet")),
                 asked ? QStringLiteral("A screen reader's voice is not available: the speech library "
                                        "libzorbel2-no-such-speech.so.1 cannot be loaded")
                       : QStringLiteral("A screen reader's voice is not asked about a variant of more than 1000 characters"));
    }

    void aLibraryThatIsNotTheVoice()
    {
        Voice other(QStringLiteral("z"), 1); // zlib: loads, but says nothing
        QCOMPARE(other.problem(), "the speech library libz.so.1 is not eSpeak NG");
    }
};

QTEST_GUILESS_MAIN(TestHearing)
#include "tst_hearing.moc"
