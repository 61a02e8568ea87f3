#include "app/mainwindow.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "diagnostics/qmemorystatusdialog.h"
#include "link/qinterface_manager.h"
#include "stick/requestshape.h"
#include "link/secretbytes.h"
#include "model/qexedeviceconfiguration.h"

#include "ui_mainwindow.h"

#include <QLineEdit>

// Memory status and the stick's access control. The program never keeps a
// password: each one is typed, sent once and dropped, its bytes zeroed in
// every buffer that held them once its request is over; the level shown is
// always the one read back from the stick.

namespace {

constexpr int maxPasswordBytes = 20;
constexpr int minNewPasswordLength = 6;
constexpr int maxNewPasswordLength = 10;
// The longest the reset waits for its last poll to leave the link.
constexpr int linkFreeLimitMs = 30000;

// A typed password, zeroed however the operation ends.
struct Password
{
    QString text;
    Password() = default;
    Password(const Password &) = delete;
    Password &operator=(const Password &) = delete;
    ~Password() { secret::wipe(text); }
};

bool askPassword(MainWindow &w, const QString &title, const QString &label, QString *password)
{
    secret::wipe(*password);
    return QUserPrompt::getText(&w, title, label, password, QLineEdit::Password, QString());
}

bool tooLong(const QString &password)
{
    QByteArray bytes = password.toUtf8();
    const bool longer = bytes.size() > maxPasswordBytes;
    secret::wipe(bytes);
    return longer;
}

void warnEmpty(MainWindow &w)
{
    QUserPrompt::warning(&w, MainWindow::tr("Ошибка"), MainWindow::tr("Пароль не может быть пустым"));
}

void warnTooLong(MainWindow &w)
{
    QUserPrompt::warning(&w, MainWindow::tr("Ошибка"), MainWindow::tr("Введен слишком длинный пароль"));
}

// A password that is there and not too long, for log-in, change and
// deletion; false when the operation ends here.
bool askCheckedPassword(MainWindow &w, const QString &title, const QString &label, QString *password)
{
    if (!askPassword(w, title, label, password))
        return false;
    if (password->isEmpty()) {
        warnEmpty(w);
        return false;
    }
    if (tooLong(*password)) {
        warnTooLong(w);
        return false;
    }
    return true;
}

bool askCurrentPassword(MainWindow &w, QString *password)
{
    return askCheckedPassword(w, MainWindow::tr("Ввод текущего пароля"),
                              MainWindow::tr("Введите ваш текущий пароль полного доступа к USB-stick"), password);
}

// A new password and its repetition; a length outside the rule asks again.
bool askNewPassword(MainWindow &w, QString *password)
{
    for (;;) {
        if (!askPassword(w, MainWindow::tr("Ввод нового пароля"),
                         MainWindow::tr("Введите новый пароль полного доступа к USB-stick (6-10 символов)"),
                         password))
            return false;
        if (tooLong(*password)) {
            warnTooLong(w);
            return false;
        }
        if (password->size() < minNewPasswordLength || password->size() > maxNewPasswordLength) {
            QUserPrompt::information(&w, MainWindow::tr("Внимание"),
                                     MainWindow::tr("Пароль должен быть длиной от 6 до 10 символов"));
            continue;
        }
        Password again;
        if (!askPassword(w, MainWindow::tr("Повтор нового пароля"),
                         MainWindow::tr("Повторно введите пароль полного доступа к USB-stick"), &again.text))
            return false;
        if (again.text != *password) {
            QUserPrompt::warning(&w, MainWindow::tr("Внимание"), MainWindow::tr("Пароли не совпадают"));
            return false;
        }
        return true;
    }
}

// One access request behind its own busy wait dialog; true when accepted.
// Once it is over (answered, refused, repeated or given up), no buffer of
// the program holds the password any more.
bool accessRequest(MainWindow &w, QModem::MODEM_TRANSACTION_T transaction, const QString &text, quint16 command,
                   quint16 argument, const QString &password = QString())
{
    RequestShape shape;
    shape.transaction = transaction;
    shape.text = text;
    shape.followsList = false;
    shape.stopAfter = true;
    QByteArray payload = password.toUtf8();
    const bool accepted = w.stick().modem().connected()
        && w.stick().runRequest(shape, [&w, command, argument, &payload] {
               return w.stick().send_modem_request(command, argument, payload);
           });
    secret::wipe(payload);
    if (w.stick().interface_manager())
        w.stick().interface_manager()->wipe_password_frames();
    return accepted;
}

bool setNewPassword(MainWindow &w, const QString &password)
{
    return accessRequest(w, QModem::MODEM_TRANSACTION_AUTHORIZE, MainWindow::tr("Применение нового пароля"),
                         MODEM_COMMAND_SET_PASSWORD, 1, password);
}

bool deletePassword(MainWindow &w, const QString &password)
{
    return accessRequest(w, QModem::MODEM_TRANSACTION_DELETE_PASSWORD, MainWindow::tr("Удаление текущего пароля"),
                         MODEM_COMMAND_SET_PASSWORD, 0, password);
}

// The menu shows the one level the stick reported (the state rule ticks
// it); also what a click that ends without a new level leaves, since the
// click itself has already toggled its item.
void showLevel(MainWindow &w)
{
    w.update_ui_state();
}

} // namespace

void MainWindow::ui_show_memory_status()
{
    if (!stick().get_modem_memory(false))
        return;
    const int stickCapacity = int(stick().modem().memTotal());
    const int stickFree = int(stick().modem().memFree());
    int unitCapacity = 0;
    int unitFree = 0;
    QString unitName;
    if (currentExeDevice(configs().registry()) && !stick().modem().standAloneMode() && stick().get_device_memory()) {
        // Read again: the unit may have gone from the registry meanwhile.
        if (const QExeDeviceConfiguration *unit = currentExeDevice(configs().registry())) {
            unitCapacity = int(unit->rcCapacity);
            unitFree = int(unit->rcFree);
            unitName = unit->name;
        }
    }
    QMemoryStatusDialog dialog(this, stickCapacity, stickFree, unitCapacity, unitFree, unitName);
    QUserPrompt::exec(&dialog);
}

bool MainWindow::get_modem_privilegies()
{
    if (!stick().modem().connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_PRIVILEGES;
    shape.text = tr("Запрос прав доступа...");
    shape.listMaximum = 2;
    return stick().runRequest(shape, [this] { return stick().send_modem_request(MODEM_COMMAND_GET_PRIVILEGES, 0); });
}

void MainWindow::admin_mode_clicked()
{
    if (stick().modem().protectionMode() != QModem::MODEM_PROTECTION_USER) {
        showLevel(*this);
        return;
    }
    Password password;
    if (!askCheckedPassword(*this, tr("Ввод пароля"),
                            tr("Введите пароль администратора для обеспечения полного доступа к USB-stick"),
                            &password.text)) {
        showLevel(*this);
        return;
    }
    const bool accepted = accessRequest(*this, QModem::MODEM_TRANSACTION_AUTHORIZE, tr("Авторизация"),
                                        MODEM_COMMAND_AUTHORIZE, 1, password.text);
    secret::wipe(password.text);
    if (!accepted)
        QUserPrompt::warning(this, tr("Ошибка авторизации"),
                             tr("Ошибка при авторизации: неверный пароль либо отмена операции пользователем"));
    if (!get_modem_privilegies())
        showLevel(*this);
}

void MainWindow::user_mode_clicked()
{
    if (stick().modem().protectionMode() == QModem::MODEM_PROTECTION_USER) {
        stick().set_modem_stand_alone_mode(false);
        showLevel(*this);
        return;
    }
    if (!accessRequest(*this, QModem::MODEM_TRANSACTION_AUTHORIZE, tr("Сброс авторизации"), MODEM_COMMAND_AUTHORIZE,
                       0))
        QUserPrompt::warning(this, tr("Ошибка сброса авторизации"), tr("Ошибка сброса авторизации"));
    if (!get_modem_privilegies())
        showLevel(*this);
}

void MainWindow::admin_password_set()
{
    Password current;
    Password fresh;
    if (stick().modem().protectionMode() == QModem::MODEM_PROTECTION_NONE) {
        if (!askNewPassword(*this, &fresh.text))
            return;
        setNewPassword(*this, fresh.text);
        secret::wipe(fresh.text);
        if (!get_modem_privilegies())
            showLevel(*this);
        return;
    }

    // The stick takes a new password only once the current one is gone.
    if (!askCurrentPassword(*this, &current.text))
        return;
    if (!askNewPassword(*this, &fresh.text))
        return;
    const bool deleted = deletePassword(*this, current.text);
    secret::wipe(current.text);
    // A refused deletion has been reported on its way; the level stands.
    if (!deleted)
        return;
    const bool set = setNewPassword(*this, fresh.text);
    secret::wipe(fresh.text);
    if (!set)
        QUserPrompt::warning(this, tr("Внимание"),
                             tr("Текущий пароль удален, но новый пароль не установлен. USB-stick сейчас "
                                "работает без пароля администратора."));
    if (!get_modem_privilegies())
        showLevel(*this);
}

void MainWindow::admin_password_clear()
{
    Password current;
    if (!askCurrentPassword(*this, &current.text))
        return;
    deletePassword(*this, current.text);
    secret::wipe(current.text);
    if (!get_modem_privilegies())
        showLevel(*this);
}

void MainWindow::admin_password_forget()
{
    const uchar unit = configs().choose_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, false);
    if (unit == QConfiguration::NoNumber)
        return;
    if (!configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, unit))
        return;
    run_protection_clear();
}

void MainWindow::run_protection_clear()
{
    if (!stick().modem().connected())
        return;
    stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_PROTECTION_CLEAR);
    QWaitDialog *dialog = stick().create_wait_dialog(
        1,
        tr("Сброс забытого пароля...<br>Нажмите и удерживайте в течение 4 секунд на блоке управления кнопку для "
           "перехода в режим программирования. <br>Далее нажмите и держите в течение 1 секунды кнопку для сброса "
           "забытого пароля"),
        true, 0, 100);
    request_protection_clear();
    dialog->exec();
    delete dialog;
    // A poll armed now finds no reset running and sends nothing.
    stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);

    // A poll still on the wire is answered or times out first, and its
    // answer is judged before the level is asked for.
    stick().wait_until_link_free(linkFreeLimitMs);
    if (!get_modem_privilegies())
        showLevel(*this);
}

void MainWindow::request_protection_clear()
{
    if (stick().modem().currentTransaction() != QModem::MODEM_TRANSACTION_PROTECTION_CLEAR)
        return;
    // A poll the link refuses gets no answer: the wait ends now.
    if (!stick().send_modem_request(MODEM_COMMAND_PROTECTION_CLEAR, 0))
        emit stick().signal_modem_operation_fail();
}
