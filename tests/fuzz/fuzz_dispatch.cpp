// Every dispatcher branch: a main window under the offscreen platform, the
// transaction the input names set as current, the window put in the state
// the input chooses, and a crafted answer to a crafted request judged by the
// dispatcher. Every question is answered No (or Cancel, or OK where that is
// the only button) and every dialog and input is cancelled, so no branch
// waits for a user; a wait dialog still open after a moment is ended.
//
// Input: transaction index, request command and argument (little-endian),
// flags (bit 0 short request, bit 1 short answer, bit 2 leave the check
// value as given, bit 3 no answer expected, bit 4 no request held: a frame
// the stick sent of its own; bits 5-6 the stick's access level), the
// scenario (see Scenario), the request's payload length (bits 0-4) and the
// kind of long operation under way (bits 5-7, with the scenario's bit), the
// request's payload, then the answer's words and payload: command,
// argument, payload for a data answer; address and six bytes for a short
// one.

#include "app/mainwindow.h"
#include "common/remotecontrolstesthooks.h"
#include "common/configurationstesthooks.h"
#include "common/parameterviewtesthooks.h"
#include "common/sticksessiontesthooks.h"
#include "common/updatestesthooks.h"
#include "configs/configurations.h"
#include "configs/parameterview.h"
#include "configs/qconfigregistry.h"
#include "fuzzsupport.h"
#include "link/qrs232message.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qdatabase_manager.h"
#include "remotes/remotecontrols.h"
#include "update/qflashupdater.h"
#include "update/updates.h"
#include "update/firmwareimage.h"
#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"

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

// What the window holds and does when the answer comes: most judges only
// go past their first check with it.
enum Scenario : uint8_t {
    // Control units 1 and 2 (1 current, its journals not yet read), RC sets
    // 1 and 2 (1 current, with remote controls of both systems), a
    // parameter set (current) of a known device type.
    WithContent = 1 << 0,
    // A request of each client under way: parameter values asked for,
    // remote controls being written or deleted, additional RC data being
    // written, a firmware image being sent.
    RequestsUnderWay = 1 << 1,
    // A long operation runs (its kind from the length byte), at one of its
    // first codes (from the step bits).
    LongOperation = 1 << 2,
    StandAlone = 1 << 3,
    StickConnected = 1 << 4,
    // Bits 5-6: the step counter (journal index, unit, position): 0, 1, 2
    // or none.
    StepShift = 5,
    // An identification listens for what the stick hears.
    Identifying = 1 << 7,
};

constexpr quint8 unitNumber = 1;
constexpr quint8 otherUnit = 2;
constexpr int deviceType = 4;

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

QRemoteControl remote(uint id, ushort group, const QString &owner, int system)
{
    return QRemoteControl(id, group, owner, true, 0, system);
}

struct Window
{
    RefusingPrompt prompt;
    std::unique_ptr<MainWindow> window;
    QList<int> transactions;
    QString imagePath;
    QTimer waitWatch;
    QMetaObject::Connection identifying;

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
        ParameterViewTestHooks::deviceTypes(window->configs().parameter_view()) = {deviceType};
        const QMetaEnum e = QMetaEnum::fromType<QModem::MODEM_TRANSACTION_T>();
        for (int i = 0; i < e.keyCount(); ++i)
            transactions.append(e.value(i));

        // An image of three blocks, as a flashing sends it.
        firmware::Image image;
        image.records = {{0x08000000, firmware::pattern(300), -1}};
        imagePath = FuzzSupport::scratchDir().filePath(QStringLiteral("image.bin"));
        if (!firmware::writeFile(imagePath, firmware::imageBytes(image)))
            std::abort();

        // A branch that waits for an answer in a dialog of its own gets none
        // here: the wait ends as a failed one would.
        waitWatch.setInterval(50);
        QObject::connect(&waitWatch, &QTimer::timeout, [this] {
            for (QWaitDialog *dialog : window->findChildren<QWaitDialog *>())
                dialog->systemReject();
        });
        waitWatch.start();
    }

    void fillRegistry()
    {
        QConfigRegistry &registry = ConfigurationsTestHooks::registry(window->configs());
        for (const quint8 n : {unitNumber, otherUnit}) {
            auto unit = std::make_unique<QExeDeviceConfiguration>(n, QStringLiteral("unit"));
            unit->rcLink = n;
            for (uint j = 0; j < uint(QExeDeviceConfiguration::JournalCount); ++j)
                unit->setJournalSize(j, int(40 * j));
            registry.addConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, std::move(unit));
            auto set = std::make_unique<QRemoteControlsConfiguration>(n, QStringLiteral("set"));
            set->addRemoteControl(remote(0x01020304u, 1, QStringLiteral("owner"), QRemoteControl::RC_SYSTEM_TESSEL));
            set->addRemoteControl(remote(0x00A0B0C0u, 2, QStringLiteral("other"), QRemoteControl::RC_SYSTEM_LUMEN_2));
            registry.addConfiguration(QConfiguration::CONFIG_TYPE_RC, std::move(set));
        }
        registry.addConfiguration(QConfiguration::CONFIG_TYPE_PARAMS,
                                   std::make_unique<QDeviceParamsConfiguration>(unitNumber, QStringLiteral("params"),
                                                                                deviceType));
        for (const auto type : {QConfiguration::CONFIG_TYPE_EXEDEV, QConfiguration::CONFIG_TYPE_RC,
                                QConfiguration::CONFIG_TYPE_PARAMS})
            registry.setCurrentConfiguration(type, unitNumber);
        registry.rebuild();
    }

    // Whatever the input put in the registry or an answer read into it.
    void emptyRegistry()
    {
        QConfigRegistry &registry = ConfigurationsTestHooks::registry(window->configs());
        bool changed = false;
        for (int type = 0; type < QConfiguration::TypeCount; ++type) {
            const auto t = QConfiguration::CONFIG_TYPE_T(type);
            if (!registry.configurationsOfType(t).isEmpty()) {
                registry.clearConfigurations(t);
                changed = true;
            }
        }
        // The tree shows only what the registry holds now.
        if (changed)
            registry.rebuild();
    }

    void setUp(uint8_t scenario, uint8_t flags, uint8_t operationKind)
    {
        StickSession &stick = window->stick();
        QModem &modem = StickSessionTestHooks::modem(stick);
        if (scenario & WithContent)
            fillRegistry();
        modem.setConnected(scenario & StickConnected);
        modem.setStandAloneMode(scenario & StandAlone);
        modem.setProtectionMode(QModem::MODEM_PROTECTION_T(((flags >> 5) & 3) % 3));
        modem.setOperationList((scenario & LongOperation) ? MODEM_OPERATION_LIST_T(1 + operationKind % 7)
                                                          : MODEM_OPERATION_LIST_T(0));
        // The code under way is the list's first, or as many after it as
        // the step bits say: a step completed now runs it again, then the
        // codes after it.
        if (scenario & LongOperation) {
            for (int i = 0; i <= ((scenario >> StepShift) & 3); ++i)
                modem.nextOperation();
        }
        static const int steps[] = {0, 1, 2, QConfiguration::NoNumber};
        stick.set_current_step(steps[(scenario >> StepShift) & 3]);

        QFlashUpdater &flash = UpdatesTestHooks::flashUpdater(window->updates());
        if (scenario & RequestsUnderWay) {
            ParameterViewTestHooks::pendingBlocks(window->configs().parameter_view()) = {
                QByteArray("\x01\x00", 2), QByteArray("\x02\x00\x05", 3), QByteArray("\x03\x00", 2)};
            RemoteControlsTestHooks::pendingRcs(window->remotes()) = {
                remote(0x01020304u, 1, QStringLiteral("owner"), QRemoteControl::RC_SYSTEM_TESSEL),
                remote(0x00000777u, 3, QStringLiteral("new"), QRemoteControl::RC_SYSTEM_LUMEN_2)};
            RemoteControlsTestHooks::rcSecretsData(window->remotes()) = QByteArray(40, '\x5A');
            if (flash.messageCount() == 0)
                flash.loadImage(imagePath, QFlashUpdater::FLASH_DEVICE_MODEM, 0);
            bool ok = false;
            flash.firstMessage(&ok);
        } else {
            flash.skipToEnd();
        }
        if (scenario & Identifying)
            identifying = RemoteControlsTestHooks::listenForFoundRc(window->remotes());
    }

    // What one input set up or left behind is gone before the next.
    void tearDown()
    {
        StickSession &stick = window->stick();
        QModem &modem = StickSessionTestHooks::modem(stick);
        QObject::disconnect(identifying);
        stick.stop_command();
        modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        modem.setOperationList(MODEM_OPERATION_LIST_T(0));
        modem.setConnected(false);
        modem.setStandAloneMode(false);
        modem.setFoundRcId(-1);
        stick.set_current_step(0);
        ParameterViewTestHooks::pendingBlocks(window->configs().parameter_view()).clear();
        RemoteControlsTestHooks::pendingRcs(window->remotes()).clear();
        RemoteControlsTestHooks::rcSecretsData(window->remotes()).clear();
        emptyRegistry();
        // With no event loop running, what was handed to deleteLater (the
        // tree's old rows among it) would stay until the end of the run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    if (size < 8 || size > 300)
        return 0;
    MainWindow &window = *w->window;
    const auto transaction = QModem::MODEM_TRANSACTION_T(w->transactions.at(data[0] % w->transactions.size()));
    const quint16 requestCommand = word(data + 1);
    const quint16 requestArgument = word(data + 3);
    const uint8_t flags = data[5];
    const uint8_t scenario = data[6];
    const size_t requestPayload = qMin<size_t>(data[7] & 0x1F, size - 8);
    const uint8_t operationKind = data[7] >> 5;
    const uint8_t *payload = data + 8;
    const uint8_t *rest = payload + requestPayload;
    const size_t restSize = size - 8 - requestPayload;

    QRS232Message request;
    if (flags & 1)
        request.buildShortFrame(requestArgument, quint8(requestCommand), quint8(requestCommand >> 8), 0, 0, 0, 0);
    else
        request.buildDataFrame(requestCommand, requestArgument, reinterpret_cast<const char *>(payload),
                               int(requestPayload));
    request.setExpectedAnswer(1);

    QRS232Message answer;
    if (flags & 2) {
        uint8_t b[8] = {};
        memcpy(b, rest, qMin<size_t>(restSize, sizeof b));
        answer.buildShortFrame(word(b), b[2], b[3], b[4], b[5], b[6], b[7]);
    } else {
        uint8_t b[4] = {};
        memcpy(b, rest, qMin<size_t>(restSize, sizeof b));
        const size_t answerPayload = restSize > 4 ? restSize - 4 : 0;
        answer.buildDataFrame(word(b), word(b + 2), reinterpret_cast<const char *>(rest + 4), int(answerPayload));
    }
    QByteArray frame = answer.frame;
    if ((flags & 4) && !frame.isEmpty())
        frame[frame.size() - 1] = char(frame.at(frame.size() - 1) ^ 0x5A);

    w->setUp(scenario, flags, operationKind);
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
    w->tearDown();
    return 0;
}
