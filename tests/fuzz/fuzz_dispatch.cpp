// Every dispatcher branch: a main window under the offscreen platform, the
// transaction the input names set as current, and a crafted answer to a
// crafted request judged by the dispatcher. Every question is answered No
// (or Cancel, or OK where that is the only button) and every dialog and
// input is cancelled, so no branch waits for a user.
//
// Input: transaction index, request command and argument (little-endian),
// flags (bit 0 short request, bit 1 short answer, bit 2 leave the check
// value as given, bit 3 no answer expected, bit 4 no request held: a frame
// the stick sent of its own), then the answer's words and
// payload: command, argument, payload for a data answer; address and six
// bytes for a short one.

#include "app/mainwindow.h"
#include "widgets/quserprompt.h"
#include "fuzzsupport.h"
#include "common/sticksessiontesthooks.h"
#include "link/qrs232message.h"
#include "remotes/qdatabase_manager.h"
#include "common/remotecontrolstesthooks.h"

#include <QDialog>
#include <QMetaEnum>
#include <QSettings>
#include <QTimer>

// Outside any namespace, as the resource macro needs.
static void initImages()
{
    Q_INIT_RESOURCE(images);
}

namespace {

class RefusingPrompt : public QUserPrompt
{
public:
    QMessageBox::StandardButton ask(QWidget *, const Question &question) override
    {
        for (QMessageBox::StandardButton b : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Abort,
                                              QMessageBox::Ignore, QMessageBox::Close, QMessageBox::Ok}) {
            if (question.buttons & b)
                return b;
        }
        return QMessageBox::NoButton;
    }
    bool askText(QWidget *, const TextQuestion &, QString *) override { return false; }
    QString askFile(QWidget *, const FileQuestion &) override { return QString(); }
    int runDialog(QDialog *) override { return QDialog::Rejected; }
};

struct Window
{
    RefusingPrompt prompt;
    std::unique_ptr<MainWindow> window;
    QList<int> transactions;
    Window()
    {
        initImages();
        QUserPrompt::install(&prompt);
        MainWindow::setAutoconnectEnabled(false);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FuzzSupport::scratchDir().path());
        static char name[] = "portivo";
        static char *argv[] = {name, nullptr};
        window = std::make_unique<MainWindow>(nullptr, 1, argv, nullptr);
        RemoteControlsTestHooks::database(window->remotes())
            ->setDatabaseFile(FuzzSupport::scratchDir().filePath(QStringLiteral("kivo_cfg.db")));
        const QMetaEnum e = QMetaEnum::fromType<QModem::MODEM_TRANSACTION_T>();
        for (int i = 0; i < e.keyCount(); ++i)
            transactions.append(e.value(i));
    }
};

quint16 word(const uint8_t *p)
{
    return quint16(p[0] | (p[1] << 8));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::startApplication<QApplication>();
    static Window *w = new Window;
    if (size < 6 || size > 300)
        return 0;
    MainWindow &window = *w->window;
    const auto transaction = QModem::MODEM_TRANSACTION_T(w->transactions.at(data[0] % w->transactions.size()));
    const quint16 requestCommand = word(data + 1);
    const quint16 requestArgument = word(data + 3);
    const uint8_t flags = data[5];
    const uint8_t *rest = data + 6;
    const size_t restSize = size - 6;

    QRS232Message request;
    if (flags & 1)
        request.buildShortFrame(requestArgument, quint8(requestCommand), quint8(requestCommand >> 8), 0, 0, 0, 0);
    else
        request.buildDataFrame(requestCommand, requestArgument, nullptr, 0);
    request.setExpectedAnswer(1);

    QRS232Message answer;
    if (flags & 2) {
        uint8_t b[8] = {};
        memcpy(b, rest, qMin<size_t>(restSize, sizeof b));
        answer.buildShortFrame(word(b), b[2], b[3], b[4], b[5], b[6], b[7]);
    } else {
        uint8_t b[4] = {};
        memcpy(b, rest, qMin<size_t>(restSize, sizeof b));
        const size_t payload = restSize > 4 ? restSize - 4 : 0;
        answer.buildDataFrame(word(b), word(b + 2), reinterpret_cast<const char *>(rest + 4), int(payload));
    }
    QByteArray frame = answer.frame;
    if ((flags & 4) && !frame.isEmpty())
        frame[frame.size() - 1] = char(frame.at(frame.size() - 1) ^ 0x5A);

    StickSessionTestHooks::modem(window.stick()).setCurrentTransaction(transaction);
    StickSessionTestHooks::LinkEvent event;
    event.frame = frame;
    event.requestFrame = request.frame;
    event.requestExpectedAnswer = request.expectedAnswer;
    event.requestAnswerExpected = !(flags & 8);
    if (flags & 16)
        event.requestFrame.clear();
    StickSessionTestHooks::dispatchFrame(window.stick(), event);
    // Whatever the branch queued runs now; a follow-up finds no port open.
    QCoreApplication::processEvents();
    StickSessionTestHooks::modem(window.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    return 0;
}
