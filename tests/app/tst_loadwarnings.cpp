// The warning after a file was opened with part of it left out: what it
// counts from the readers' own lines in each language, and the real message
// box offscreen, which fits the screen with its OK button however long the
// list, and holds every line in its details.

#include "common/boxwatch.h"
#include "common/testregistry.h"
#include "programlanguage.h"

#include "widgets/qmessageboxprompt.h"
#include "configs/fileloadwarning.h"
#include "model/qconfiguration.h"
#include "model/qdbmanipulator.h"
#include "model/qremotecontrol.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {


QString configsText(const char *text)
{
    return QCoreApplication::translate("Configurations", text);
}

QString readerText(const char *text)
{
    return QCoreApplication::translate("QDbManipulator", text);
}

QJsonObject rc(qint64 id, const QJsonValue &group = 0)
{
    return QJsonObject{{"id", id}, {"group", group}, {"system", 2}};
}

// A database file with something of every kind left out or converted: a
// set with 1003 entries of which one repeats another and three are beyond
// the limit, a parameter value beyond the last index; 12 RCs of one set
// with a group that is no number and one whose group is cut to its 16
// bits, a set named by a number, a parameter set with a device type of no
// number and a value of no hexadecimal digits, a unit's id written as the
// text -1.
QByteArray damagedDatabase()
{
    QJsonArray yard;
    for (int i = 0; i < 12; ++i)
        yard << rc(100 + i, "x");
    yard << rc(99) << rc(98, 70000);
    QJsonArray store{rc(1), rc(1)};
    for (int i = 2; i <= 1002; ++i)
        store << rc(i);
    QJsonArray params;
    for (int i = 0; i < 64; ++i)
        params << QJsonValue(QJsonValue::Null);
    QJsonArray wrongValue = params;
    wrongValue[3] = QStringLiteral("zz");
    wrongValue << QJsonValue(QJsonValue::Null) << QStringLiteral("08");
    const QJsonArray groups{
        QJsonObject{{"config_type", "rc_configs"},
                    {"config_list", QJsonArray{QJsonObject{{"name", "Двор"}, {"number", 1}, {"devices", yard}},
                                               QJsonObject{{"name", "Склад"}, {"number", 2}, {"devices", store}},
                                               QJsonObject{{"name", 5}, {"number", 3}, {"devices", QJsonArray()}}}}},
        QJsonObject{{"config_type", "params_configs"},
                    {"config_list",
                     QJsonArray{QJsonObject{{"name", "Въезд"}, {"number", 0}, {"dev_type", "x"}, {"params", params}},
                                QJsonObject{
                                    {"name", "Выезд"}, {"number", 1}, {"dev_type", 4}, {"params", wrongValue}}}}},
        QJsonObject{{"config_type", "exdev_configs"},
                    {"config_list", QJsonArray{QJsonObject{{"name", "Ворота"},
                                                           {"number", 0},
                                                           {"id", "-1"},
                                                           {"rc_link", 255},
                                                           {"version", QJsonArray{0, 0, 0, 0}}}}}},
    };
    return QJsonDocument(QJsonObject{{"program_id", "1"}, {"configs", groups}}).toJson();
}

// The notes of a database file, and the lines the readers give of it.
FileNotes notesOfDatabase(const QString &path, QString *error, QStringList *lines)
{
    QList<QConfiguration *> rcs, params, units;
    QByteArray data;
    const QList<QDbManipulator::DB_TARGET_T> targets{
        {QConfiguration::CONFIG_TYPE_RC, &rcs, nullptr},
        {QConfiguration::CONFIG_TYPE_PARAMS, &params, nullptr},
        {QConfiguration::CONFIG_TYPE_EXEDEV, &units, nullptr},
        {QDbManipulator::DB_TARGET_T::KindRcData, nullptr, &data},
    };
    FileNotes notes;
    if (!QDbManipulator::loadDatabase(path, targets, *error, notes))
        notes = FileNotes();
    for (QList<QConfiguration *> *list : {&rcs, &params, &units}) {
        qDeleteAll(*list);
        list->clear();
    }
    QString again;
    if (!QDbManipulator::loadDatabase(path, targets, again, lines, lines))
        lines->clear();
    qDeleteAll(rcs);
    qDeleteAll(params);
    qDeleteAll(units);
    return notes;
}

// A parameter value left out, of the set named set (numbered number), at
// place, for reason.
FileNote paramNote(const QString &set, int number, int place, const QString &reason)
{
    FileNote note;
    note.kind = FileNote::ParamLeftOut;
    note.setType = QConfiguration::CONFIG_TYPE_PARAMS;
    note.setName = set;
    note.setNumber = number;
    note.place = place;
    note.reason = reason;
    return note;
}

// A set's RCs whose group was converted, the first at place.
FileNote conversionNote(const QString &set, int number, int place, int count, const QString &from, const QString &to)
{
    FileNote note;
    note.kind = FileNote::RcValuesConverted;
    note.setType = QConfiguration::CONFIG_TYPE_RC;
    note.setName = set;
    note.setNumber = number;
    note.name = QStringLiteral("group");
    note.count = count;
    note.place = place;
    note.reason = from;
    note.result = to;
    return note;
}

// Closes a box with Escape where the keyboard is, as a person presses it,
// else whatever way is left.
void pressEscape(QMessageBox *box)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Escape);
    if (box->isVisible())
        box->done(-1);
}

// A note's line in the box: whole, or with the names from the file (and a
// value converted) cut short, to no fewer than 8 characters, and then
// perhaps cut after "…": at the end of a line about a value (never in the
// middle, where it says which RC it is about), in the middle of one of
// counts.
bool shownAs(const FileNote &note, QString shown)
{
    auto flat = [](QString text) {
        for (QChar &c : text)
            if (c.isSpace() || c.category() == QChar::Other_Control)
                c = QLatin1Char('\n');
        return text;
    };
    shown = flat(shown);
    for (const int chars : {1 << 30, 24, 16, 8}) {
        const QString cut = flat(note.line(chars, note.result.isEmpty() ? 1 << 30 : chars));
        if (shown == cut)
            return true;
        if (chars != 8)
            continue;
        if (!note.reason.isEmpty())
            return shown.endsWith(QChar(0x2026)) && shown.size() > 20 && cut.startsWith(shown.chopped(1));
        // The "…" put in for the middle (a name cut short has one of its own).
        for (int at = shown.indexOf(QChar(0x2026)); at >= 0; at = shown.indexOf(QChar(0x2026), at + 1))
            if (at > 10 && shown.size() - at > 3 && cut.startsWith(shown.left(at)) && cut.endsWith(shown.mid(at + 1)))
                return true;
        return false;
    }
    return false;
}

// The label of the box that holds its text.
const QLabel *textLabel(const QMessageBox *box)
{
    for (const QLabel *label : box->findChildren<QLabel *>())
        if (label->text() == box->text())
            return label;
    return nullptr;
}

const QSize smallScreen(1280, 720);
// What a window frame and a task bar take from that screen.
const QSize frameRoom(16, 80);

// The box and its OK button whole on the screen the box is on, and on a
// 1280x720 one.
void verifyFits(const QMessageBox *box)
{
    const QSize room = smallScreen - frameRoom;
    QVERIFY2(box->width() <= room.width() && box->height() <= room.height(),
             qPrintable(QStringLiteral("%1x%2").arg(box->width()).arg(box->height())));
    verifyOnScreenWithOk(box);
}

} // namespace

class TestLoadWarnings : public QObject
{
    Q_OBJECT

private slots:
    void countsWhatTheReadersLeftOut_data();
    void countsWhatTheReadersLeftOut();
    void namesAreShownAsWritten_data();
    void namesAreShownAsWritten();
    void longListFitsTheScreen_data();
    void longListFitsTheScreen();
    void everyLineIsOneBoundedLine();
    void theRcNamedStaysWhole_data();
    void theRcNamedStaysWhole();
    void shortListIsShownWhole();
};

void TestLoadWarnings::countsWhatTheReadersLeftOut_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"ru", "en", "pl", "uk"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// The counts come from the lines the readers write, in the language shown.
void TestLoadWarnings::countsWhatTheReadersLeftOut()
{
    QFETCH(QString, language);
    ProgramLanguage use(language);
    QVERIFY(use.ok());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const QString database = dir.filePath(QStringLiteral("база.kvd"));
    QFile file(database);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(damagedDatabase());
    file.close();
    QString error;
    QStringList lines;
    FileNotes notes = notesOfDatabase(database, &error, &lines);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList dropped = fileNoteLines(notes.dropped);
    QCOMPARE(lines, dropped + fileNoteLines(notes.notices));
    const QString store = readerText("Конфигурация пультов '%1' (%2)").arg(QStringLiteral("Склад")).arg(2);
    QCOMPARE(dropped, (QStringList{
                          store + readerText(": пропущено пультов сверх %1: %2").arg(1000).arg(3),
                          store + readerText(": пропущено повторяющихся пультов (тот же адрес и тип): %1").arg(1),
                          readerText("Конфигурация параметров '%1' (%2)").arg(QStringLiteral("Выезд")).arg(1)
                              + readerText(", параметр %1 не загружен: %2").arg(QStringLiteral("65"), QStringLiteral("\"08\"")),
                      }));
    const QStringList converted = fileNoteLines(notes.converted);
    const QString conversion = readerText("Конфигурация пультов '%1' (%2)").arg(QStringLiteral("Двор")).arg(1)
                               + readerText(", пульт %1: %2 %3 → %4 (всего преобразовано: %5)")
                                     .arg(QStringLiteral("1"), QStringLiteral("group"), QStringLiteral("\"x\""),
                                          QStringLiteral("0"), QStringLiteral("13"));
    QCOMPARE(converted.size(), 5);
    QCOMPARE(converted.at(1), conversion);
    // One of a kind the box has no count of its own for.
    FileNote other;
    other.kind = FileNote::RcDataTooLarge;
    other.count = QDbManipulator::MaxRcDataSize + 1;
    other.limit = QDbManipulator::MaxRcDataSize;
    notes.dropped << other;
    dropped << other.line();

    QUserPrompt::Question question = file_load_warning(QStringLiteral("Загрузка"), notes);
    lines = question.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.at(0), configsText("Часть данных из файла не загружена:"));
    const QStringList parts{configsText("пультов: %1").arg(3 + 1), configsText("значений параметров: %1").arg(1),
                            configsText("других записей: %1").arg(1)};
    const QString counts = configsText("Не загружено %1.").arg(parts.join(QStringLiteral(", ")));
    QCOMPARE(lines.at(1), counts);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(shownAs(notes.dropped.at(i), lines.at(2 + i)), qPrintable(lines.at(2 + i)));
    QCOMPARE(lines.at(5), configsText("…и ещё записей: %1.").arg(dropped.size() - 3));
    // What was converted, under a heading of its own: the first two, and how
    // many more.
    const QString convertedHeading =
        configsText("Загружено с преобразованием значений (записей: %1):").arg(converted.size());
    QCOMPARE(lines.mid(6, 2), (QStringList{QString(), convertedHeading}));
    for (int i = 0; i < 2; ++i)
        QVERIFY2(shownAs(notes.converted.at(i), lines.at(8 + i)), qPrintable(lines.at(8 + i)));
    QCOMPARE(lines.at(10), configsText("…и ещё записей: %1.").arg(converted.size() - 2));
    QCOMPARE(lines.size(), 11);
    const QStringList details = QStringList{lines.at(0)} + dropped + QStringList{QString(), convertedHeading} + converted;
    QCOMPARE(question.details.split(QLatin1Char('\n')), details);

    // A remote-control file names its RCs without a set: what is converted
    // is told, nothing left out.
    const QString script = dir.filePath(QStringLiteral("пульты.kvs"));
    QFile rcFile(script);
    QVERIFY(rcFile.open(QIODevice::WriteOnly));
    rcFile.write(R"({"program_id": "2", "configs": [{"config_type": "rc_configs", "config_list": [{"devices": [
        {"id": 1, "system": 2}, {"id": 2, "system": 2, "group": "x"}, {"id": 3, "system": 2, "group": null}]}]}]})");
    rcFile.close();
    QList<QRemoteControl> rcs;
    QByteArray data;
    FileNotes fromScript;
    QVERIFY2(QDbManipulator::loadScript(script, rcs, data, error, fromScript), qPrintable(error));
    QCOMPARE(rcs.size(), 3);
    QVERIFY(fromScript.dropped.isEmpty());
    QCOMPARE(fileNoteLines(fromScript.converted),
             QStringList{readerText("Пульт %1: %2 %3 → %4 (всего преобразовано: %5)")
                             .arg(QStringLiteral("2"), QStringLiteral("group"), QStringLiteral("\"x\""),
                                  QStringLiteral("0"), QStringLiteral("2"))});
    question = file_load_warning(QStringLiteral("Загрузка"), fromScript);
    lines = question.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.at(0), configsText("Загружено с преобразованием значений (записей: %1):").arg(1));
}

void TestLoadWarnings::namesAreShownAsWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a placeholder") << QStringLiteral("a%1b");
    QTest::newRow("the second placeholder") << QStringLiteral("o%2x");
    QTest::newRow("all of them") << QStringLiteral("%1%2%3%4%99");
    // Names that read like the lines themselves count for nothing.
    QTest::newRow("like a label") << QStringLiteral("x' (7), параметр 1 не загружен: y");
    QTest::newRow("like a count") << QStringLiteral("Не загружено ещё пультов с неверными значениями: 500");
    QTest::newRow("like repeated RCs") << QStringLiteral("' (1): пропущено повторяющихся пультов (тот же адрес и тип): 9");
}

// Names and group types from a file, whatever they hold, are shown as the
// file writes them, and the counts come from what was left out, not from
// how its lines read.
void TestLoadWarnings::namesAreShownAsWritten()
{
    QFETCH(QString, name);
    ProgramLanguage use(QStringLiteral("ru"));
    QVERIFY(use.ok());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QJsonArray params;
    for (int i = 0; i < 64; ++i)
        params << QJsonValue(QJsonValue::Null);
    params << QStringLiteral("zz");
    const QJsonArray groups{
        QJsonObject{{"config_type", "rc_configs"},
                    {"config_list", QJsonArray{QJsonObject{{"name", name},
                                                           {"number", 3},
                                                           {"devices", QJsonArray{rc(1, "x"), rc(2), rc(3, "y"), rc(4, 70000), rc(2)}}}}}},
        QJsonObject{{"config_type", "params_configs"},
                    {"config_list",
                     QJsonArray{QJsonObject{{"name", name}, {"number", 1}, {"dev_type", 4}, {"params", params}}}}},
        QJsonObject{{"config_type", name}, {"config_list", QJsonArray{QJsonObject{}, QJsonObject{}}}},
    };
    const QString path = dir.filePath(QStringLiteral("имена.kvd"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"program_id", 1}, {"configs", groups}}).toJson());
    file.close();

    QString error;
    QStringList lines;
    const FileNotes notes = notesOfDatabase(path, &error, &lines);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString rcLabel = QStringLiteral("Конфигурация пультов '") + name + QStringLiteral("' (3)");
    const QString paramsLabel = QStringLiteral("Конфигурация параметров '") + name + QStringLiteral("' (1)");
    const QStringList dropped{
        QStringLiteral("Группа конфигураций неизвестного типа '") + name + QStringLiteral("' не загружена, конфигураций в ней: 2"),
        rcLabel + QStringLiteral(": пропущено повторяющихся пультов (тот же адрес и тип): 1"),
        paramsLabel + QStringLiteral(", параметр 64 не загружен: \"zz\""),
    };
    QCOMPARE(fileNoteLines(notes.dropped), dropped);
    QCOMPARE(fileNoteLines(notes.converted),
             QStringList{rcLabel + QStringLiteral(", пульт 1: group \"x\" → 0 (всего преобразовано: 3)")});
    if (name.size() > 15)
        QVERIFY(fileNoteLines(notes.notices)
                    .contains(QStringLiteral("Конфигурация пультов 3: имя '") + name + QStringLiteral("' длиннее 15 символов")));
    QCOMPARE(lines, fileNoteLines(notes.dropped) + fileNoteLines(notes.notices));

    const QUserPrompt::Question question = file_load_warning(QStringLiteral("Загрузка"), notes);
    const QStringList text = question.text.split(QLatin1Char('\n'));
    QCOMPARE(text.at(1), QStringLiteral("Не загружено пультов: 1, значений параметров: 1, других записей: 1."));
    for (int i = 0; i < 3; ++i)
        QVERIFY2(shownAs(notes.dropped.at(i), text.at(2 + i)), qPrintable(text.at(2 + i)));
}

void TestLoadWarnings::longListFitsTheScreen_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"ru", "en", "pl", "uk"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// 255 sets with 12 RCs each left out, some names far longer than a set's,
// and notices besides: the box fits, OK is on it, the details hold every
// line, opened too.
void TestLoadWarnings::longListFitsTheScreen()
{
    QFETCH(QString, language);
    ProgramLanguage use(language);
    QVERIFY(use.ok());

    FileNotes notes;
    for (int set = 0; set < 255; ++set) {
        const QString name = set % 50 == 0 ? QString(300, QChar(0x0416)) : QStringLiteral("Набор %1").arg(set);
        for (int i = 0; i < 12; ++i)
            notes.dropped << paramNote(name, set, i + 1, QStringLiteral("group = -5"));
    }
    const QStringList dropped = fileNoteLines(notes.dropped);
    QCOMPARE(dropped.size(), 3060);
    QCOMPARE(dropped.at(13), readerText("Конфигурация параметров '%1' (%2)").arg(QStringLiteral("Набор 1")).arg(1)
                                 + readerText(", параметр %1 не загружен: %2").arg(2).arg(QStringLiteral("group = -5")));
    for (int i = 0; i < 40; ++i) {
        FileNote note;
        note.kind = FileNote::NameTooLong;
        note.setType = QConfiguration::CONFIG_TYPE_RC;
        note.setNumber = i;
        note.name = QStringLiteral("Очень длинное имя набора %1").arg(i);
        note.limit = 15;
        notes.notices << note;
    }
    const QStringList notices = fileNoteLines(notes.notices);
    for (int set = 0; set < 255; set += 5)
        notes.converted << conversionNote(set % 50 == 0 ? QString(300, QChar(0x0416)) : QStringLiteral("Набор %1").arg(set),
                                          set, 17, 900, QStringLiteral("-5"), QStringLiteral("65531"));
    const QStringList converted = fileNoteLines(notes.converted);

    const QUserPrompt::Question question = file_load_warning(QStringLiteral("Загрузка файла базы данных"), notes);
    QVERIFY(question.text.contains(configsText("значений параметров: %1").arg(3060)));
    // Three sections of a few lines each.
    QVERIFY(question.text.split(QLatin1Char('\n')).size() <= 16);

    bool opened = false;
    const auto watch = whenBoxOpens(&opened, [&](QMessageBox *box) {
        QVERIFY(QTest::qWaitForWindowExposed(box));
        verifyFits(box);
        // One line on the box for each line of its text: none wraps.
        const QLabel *label = textLabel(box);
        QVERIFY(label);
        verifyUnwrapped(label, question.text);
        QCOMPARE(box->detailedText(), question.details);
        auto *details = box->findChild<QTextEdit *>();
        QVERIFY(details);
        QStringList expected{configsText("Часть данных из файла не загружена:")};
        expected << dropped << QString()
                 << configsText("Загружено с преобразованием значений (записей: %1):").arg(converted.size())
                 << converted << QString()
                 << configsText("Загружено, но USB-stick не сохранит в таком виде (записей: %1):").arg(notices.size())
                 << notices;
        QCOMPARE(details->toPlainText().split(QLatin1Char('\n')), expected);

        // Opened, the details scroll inside the box, which still fits, even
        // when it was moved down to the screen's edge first.
        const QRect screen = box->screen()->availableGeometry();
        box->move(box->x(), screen.bottom() + 1 - box->frameGeometry().height());
        QTRY_COMPARE_WITH_TIMEOUT(box->frameGeometry().bottom(), screen.bottom(), 2000);
        QPushButton *more = detailsButton(box);
        QVERIFY(more);
        more->click();
        QTRY_VERIFY_WITH_TIMEOUT(details->isVisible(), 2000);
        verifyFits(box);
        QVERIFY(details->verticalScrollBar()->maximum() > 0);
        // From the keyboard too: Tab reaches the list, its keys scroll it,
        // and Escape still closes the box.
        for (int i = 0; i < 4 && QApplication::focusWidget() != details; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), details);
        QTest::keyClick(details, Qt::Key_PageDown);
        QVERIFY(details->verticalScrollBar()->value() > 0);
        QTest::keyClick(details, Qt::Key_End);
        QCOMPARE(details->verticalScrollBar()->value(), details->verticalScrollBar()->maximum());
    }, pressEscape);
    QMessageBoxPrompt prompt;
    // Escape answers as OK, the details button beside it.
    QCOMPARE(prompt.ask(nullptr, question), QMessageBox::Ok);
    QVERIFY(opened);
}

// A name from a file can be of any length and hold line breaks: in the box
// it is one short line, in the details one of at most 1000 characters; both
// keep the start and the end of the line, and never cut a character in two.
void TestLoadWarnings::everyLineIsOneBoundedLine()
{
    const QString name = QStringLiteral("двор\nи сад\r") + QString(1 << 20, QLatin1Char('x'));
    const FileNote line = paramNote(name, 4, 1, QStringLiteral("group = -5"));
    // Characters outside the basic plane where the details cut a line: at
    // the end of its start, and at the beginning of its end.
    const QString smile = QString::fromUcs4(U"\U0001F600");
    // The lines' words before the reason: "Конфигурация параметров 'p' (0), параметр 1 не загружен: ".
    const int words = paramNote(QStringLiteral("p"), 0, 1, QString()).line().size();
    const FileNote headNote = paramNote(QStringLiteral("p"), 0, 1,
                                        QString(498 - words, QLatin1Char('a')) + smile + QString(501, QLatin1Char('b')));
    const FileNote tailNote = paramNote(QStringLiteral("p"), 0, 2,
                                        QString(500 - words, QLatin1Char('a')) + smile + QString(499, QLatin1Char('b')));
    const QString head = headNote.line();
    const QString tail = tailNote.line();
    QVERIFY(head.startsWith(QStringLiteral("Конфигурация параметров 'p' (0), параметр 1 не загружен: aaa")));
    QCOMPARE(head.size(), 1001);
    QCOMPARE(tail.size(), 1001);
    FileNotes notes;
    notes.dropped = {line, headNote, tailNote};
    const QUserPrompt::Question question = file_load_warning(QStringLiteral("Загрузка"), notes);
    const QStringList lines = question.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.at(1), configsText("Не загружено %1.").arg(configsText("значений параметров: %1").arg(3)));
    for (const QString &shown : lines.mid(2, 3)) {
        QVERIFY2(shown.size() <= 100 && shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY(shown.isValidUtf16()); // no half of a surrogate pair
    }
    // The name cut, so that the value is named whole.
    QVERIFY2(lines.at(2).startsWith(QStringLiteral("Конфигурация параметров 'двор и")), qPrintable(lines.at(2)));
    QVERIFY2(lines.at(2).contains(QStringLiteral("…' (4), параметр 1 не загружен:")), qPrintable(lines.at(2)));
    const QStringList details = question.details.split(QLatin1Char('\n'));
    QCOMPARE(details.size(), 4);
    QCOMPARE(details.at(1).size(), 1000);
    QVERIFY(details.at(1).startsWith(QStringLiteral("Конфигурация параметров 'двор и сад xxx")));
    QVERIFY(details.at(1).endsWith(QStringLiteral("xxx' (4), параметр 1 не загружен: group = -5")));
    QCOMPARE(details.at(2), head.left(498) + QChar(0x2026) + head.mid(500));
    QCOMPARE(details.at(3), tail.left(499) + QChar(0x2026) + tail.mid(502));
}

void TestLoadWarnings::theRcNamedStaysWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("reason");
    const QString longReason = QStringLiteral("group = \"абвгдеёжзийклмнопрстуфхцчшщ\", id = 5.6, ownerName = 42, "
                                              "system = 258, workMode = [1,2,3]");
    for (const char *language : {"ru", "en", "pl", "uk"}) {
        QTest::addRow("%s, a long reason", language)
            << QString::fromLatin1(language) << QStringLiteral("Двор") << longReason;
        QTest::addRow("%s, a long name", language)
            << QString::fromLatin1(language) << QString(300, QChar(0x0416)) << QStringLiteral("group = \"x\"");
        QTest::addRow("%s, both", language)
            << QString::fromLatin1(language) << QString(80, QLatin1Char('W')) << longReason;
    }
}

// The box's own lines keep whole which set and which RC a line is about:
// the set's name is cut, then the reason's end; the details keep the line.
void TestLoadWarnings::theRcNamedStaysWhole()
{
    QFETCH(QString, language);
    QFETCH(QString, set);
    QFETCH(QString, reason);
    ProgramLanguage use(language);
    QVERIFY(use.ok());
    FileNotes notes;
    notes.dropped << paramNote(QStringLiteral("Ворота"), 2, 1, QStringLiteral("group = \"x\"")) << paramNote(set, 5, 3, reason);
    notes.converted << conversionNote(set, 5, 3, 12, QStringLiteral("70000"), QStringLiteral("4464"));
    const QUserPrompt::Question question = file_load_warning(QStringLiteral("Загрузка"), notes);
    const QStringList lines = question.text.split(QLatin1Char('\n'));
    const QString second = lines.at(3);
    // The RC as the line names it: up to its number.
    const QString rcNamed = readerText(", параметр %1 не загружен: %2");
    QVERIFY2(second.contains(QStringLiteral("' (5)") + rcNamed.left(rcNamed.indexOf(QStringLiteral("%1"))) + QLatin1Char('3')),
             qPrintable(second));
    QVERIFY2(second.startsWith(readerText("Конфигурация параметров '%1' (%2)").section(QLatin1Char('\''), 0, 0)),
             qPrintable(second));
    QVERIFY(shownAs(notes.dropped.at(1), second));
    // The line of what was converted names the RC first, then the member
    // and its value.
    const QString conversion = lines.at(6);
    const QString converts = readerText(", пульт %1: %2 %3 → %4 (всего преобразовано: %5)");
    QVERIFY2(conversion.contains(QStringLiteral("' (5)") + converts.left(converts.indexOf(QStringLiteral("%1")))
                                 + QLatin1Char('3')),
             qPrintable(conversion));
    QVERIFY(shownAs(notes.converted.at(0), conversion));
    // In the words of the source, with a short name, all of it up to the count.
    if (language == QLatin1String("ru") && set.size() < 10)
        QVERIFY2(conversion.contains(QStringLiteral("group 70000 → 4464")), qPrintable(conversion));
    // Each one line of the box.
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= 640 && line.size() <= 100, qPrintable(line));
    QVERIFY(question.details.split(QLatin1Char('\n')).contains(notes.dropped.at(1).line()));
}

void TestLoadWarnings::shortListIsShownWhole()
{
    FileNotes notes;
    notes.dropped << paramNote(QStringLiteral("П"), 1, 70, QStringLiteral("\"08\""));
    FileNote beyond;
    beyond.kind = FileNote::RcsBeyondLimit;
    beyond.setType = QConfiguration::CONFIG_TYPE_RC;
    beyond.setName = QStringLiteral("Двор");
    beyond.setNumber = 3;
    beyond.count = 5;
    beyond.limit = 1000;
    notes.dropped << beyond;
    const QUserPrompt::Question question = file_load_warning(QStringLiteral("Загрузка файла с пультами"), notes);
    QCOMPARE(question.title, QStringLiteral("Загрузка файла с пультами"));
    QCOMPARE(question.icon, QMessageBox::Warning);
    QCOMPARE(question.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(question.text, QStringLiteral("Часть данных из файла не загружена:\n"
                                           "Не загружено пультов: 5, значений параметров: 1.\n"
                                           "Конфигурация параметров 'П' (1), параметр 70 не загружен: \"08\"\n"
                                           "Конфигурация пультов 'Двор' (3): пропущено пультов сверх 1000: 5"));
    // Nothing more to see: no details button.
    QVERIFY(question.details.isEmpty());
    QVERIFY(file_load_warning(QStringLiteral("Загрузка"), FileNotes()).text.isEmpty());

    bool opened = false;
    const auto watch = whenBoxOpens(&opened, [](QMessageBox *box) {
        QCOMPARE(box->buttons().size(), 1);
        QVERIFY(box->findChild<QTextEdit *>() == nullptr || !box->findChild<QTextEdit *>()->isVisible());
    }, pressEscape);
    QMessageBoxPrompt prompt;
    QCOMPARE(prompt.ask(nullptr, question), QMessageBox::Ok);
    QVERIFY(opened);
}

PORTIVO_TEST(TestLoadWarnings)
#include "tst_loadwarnings.moc"
