// Viewer systems: the shipped files against code points known to show or to box on each
// system, viewer files of one's own and the ones refused, what of a text a system cannot
// show whole (emoji sequences too), and the note that says so.
#include <Engine.h>

#include <FileFixture.h>

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
const QString ViewersDir = QStringLiteral(ZORBEL2_VIEWERS_DIR);

const ViewerList &shipped()
{
    static const ViewerList list = loadViewers({ViewersDir});
    return list;
}

const ViewerSystem &shippedSystem(const QString &name)
{
    const ViewerSystem *system = findViewer(shipped(), name);
    if (!system)
        qFatal("no shipped viewer system %s", qPrintable(name));
    return *system;
}

// The shipped systems without this computer, whose fonts differ from machine to machine.
std::vector<ViewerSystem> phones()
{
    std::vector<ViewerSystem> systems;
    for (const ViewerSystem &system : shipped().systems) {
        if (!system.file.isEmpty())
            systems.push_back(system);
    }
    return systems;
}

QStringList names(const std::vector<ViewerSystem> &systems)
{
    QStringList list;
    for (const ViewerSystem &system : systems)
        list.append(system.name);
    return list;
}

QString ucs4(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

LetterTable styleTable(const QString &style)
{
    LetterTable table;
    if (loadLetterTable(table, QStringLiteral(ZORBEL2_STYLES_DIR "/") + style + QStringLiteral(".dat")).filled == 0)
        qFatal("no style %s", qPrintable(style));
    return table;
}

ViewerSystem system(const QString &name, std::vector<CodePointRanges::Range> ranges)
{
    return ViewerSystem(name, QString(), name + QStringLiteral(".viewer"), CodePointRanges(std::move(ranges)));
}

// Every phone's name, in the order the list has them.
const QStringList PhoneNames = {
    "Android 5.0", "Android 5.1", "Android 6.0", "Android 7.0", "Android 7.1", "Android 8.0", "Android 8.1",
    "Android 9", "Android 10", "Android 11", "Android 12", "Android 12L", "Android 13", "Android 14",
    "Android 15", "Android 16", "iOS 12", "iOS 13", "iOS 14", "iOS 15", "iOS 16", "iOS 17", "iOS 18"};

const QString Family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
} // namespace

class TestViewers : public QObject
{
    Q_OBJECT

private slots:
    void theShippedSystemsLoadInTheOrderPeopleCountThem()
    {
        QVERIFY2(shipped().errors.isEmpty(), qPrintable(shipped().errors.join(u'\n')));
        QCOMPARE(names(phones()), PhoneNames);
        QCOMPARE(shipped().systems.back().name, thisComputerName());
        QVERIFY(shipped().systems.back().file.isEmpty());
        for (const ViewerSystem &system : phones())
            QVERIFY2(system.source.contains(QLatin1String("MIT")), qPrintable(system.name + ": no source and licence"));
    }

    // Each system file against code points known to show or to box there.
    void knownCodePoints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("code");
        QTest::addColumn<bool>("shows");
        for (const QString &name : PhoneNames) {
            // Small Capitals' U+A7AF: on iOS from 14 on, on no Android.
            const bool newIos = name.startsWith(QLatin1String("iOS")) && name != QLatin1String("iOS 12")
                                && name != QLatin1String("iOS 13");
            // The mathematical letters: on every iOS, on Android from 8.0 on.
            const bool oldAndroid = PhoneNames.indexOf(name) < PhoneNames.indexOf(QStringLiteral("Android 8.0"));
            // The bold capital digamma, U+1D7CA: not on iOS 12 to 15.
            const bool oldIos = QStringList{"iOS 12", "iOS 13", "iOS 14", "iOS 15"}.contains(name);
            QTest::addRow("%s, A", qPrintable(name)) << name << uint('A') << true;
            QTest::addRow("%s, U+A7AF", qPrintable(name)) << name << 0xA7AFu << newIos;
            QTest::addRow("%s, U+1D400", qPrintable(name)) << name << 0x1D400u << !oldAndroid;
            QTest::addRow("%s, U+1D7CA", qPrintable(name)) << name << 0x1D7CAu << (!oldIos && !oldAndroid);
        }
    }
    void knownCodePoints()
    {
        QFETCH(QString, name);
        QFETCH(uint, code);
        QFETCH(bool, shows);
        QCOMPARE(shippedSystem(name).draws(code), shows);
        QCOMPARE(showsWhole(ucs4(code), shippedSystem(name)), shows);
    }

    void aPlainNameShowsEverywhere()
    {
        for (const ViewerSystem &system : shipped().systems) {
            const std::vector<QString> unshown = unshownOn(QStringLiteral("Nick_42 [Zo\u00EB]"), system);
            QVERIFY2(unshown.empty(), qPrintable(system.name + ": " + describeUnshown(unshown)));
        }
    }

    // Joiners and variation selectors are never drawn, so never boxes; a recommended
    // emoji sequence shows whole only where the system has every emoji this program's
    // Unicode data knows; other clusters count character by character.
    void sequences_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unshown");
        QTest::newRow("family, Android 16") << "Android 16" << Family << "";
        QTest::newRow("family, iOS 17") << "iOS 17" << Family << "";
        QTest::newRow("family, Android 13") << "Android 13" << Family
                                            << Family + " (U+1F468 U+200D U+1F469 U+200D U+1F467)";
        QTest::newRow("keycap, iOS 16") << "iOS 16" << QStringLiteral("1\uFE0F\u20E3") << QStringLiteral("1\uFE0F\u20E3 (U+0031 U+FE0F U+20E3)");
        QTest::newRow("keycap, Android 14") << "Android 14" << QStringLiteral("1\uFE0F\u20E3") << "";
        QTest::newRow("flag, Android 5.0") << "Android 5.0" << QStringLiteral("\U0001F1EB\U0001F1F7")
                                           << QStringLiteral("\U0001F1EB\U0001F1F7 (U+1F1EB U+1F1F7)");
        QTest::newRow("skin tone, Android 15") << "Android 15" << QStringLiteral("\U0001F44D\U0001F3FD") << "";
        QTest::newRow("heart with its selector") << "Android 5.0" << QStringLiteral("\u2764\uFE0F") << "";
        QTest::newRow("a lone joiner") << "Android 5.0" << QStringLiteral("a\u200Db") << "";
        QTest::newRow("accent on a letter") << "Android 5.0" << QStringLiteral("e\u0308") << "";
        QTest::newRow("accent on a bold letter") << "Android 7.1" << QStringLiteral("\U0001D41E\u0308")
                                                 << QStringLiteral("\U0001D41E (U+1D41E)");
        QTest::newRow("once each") << "Android 16" << QStringLiteral("\uA7AFa\uA7AF") << QStringLiteral("\uA7AF (U+A7AF)");
    }
    void sequences()
    {
        QFETCH(QString, system);
        QFETCH(QString, text);
        QFETCH(QString, unshown);
        QCOMPARE(describeUnshown(unshownOn(text, shippedSystem(system))), unshown);
    }

    // What the window draws in its emoji face: whole pictures, never a letter or a digit.
    void emojiPictures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("pictures"); // start, length, start, length ...
        QTest::newRow("none") << QStringLiteral("Zo\u00EB 42 #*\u00A9") << QList<int>();
        QTest::newRow("family and skin tone") << QStringLiteral("a") + Family + QStringLiteral("\U0001F44D\U0001F3FDb")
                                              << QList<int>{1, 8, 9, 4};
        QTest::newRow("keycap, flag, heart") << QStringLiteral("1\uFE0F\u20E3\U0001F1EB\U0001F1F7\u2764\uFE0F")
                                             << QList<int>{0, 3, 3, 4, 7, 2};
        QTest::newRow("circled M, no selector") << QStringLiteral("\u24C2\u2764") << QList<int>();
    }
    void emojiPictures()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, pictures);
        QList<int> found;
        for (const auto &[start, length] : ::emojiPictures(text))
            found << int(start) << int(length);
        QCOMPARE(found, pictures);
    }

    void theNoteGroupsVersionsInRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note");
        QTest::newRow("plain") << "Nick" << "Shows on every listed system";
        QTest::newRow("bold") << QStringLiteral("\U0001D40Dick")
                              << QStringLiteral("Boxes on Android 5.0\u20137.1: \U0001D40D (U+1D40D)");
        QTest::newRow("small capital and bold")
            << QStringLiteral("\U0001D40D\uA7AF")
            << QStringLiteral("Boxes on Android 5.0\u20137.1: \U0001D40D (U+1D40D) \uA7AF (U+A7AF)\n"
                              "Boxes on Android 8.0\u201316, iOS 12\u201313: \uA7AF (U+A7AF)");
        QTest::newRow("bold digamma")
            << QStringLiteral("\U0001D7CA")
            << QStringLiteral("Boxes on Android 5.0\u20137.1, iOS 12\u201315: \U0001D7CA (U+1D7CA)");
        QTest::newRow("many") << QStringLiteral("\U0001D400\U0001D401\U0001D402\U0001D403\U0001D404\U0001D405\U0001D406\U0001D407")
                              << QStringLiteral("Boxes on Android 5.0\u20137.1: \U0001D400 (U+1D400) \U0001D401 (U+1D401) "
                                                "\U0001D402 (U+1D402) \U0001D403 (U+1D403) \U0001D404 (U+1D404) "
                                                "\U0001D405 (U+1D405) and 2 more");
    }
    void theNoteGroupsVersionsInRuns()
    {
        QFETCH(QString, text);
        QFETCH(QString, note);
        QCOMPARE(viewersNote(text, phones()), note);
    }

    // A run is of neighbours in the list: a system between two others breaks it.
    void aRunIsOfNeighbours()
    {
        const std::vector<ViewerSystem> systems = {system("Pad 1", {{'a', 'a'}}), system("Pad 2", {{'a', 'b'}}),
                                                   system("Pad 3", {{'a', 'a'}}), system("Pad 4", {{'a', 'a'}}),
                                                   system("Screen", {{'a', 'a'}})};
        QCOMPARE(viewersNote(QStringLiteral("b"), systems), QStringLiteral("Boxes on Pad 1, Pad 3\u20134, Screen: b (U+0062)"));
        QCOMPARE(viewersNote(QStringLiteral("b"), {}), QString());
    }

    void shownOn()
    {
        const ShownOn none;
        QVERIFY(none.isEmpty());
        QVERIFY(none.showsWhole(QStringLiteral("\U0001D40D")));
        const ShownOn chosen({shippedSystem("Android 16"), shippedSystem("Android 7.1")});
        QVERIFY(chosen.showsWhole(QStringLiteral("Nick")));
        QVERIFY(!chosen.showsWhole(QStringLiteral("\U0001D40Dick")));
        QCOMPARE(chosen.problem(QStringLiteral("Nick")), QString());
        QCOMPARE(chosen.problem(QStringLiteral("\U0001D40Dick")), QStringLiteral("\U0001D40D (U+1D40D) shows as a box on Android 7.1"));
        QCOMPARE(chosen.problem(QStringLiteral("\uA7AF\U0001D40D")), QStringLiteral("\uA7AF (U+A7AF) shows as a box on Android 16"));
        QCOMPARE(ShownOn({shippedSystem("Android 7.1")}).problem(QStringLiteral("\uA7AF\U0001D40D")),
                 QStringLiteral("\uA7AF (U+A7AF) \U0001D40D (U+1D40D) do not show whole on Android 7.1"));
        QCOMPARE(ShownOn({shippedSystem("iOS 16")}).problem(Family),
                 Family + QStringLiteral(" (U+1F468 U+200D U+1F469 U+200D U+1F467) does not show whole on iOS 16"));
    }

    // Variants made to show on chosen systems: the draw keeps to the look-alikes they
    // show; a letter with none stays itself; a nick that cannot show is refused with why.
    void theMakerDrawsOnlyWhatShows_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("systems");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("target");
        QTest::newRow("Bold on Android 7.1: plain letters") << "Bold" << QStringList{"Android 7.1"} << "Nick" << "";
        QTest::newRow("Small Capitals on Android 5.0") << "Small Capitals" << QStringList{"Android 5.0"} << "Quick" << "";
        QTest::newRow("Mixed on every phone") << "Mixed" << PhoneNames << "Zo\u00EB Nick 42" << "";
        QTest::newRow("Mixed on iOS 12 and Android 8.0, for Discord")
            << "Mixed" << QStringList{"iOS 12", "Android 8.0"} << "Nick" << "Discord nickname";
    }
    void theMakerDrawsOnlyWhatShows()
    {
        QFETCH(QString, style);
        QFETCH(QStringList, systems);
        QFETCH(QString, nick);
        QFETCH(QString, target);
        std::vector<ViewerSystem> chosen;
        for (const QString &name : systems)
            chosen.push_back(shippedSystem(name));
        const ShownOn shownOn(chosen);
        const TargetList targets = loadTargets({QStringLiteral(ZORBEL2_TARGETS_DIR)});
        const Target *rules = target.isEmpty() ? nullptr : findTarget(targets, target);
        QVERIFY(target.isEmpty() || rules);
        const VariantMaker maker(styleTable(style), rules, {&shownOn});
        QVERIFY(maker.constrained());
        ClockRandom random;
        const DecorationRule rule = DecorationRule::ofRandomWidth();
        QCOMPARE(maker.problem(nick, rule, random), QString());
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString variant = maker.next(nick, rule, random);
            seen.insert(variant);
            for (const ViewerSystem &system : chosen) {
                const std::vector<QString> unshown = unshownOn(variant, system);
                QVERIFY2(unshown.empty(), qPrintable(variant + " on " + system.name + ": " + describeUnshown(unshown)));
            }
            const QString misfit = rules ? rules->firstProblem(variant) : QString();
            QVERIFY2(misfit.isEmpty(), qPrintable(variant + ": " + misfit));
        }
        QVERIFY2(seen.size() > 100, "the draw stays random");
    }

    void aLetterWithNothingThatShowsStaysItself()
    {
        const ShownOn android({shippedSystem("Android 7.1")});
        const VariantMaker bold(styleTable("Bold"), nullptr, {&android});
        ClockRandom random;
        QCOMPARE(ModifyNick(QStringLiteral("Nick"), bold.table(), random), QStringLiteral("Nick"));
        // A small capital Q that no Android draws, beside one that all of them draw.
        const ShownOn android16({shippedSystem("Android 16")});
        LetterTable capitals;
        capitals.setUtf8(true);
        capitals.store(16, QStringLiteral("\uA7AF \u01EB "));
        capitals.store(13, QStringLiteral("\uA7AF "));
        const VariantMaker maker(capitals, nullptr, {&android16});
        QCOMPARE(maker.table().pieces(16), (QStringList{QStringLiteral("\u01EB"), QString()}));
        QCOMPARE(ModifyNick(QStringLiteral("qn"), maker.table(), random), QStringLiteral("\u01EBn"));
        // The enclosed styles keep accented letters as typed for the filtered table too.
        const VariantMaker circled(styleTable("Circled"), nullptr, {&android16});
        QCOMPARE(ModifyNick(QStringLiteral("\u00EB"), circled.table(), random), QStringLiteral("\u00EB"));
    }

    void aNickThatCannotShowIsRefused_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("left"); // with the user's own pair, when not empty
        QTest::addColumn<QString>("problem");
        QTest::newRow("a character of the nick") << "Android 16" << QStringLiteral("Zo\uA7AF") << ""
                                                 << QStringLiteral("\uA7AF (U+A7AF) shows as a box on Android 16");
        QTest::newRow("the left side") << "Android 7.1" << "Nick" << QStringLiteral("\U0001D400")
                                       << QStringLiteral("left side: \U0001D400 (U+1D400) shows as a box on Android 7.1");
        QTest::newRow("a family") << "iOS 16" << QStringLiteral("Nick") + Family << ""
                                  << Family + QStringLiteral(" (U+1F468 U+200D U+1F469 U+200D U+1F467) does not show whole on iOS 16");
        QTest::newRow("shows") << "iOS 17" << QStringLiteral("Nick") + Family << "" << "";
    }
    void aNickThatCannotShowIsRefused()
    {
        QFETCH(QString, system);
        QFETCH(QString, nick);
        QFETCH(QString, left);
        QFETCH(QString, problem);
        const ShownOn shownOn({shippedSystem(system)});
        const VariantMaker maker(styleTable("Bold"), nullptr, {&shownOn});
        ClockRandom random;
        const DecorationRule rule =
            left.isEmpty() ? DecorationRule::ofWidth(3) : DecorationRule::ofPair({left, QStringLiteral("-")});
        QCOMPARE(maker.problem(nick, rule, random), problem);
    }

    void namedSystems_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QStringList>("found"); // empty: refused
        QTest::addColumn<QString>("unknown");
        QTest::newRow("one") << "android 8.0" << QStringList{"Android 8.0"} << "";
        QTest::newRow("two, spaced") << " iOS 17 ,Android 16" << QStringList{"iOS 17", "Android 16"} << "";
        QTest::newRow("twice") << "iOS 17,ios 17" << QStringList{"iOS 17"} << "";
        QTest::newRow("this computer") << "this computer" << QStringList{"This computer"} << "";
        QTest::newRow("unknown") << "iOS 17,Android 4.4" << QStringList() << "Android 4.4";
        QTest::newRow("none") << " , " << QStringList() << "";
    }
    void namedSystems()
    {
        QFETCH(QString, names);
        QFETCH(QStringList, found);
        QFETCH(QString, unknown);
        QString notFound = QStringLiteral("<unchanged>");
        const std::optional<std::vector<ViewerSystem>> systems = viewersNamed(shipped(), names, &notFound);
        QCOMPARE(notFound, found.isEmpty() ? unknown : QStringLiteral("<unchanged>"));
        QCOMPARE(systems.has_value(), !found.isEmpty());
        if (systems)
            QCOMPARE(::names(*systems), found);
    }

    // The user's own systems join the shipped ones; one of a shipped name takes its place.
    void ownSystems()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath("mine.viewer"), "# my watch\nname: Watch 2\nsource: what I tried\nshows: 0041-005A U+0061-U+007A\nshows: 20\n");
        writeFile(dir.filePath("older.viewer"), "name: Watch 10\nshows: 41\n");
        writeFile(dir.filePath("ios.viewer"), "NAME: ios 17\r\nshows: 0041\r\n");
        writeFile(dir.filePath("notes.txt"), "name: Not a system\nshows: 41\n");
        const ViewerList list = loadViewers({ViewersDir, dir.path()});
        QVERIFY2(list.errors.isEmpty(), qPrintable(list.errors.join(u'\n')));
        QCOMPARE(list.systems.size(), std::size_t(PhoneNames.size() + 3));
        const ViewerSystem *watch = findViewer(list, QStringLiteral("watch 2"));
        QVERIFY(watch);
        QCOMPARE(watch->source, QStringLiteral("what I tried"));
        QVERIFY(showsWhole(QStringLiteral("Nick Zz"), *watch));
        QVERIFY(!showsWhole(QStringLiteral("Nick_"), *watch));
        QCOMPARE(watch->drawn().count(), 26 + 26 + 1);
        QCOMPARE(names({list.systems.end() - 4, list.systems.end()}),
                 (QStringList{"iOS 18", "Watch 2", "Watch 10", "This computer"}));
        const ViewerSystem *ios = findViewer(list, QStringLiteral("iOS 17"));
        QVERIFY(ios);
        QCOMPARE(ios->file, dir.filePath("ios.viewer"));
        QVERIFY(!ios->draws(U'B'));
    }

    // A file that cannot be used is refused with its file, line and why; the rest load.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why");
        QTest::newRow("no name") << QByteArray("shows: 41\n") << "bad.viewer: no 'name:' line";
        QTest::newRow("empty name") << QByteArray("name:\nshows: 41\n") << "bad.viewer: line 1: the name is empty";
        QTest::newRow("comma in name") << QByteArray("name: A, B\nshows: 41\n")
                                       << "bad.viewer: line 1: a name may not hold a comma: lists of systems are separated by commas";
        QTest::newRow("name twice") << QByteArray("name: A\nname: B\nshows: 41\n") << "bad.viewer: line 2: 'name' given twice";
        QTest::newRow("nothing shown") << QByteArray("name: A\n") << "bad.viewer: no 'shows:' line: the system would draw nothing";
        QTest::newRow("no colon") << QByteArray("name: A\n\nshows 41\n") << "bad.viewer: line 3: expected 'key: value'";
        QTest::newRow("unknown key") << QByteArray("name: A\ndraws: 41\n") << "bad.viewer: line 2: unknown key 'draws'";
        QTest::newRow("not hex") << QByteArray("name: A\nshows: 41 4G\n")
                                 << "bad.viewer: line 2: '4G' is not a code point (hexadecimal, such as 1D400) or a range of them (0041-005A)";
        QTest::newRow("beyond Unicode") << QByteArray("name: A\nshows: 110000\n")
                                        << "bad.viewer: line 2: '110000' is not a code point (hexadecimal, such as 1D400) or a range of them (0041-005A)";
        QTest::newRow("backwards") << QByteArray("name: A\nshows: 5A-41\n") << "bad.viewer: line 2: the range '5A-41' runs backwards";
        QTest::newRow("not UTF-8") << QByteArray("name: \xff\nshows: 41\n") << "bad.viewer: not UTF-8 text";
    }
    void refused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath("bad.viewer"), content);
        writeFile(dir.filePath("good.viewer"), "name: Good\nshows: 41\n");
        const ViewerList list = loadViewers({dir.path()});
        QCOMPARE(list.errors, QStringList{dir.filePath(why)});
        QCOMPARE(names(list.systems), (QStringList{"Good", "This computer"}));
    }

    // A control character in a viewer file's name (an escape, a line break) is said by
    // its code point: it reaches a terminal or the status bar and must drive neither.
    void aFileNameIsShownWhole()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath(QStringLiteral("a\x1b[2J\nb.viewer")), "name: A\nshows 41\n");
        const ViewerList list = loadViewers({dir.path()});
        QCOMPARE(list.errors, QStringList{dir.filePath(QStringLiteral("aU+001B[2JU+000Ab.viewer: line 2: expected 'key: value'"))});
    }

    // A pipe or a folder named like a viewer file is not read, and nothing waits on it.
    void onlyRegularFilesAreRead()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fifo = dir.filePath("pipe.viewer");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QString error;
        QVERIFY(!readViewerFile(fifo, &error));
        QCOMPARE(error, fifo + QStringLiteral(": not a regular file"));
        QVERIFY(!readViewerFile(QStringLiteral("/dev/null"), &error));
        QCOMPARE(error, QStringLiteral("/dev/null: not a regular file"));
        QVERIFY(QDir(dir.path()).mkdir("folder.viewer"));
        QVERIFY(!readViewerFile(dir.filePath("folder.viewer"), &error));
        QVERIFY2(error.startsWith(dir.filePath("folder.viewer: ")), qPrintable(error));
        QVERIFY(!readViewerFile(dir.filePath("gone.viewer"), &error));
        QVERIFY2(error.startsWith(dir.filePath("gone.viewer: ")), qPrintable(error));
    }

    // This computer draws what its fonts have: the letters, and the mathematical letters
    // of the fonts the program declares.
    void thisComputerAsksItsFonts()
    {
        const ViewerSystem computer = thisComputer();
        QCOMPARE(computer.name, QStringLiteral("This computer"));
        QVERIFY(computer.draws(U'A'));
        QVERIFY(computer.draws(0x1D40D));
        QVERIFY(!computer.draws(0x10FFFF)); // private use; no declared font has it
        QVERIFY(computer.drawn().count() > 10000);
    }
};

QTEST_GUILESS_MAIN(TestViewers)
#include "tst_viewers.moc"
