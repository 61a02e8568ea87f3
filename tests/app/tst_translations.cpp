/*
 * Checks translation sources, compiled files and the live window by running each test over rows of
 * languages. initTestCase extracts the program's current texts once; a failed extraction is kept
 * as a string and reported by everyProgramTextInFiles, so the other tests still run. The extracted
 * file and the stored .ts files are both parsed by readTs, which makes their message keys
 * comparable. The last two tests use the build's compiled files instead: one asks QTranslator
 * directly, the other clicks through the language menu of a window and reads the texts back.
 */
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "mainwindowrig.h"
#include "programlanguage.h"

#include "ui_mainwindow.h"
#include "common/shelltesthooks.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

// The program's translation files (resources/translations/lang_*.ts), their
// compiled form in the build's language folder, and the window in each language.

namespace {

// These codes form the lang_*.ts file names and the row names of the first two tests. The
// compiled-file rows, the window rows and the menu names are listed separately, so a new language
// has to be added there too.
const QStringList languages{QStringLiteral("ru"), QStringLiteral("en"), QStringLiteral("pl"), QStringLiteral("uk")};
const QString fixHint = QStringLiteral("\nrun scripts/update_translations.sh, then python3 scripts/untranslated.py");

struct Message
{
    QString context;
    QString source;
    QString comment;
    // Empty when the attribute is absent, which is how a finished translation is written.
    QString type; // "", "unfinished", "obsolete", "vanished"
    // A plain message gives one entry, possibly an empty string; a message without a translation
    // element leaves the list empty.
    QStringList translations; // one per plural form
    // The same source may occur in several contexts or with different comments, so all three parts
    // identify a message. With no comment the key ends in the bare separator: "MainWindow | Файл |
    // ".
    QString key() const { return context + QLatin1String(" | ") + source + QLatin1String(" | ") + comment; }
    // Unfinished entries count as live: the program still uses the text, it only lacks a final
    // translation.
    bool live() const { return type != QLatin1String("obsolete") && type != QLatin1String("vanished"); }
};

// Writes to *error only on failure, so callers pass an empty string and test it afterwards. After
// a parse error the messages read up to that point are still returned, so the list must not be
// relied on before error is checked.
QList<Message> readTs(const QString &path, QString *error)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("name")) {
            // The name stays in force for the messages that follow, until the next context brings
            // its own.
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            Message message;
            message.context = context;
            // This stops at the end tag of the message. Each branch must therefore consume its
            // child element completely, or the loop would take a nested end tag for the end of the
            // message.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("comment")) {
                    message.comment = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    // Attributes belong to the current start element, so both are read before the
                    // text moves the reader on.
                    message.type = xml.attributes().value(QLatin1String("type")).toString();
                    const bool numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
                    if (!numerus) {
                        // An element with no text adds an empty string, which everyTextTranslated
                        // counts as untranslated. A nested element here is a reader error and ends
                        // the parse.
                        message.translations << xml.readElementText();
                    } else {
                        while (xml.readNextStartElement()) {
                            if (xml.name() == QLatin1String("numerusform"))
                                message.translations << xml.readElementText();
                            else
                                xml.skipCurrentElement();
                        }
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages << message;
        }
    }
    // A malformed or truncated document also makes atEnd() true, so the loop ends normally and
    // only this check tells the two cases apart.
    if (xml.hasError())
        *error = QStringLiteral("%1: %2 at line %3").arg(path, xml.errorString()).arg(xml.lineNumber());
    return messages;
}

QString tsPath(const QString &language)
{
    return QStringLiteral(PORTIVO_SOURCE_DIR "/resources/translations/lang_%1.ts").arg(language);
}

// Takes a copy, so the caller's order is kept. Sorting gives set contents a stable order and lets
// lists be compared regardless of position.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Keeps failure messages readable: 43 keys print as 40 lines followed by "... and 3 more".
QString shown(const QStringList &keys)
{
    const int limit = 40;
    QString text = keys.mid(0, limit).join(QLatin1Char('\n'));
    if (keys.size() > limit)
        text += QStringLiteral("\n... and %1 more").arg(keys.size() - limit);
    return text;
}

// Repeats are kept and order is dropped: "%1 из %2" and "%2 z %1" both give %1, %2, while a
// translation using %1 twice differs from a source using it once.
QStringList placeholders(const QString &text)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("%(\\d+|n)")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    return sorted(found);
}

// Whole tags are compared, attributes included, but without regard to case: "<B>ok</B>" gives
// "</b>" and "<b>".
QStringList tags(const QString &text)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("<[^<>]+>")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0).toLower();
    return sorted(found);
}

// Finds the tab by its page, so reordering tabs does not matter. A page that is not in the widget
// gives index -1 and an empty text.
QString tabText(MainWindow *window, QWidget *page)
{
    return form(window)->tabWidget->tabText(form(window)->tabWidget->indexOf(page));
}

// Builds a new box on each call, because a standard button takes its text when it is created. The
// box is never shown, and the mnemonic mark is removed so "&Yes" compares as "Yes".
QString yesButtonText()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&'));
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the first test; a slot ending in _data supplies the rows for
    // the slot of the same name without the suffix.
    void initTestCase();
    void everyTextTranslated_data();
    void everyTextTranslated();
    void everyProgramTextInFiles_data();
    void everyProgramTextInFiles();
    void compiledFilesLoad_data();
    void compiledFilesLoad();
    void windowSwitchesLanguage_data();
    void windowSwitchesLanguage();

private:
    QTemporaryDir m_dir;
    // Message keys, filled by initTestCase and only read afterwards.
    QSet<QString> m_programTexts;
    // Empty only if lupdate succeeded and its output parsed without error.
    QString m_lupdateError;
};

void TestTranslations::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The texts of the program as lupdate finds them now, from the same folders
    // the update script reads.
    const QString probe = m_dir.filePath(QStringLiteral("probe.ts"));
    QProcess lupdate;
    // The "." include path and the folder names below are relative, so they resolve from the
    // source root.
    lupdate.setWorkingDirectory(QStringLiteral(PORTIVO_SOURCE_DIR));
    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-I"), QStringLiteral("."),
                          QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none")};
    // The folders arrive as one space-separated string, so a folder name cannot itself contain a
    // space.
    arguments << QStringLiteral(PORTIVO_TRANSLATED_DIRS).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    arguments << QStringLiteral("-ts") << probe;
    lupdate.start(QStringLiteral(PORTIVO_LUPDATE), arguments);
    // waitForFinished is also false when the program could not start. The exit code means
    // something only after a normal exit, hence the order of the checks.
    if (!lupdate.waitForFinished(60000) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0) {
        // After a timeout the process is still running; it is stopped and waited for before its
        // error output is collected.
        lupdate.kill();
        lupdate.waitForFinished(5000);
        m_lupdateError = QStringLiteral("lupdate failed: ") + lupdate.errorString() + QLatin1Char(' ')
                         + QString::fromLocal8Bit(lupdate.readAllStandardError());
        return;
    }
    QString error;
    for (const Message &message : readTs(probe, &error))
        m_programTexts.insert(message.key());
    if (!error.isEmpty())
        m_lupdateError = error;
}

void TestTranslations::everyTextTranslated_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : languages)
        QTest::newRow(qPrintable(language)) << language;
}

// Collects every problem in the file before asserting, so one run reports them all.
void TestTranslations::everyTextTranslated()
{
    QFETCH(QString, language);
    QString error;
    const QList<Message> messages = readTs(tsPath(language), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.isEmpty());

    QStringList unfinished;
    QStringList broken;
    for (const Message &message : messages) {
        if (!message.live())
            continue;
        // One empty plural form is enough: forms "plik", "pliki" and "" make the message count as
        // untranslated.
        const bool empty = message.translations.isEmpty()
                           || std::any_of(message.translations.cbegin(), message.translations.cend(),
                                          [](const QString &t) { return t.isEmpty(); });
        if (message.type == QLatin1String("unfinished") || empty) {
            unfinished << message.key();
            // Skips the comparison below, which would list a missing translation a second time as
            // broken.
            continue;
        }
        // Each plural form has to match the source by itself. A Russian form that fails both
        // checks is listed twice.
        for (const QString &translation : message.translations) {
            // what the code fills in or the label renders must survive translation
            if (placeholders(translation) != placeholders(message.source) || tags(translation) != tags(message.source))
                broken << message.key() + QLatin1String(" -> ") + translation;
            // the source texts are Russian: the Russian file leaves them as they are
            if (language == QLatin1String("ru") && translation != message.source)
                broken << message.key() + QLatin1String(" -> ") + translation;
        }
    }
    QVERIFY2(unfinished.isEmpty(),
             qPrintable(QStringLiteral("lang_%1.ts: %2 unfinished or empty:\n").arg(language).arg(unfinished.size())
                        + shown(unfinished) + fixHint));
    QVERIFY2(broken.isEmpty(),
             qPrintable(QStringLiteral("lang_%1.ts: placeholders or tags differ from the source:\n").arg(language)
                        + shown(broken)));
}

void TestTranslations::everyProgramTextInFiles_data()
{
    everyTextTranslated_data();
}

void TestTranslations::everyProgramTextInFiles()
{
    QFETCH(QString, language);
    // Without a complete set of program texts, the comparison below would report valid entries as
    // stale.
    QVERIFY2(m_lupdateError.isEmpty(), qPrintable(m_lupdateError));
    QVERIFY(!m_programTexts.isEmpty());

    QString error;
    QSet<QString> inFile;
    for (const Message &message : readTs(tsPath(language), &error)) {
        if (message.live())
            inFile.insert(message.key());
    }
    // Checked before the sets are compared, so a file that could not be read fully is not reported
    // as lacking texts.
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // With program texts {A, B} and file texts {B, C}, A is missing and C is stale. A text whose
    // context or comment changed shows up in both lists, since its key changed.
    const QStringList missing = sorted((m_programTexts - inFile).values());
    const QStringList stale = sorted((inFile - m_programTexts).values());
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("lang_%1.ts lacks %2 texts of the program:\n")
                                               .arg(language).arg(missing.size())
                                           + shown(missing) + fixHint));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("lang_%1.ts holds %2 texts the program no longer has:\n")
                                             .arg(language).arg(stale.size())
                                         + shown(stale) + fixHint));
}

void TestTranslations::compiledFilesLoad_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("qtYes"); // empty: Qt's own English
    QTest::newRow("ru") << "ru" << "Русский" << "Да";
    QTest::newRow("en") << "en" << "English" << "";
    QTest::newRow("pl") << "pl" << "Polski" << "Tak";
    QTest::newRow("uk") << "uk" << "Українська" << "Так";
}

void TestTranslations::compiledFilesLoad()
{
    QFETCH(QString, language);
    QFETCH(QString, displayName);
    QFETCH(QString, qtYes);

    // The translators are queried without being installed, so the application's own language is
    // not touched.
    QTranslator ours;
    QVERIFY2(ours.load(QStringLiteral("lang_") + language, QStringLiteral(PORTIVO_LANGUAGE_DIR)),
             qPrintable(QStringLiteral(PORTIVO_LANGUAGE_DIR "/lang_") + language + QStringLiteral(".qm")));
    // The entry "Русский" is translated as each language's own name, so it shows that the right
    // file was loaded. A missing entry comes back empty and fails.
    QCOMPARE(ours.translate("MainWindow", "Русский"), displayName);

    // Qt's own file sits beside ours under the name the program derives
    const QString qtFile = QStringLiteral(PORTIVO_LANGUAGE_DIR "/qtbase_%1.qm").arg(language);
    // Only the English row may lack a Qt file. If one exists it must still load and have no text
    // for the entry, since an absent translation compares equal to the empty string.
    if (qtYes.isEmpty()) {
        if (!QFile::exists(qtFile))
            return;
    } else {
        QVERIFY2(QFile::exists(qtFile), qPrintable(qtFile));
    }
    QTranslator qt;
    QVERIFY(qt.load(qtFile));
    QCOMPARE(qt.translate("QPlatformTheme", "&Yes").remove(QLatin1Char('&')), qtYes);
}

// There is no Russian row because each row starts in Russian and returns to it. The order of texts
// must match the list built by sample().
void TestTranslations::windowSwitchesLanguage_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QStringList>("texts"); // File menu, Help menu, language menu, remotes tab, About
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QStringList>("dialog"); // the program settings dialog: title, apply button
    QTest::newRow("English") << "English"
                             << QStringList{"File", "Help", "Language", "Remote controls", "About..."} << "Yes"
                             << QStringList{"Settings", "Apply"};
    QTest::newRow("Polski") << "Polski"
                            << QStringList{"Plik", "Pomoc", "Język programu", "Piloty", "O programie..."} << "Tak"
                            << QStringList{"Ustawienia", "Zastosuj"};
    QTest::newRow("Українська") << "Українська"
                                << QStringList{"Файл", "Довідка", "Мова програми", "Пульти", "Про програму..."}
                                << "Так" << QStringList{"Налаштування", "Застосувати"};
}

// Goes from Russian to the row's language, back, and there again, checking the window and Qt's
// buttons on the way, then reads what was stored.
void TestTranslations::windowSwitchesLanguage()
{
    QFETCH(QString, displayName);
    QFETCH(QStringList, texts);
    QFETCH(QString, yes);
    QFETCH(QStringList, dialog);

    // a program folder of its own holding the build's language folder
    QTemporaryDir program;
    QVERIFY(program.isValid());
    QVERIFY(copyBuiltTranslations(program.path()));
    MainWindow::setApplicationFolder(program.path());
    // Runs on an early return from a failed check too. Being declared after the folder and before
    // the rig, it resets the path after the rig is gone and before the folder is deleted.
    const auto restore = qScopeGuard([] { MainWindow::setApplicationFolder(QString()); });

    MainWindowRig rig;
    rig.settings()->setValue("/Settings/language", "Русский");
    MainWindowUnderTest *window = rig.create();
    auto *ui = form(window);

    // Reads the widgets anew on each call, which the retrying comparisons below depend on while
    // they wait up to five seconds.
    const auto sample = [&] {
        return QStringList{ui->menuDB->title(), ui->menuHelp->title(), ui->menuLanguage->title(),
                           tabText(window, ui->tab_control), ui->actionAbout->text()};
    };
    const QStringList russian{"Файл", "Помощь", "Язык программы", "Пульты", "О программе..."};
    QTRY_COMPARE_WITH_TIMEOUT(sample(), russian, 5000);
    // Qt's own buttons read in Russian too
    QCOMPARE(yesButtonText(), QStringLiteral("Да"));

    QStringList names;
    for (QAction *action : ui->menuLanguage->actions())
        names << action->text();
    // Exactly these four entries are expected, in whatever order. Only copies are sorted, so
    // positions in names still match the menu's actions.
    QCOMPARE(sorted(names), sorted({"Русский", "English", "Polski", "Українська"}));

    ui->menuLanguage->actions().at(names.indexOf(displayName))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(sample(), texts, 5000);
    QCOMPARE(yesButtonText(), yes);
    // a dialog opened now speaks the new language
    {
        ScriptedPrompt prompt;
        QString title;
        QStringList buttons;
        // Set up before the action is triggered, because the handler is what fills title and
        // buttons for the comparisons that follow.
        prompt.answerDialog([&](QDialog *d) {
            title = d->windowTitle();
            for (const QPushButton *button : d->findChildren<QPushButton *>())
                buttons << button->text();
            return int(QDialog::Rejected);
        });
        ui->actionAppSettings->trigger();
        QCOMPARE(title, dialog.first());
        QVERIFY2(buttons.contains(dialog.last()), qPrintable(buttons.join(QStringLiteral(" | "))));
    }

    // Going back checks that Russian can be restored in a running window, not only chosen at
    // start.
    ui->menuLanguage->actions().at(names.indexOf(QStringLiteral("Русский")))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(sample(), russian, 5000);
    QCOMPARE(yesButtonText(), QStringLiteral("Да"));

    // the language is stored by its display name
    ui->menuLanguage->actions().at(names.indexOf(displayName))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(sample(), texts, 5000);
    // The setting is read after the window is gone, so the check covers what outlives it.
    rig.destroy();
    QCOMPARE(rig.settings()->value("/Settings/language").toString(), displayName);
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not a header.
PORTIVO_TEST(TestTranslations)
#include "tst_translations.moc"
