#include "diagnostics/diagnostics.h"

#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "diagnostics/qmemorystatusdialog.h"
#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "link/secretbytes.h"
#include "model/qexedeviceconfiguration.h"
#include "stick/requestshape.h"
#include "stick/sticksession.h"
#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"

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

bool askPassword(QWidget *parent, const QString &title, const QString &label, QString *password)
{
    secret::wipe(*password);
    return QUserPrompt::getText(parent, title, label, password, QLineEdit::Password, QString());
}

bool tooLong(const QString &password)
{
    QByteArray bytes = password.toUtf8();
    const bool longer = bytes.size() > maxPasswordBytes;
    secret::wipe(bytes);
    return longer;
}

void warnEmpty(QWidget *parent)
{
    QUserPrompt::warning(parent, Diagnostics::tr("Ошибка"), Diagnostics::tr("Пароль не может быть пустым"));
}

void warnTooLong(QWidget *parent)
{
    QUserPrompt::warning(parent, Diagnostics::tr("Ошибка"), Diagnostics::tr("Введен слишком длинный пароль"));
}

// A password that is there and not too long, for log-in, change and
// deletion; false when the operation ends here.
bool askCheckedPassword(QWidget *parent, const QString &title, const QString &label, QString *password)
{
    if (!askPassword(parent, title, label, password))
        return false;
    if (password->isEmpty()) {
        warnEmpty(parent);
        return false;
    }
    if (tooLong(*password)) {
        warnTooLong(parent);
        return false;
    }
    return true;
}

bool askCurrentPassword(QWidget *parent, QString *password)
{
    return askCheckedPassword(parent, Diagnostics::tr("Ввод текущего пароля"),
                              Diagnostics::tr("Введите ваш текущий пароль полного доступа к USB-stick"), password);
}

// A new password and its repetition; a length outside the rule asks again.
bool askNewPassword(QWidget *parent, QString *password)
{
    for (;;) {
        if (!askPassword(parent, Diagnostics::tr("Ввод нового пароля"),
                         Diagnostics::tr("Введите новый пароль полного доступа к USB-stick (6-10 символов)"),
                         password))
            return false;
        if (tooLong(*password)) {
            warnTooLong(parent);
            return false;
        }
        if (password->size() < minNewPasswordLength || password->size() > maxNewPasswordLength) {
            QUserPrompt::information(parent, Diagnostics::tr("Внимание"),
                                     Diagnostics::tr("Пароль должен быть длиной от 6 до 10 символов"));
            continue;
        }
        Password again;
        if (!askPassword(parent, Diagnostics::tr("Повтор нового пароля"),
                         Diagnostics::tr("Повторно введите пароль полного доступа к USB-stick"), &again.text))
            return false;
        if (again.text != *password) {
            QUserPrompt::warning(parent, Diagnostics::tr("Внимание"), Diagnostics::tr("Пароли не совпадают"));
            return false;
        }
        return true;
    }
}

// One access request behind its own busy wait dialog; true when accepted.
// Once it is over (answered, refused, repeated or given up), no buffer of
// the program holds the password any more.
bool accessRequest(StickSession &stick, QModem::MODEM_TRANSACTION_T transaction, const QString &text, quint16 command,
                   quint16 argument, const QString &password = QString())
{
    RequestShape shape;
    shape.transaction = transaction;
    shape.text = text;
    shape.followsList = false;
    shape.stopAfter = true;
    QByteArray payload = password.toUtf8();
    const bool accepted = stick.modem().connected()
        && stick.runRequest(shape, [&stick, command, argument, &payload] {
               return stick.send_modem_request(command, argument, payload);
           });
    secret::wipe(payload);
    if (stick.interface_manager())
        stick.interface_manager()->wipe_password_frames();
    return accepted;
}

bool setNewPassword(StickSession &stick, const QString &password)
{
    return accessRequest(stick, QModem::MODEM_TRANSACTION_AUTHORIZE, Diagnostics::tr("Применение нового пароля"),
                         MODEM_COMMAND_SET_PASSWORD, 1, password);
}

bool deletePassword(StickSession &stick, const QString &password)
{
    return accessRequest(stick, QModem::MODEM_TRANSACTION_DELETE_PASSWORD, Diagnostics::tr("Удаление текущего пароля"),
                         MODEM_COMMAND_SET_PASSWORD, 0, password);
}

} // namespace

void Diagnostics::ui_show_memory_status()
{
    if (!m_stick.get_modem_memory(false))
        return;
    const int stickCapacity = int(m_stick.modem().memTotal());
    const int stickFree = int(m_stick.modem().memFree());
    int unitCapacity = 0;
    int unitFree = 0;
    QString unitName;
    if (currentExeDevice(m_configs.registry()) && !m_stick.modem().standAloneMode() && m_stick.get_device_memory()) {
        // Read again: the unit may have gone from the registry meanwhile.
        if (const QExeDeviceConfiguration *unit = currentExeDevice(m_configs.registry())) {
            unitCapacity = int(unit->rcCapacity);
            unitFree = int(unit->rcFree);
            unitName = unit->name;
        }
    }
    QMemoryStatusDialog dialog(m_widgets.window, stickCapacity, stickFree, unitCapacity, unitFree, unitName);
    QUserPrompt::exec(&dialog);
}

bool Diagnostics::get_modem_privilegies()
{
    if (!m_stick.modem().connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_PRIVILEGES;
    shape.text = tr("Запрос прав доступа...");
    shape.listMaximum = 2;
    return m_stick.runRequest(shape, [this] { return m_stick.send_modem_request(MODEM_COMMAND_GET_PRIVILEGES, 0); });
}

void Diagnostics::admin_mode_clicked()
{
    if (m_stick.modem().protectionMode() != QModem::MODEM_PROTECTION_USER) {
        show_level();
        return;
    }
    Password password;
    if (!askCheckedPassword(m_widgets.window, tr("Ввод пароля"),
                            tr("Введите пароль администратора для обеспечения полного доступа к USB-stick"),
                            &password.text)) {
        show_level();
        return;
    }
    const bool accepted = accessRequest(m_stick, QModem::MODEM_TRANSACTION_AUTHORIZE, tr("Авторизация"),
                                        MODEM_COMMAND_AUTHORIZE, 1, password.text);
    secret::wipe(password.text);
    if (!accepted)
        QUserPrompt::warning(m_widgets.window, tr("Ошибка авторизации"),
                             tr("Ошибка при авторизации: неверный пароль либо отмена операции пользователем"));
    if (!get_modem_privilegies())
        show_level();
}

void Diagnostics::user_mode_clicked()
{
    if (m_stick.modem().protectionMode() == QModem::MODEM_PROTECTION_USER) {
        m_stick.set_modem_stand_alone_mode(false);
        show_level();
        return;
    }
    if (!accessRequest(m_stick, QModem::MODEM_TRANSACTION_AUTHORIZE, tr("Сброс авторизации"), MODEM_COMMAND_AUTHORIZE,
                       0))
        QUserPrompt::warning(m_widgets.window, tr("Ошибка сброса авторизации"), tr("Ошибка сброса авторизации"));
    if (!get_modem_privilegies())
        show_level();
}

void Diagnostics::admin_password_set()
{
    Password current;
    Password fresh;
    if (m_stick.modem().protectionMode() == QModem::MODEM_PROTECTION_NONE) {
        if (!askNewPassword(m_widgets.window, &fresh.text))
            return;
        setNewPassword(m_stick, fresh.text);
        secret::wipe(fresh.text);
        if (!get_modem_privilegies())
            show_level();
        return;
    }

    // The stick takes a new password only once the current one is gone.
    if (!askCurrentPassword(m_widgets.window, &current.text))
        return;
    if (!askNewPassword(m_widgets.window, &fresh.text))
        return;
    const bool deleted = deletePassword(m_stick, current.text);
    secret::wipe(current.text);
    // A refused deletion has been reported on its way; the level stands.
    if (!deleted)
        return;
    const bool set = setNewPassword(m_stick, fresh.text);
    secret::wipe(fresh.text);
    if (!set)
        QUserPrompt::warning(m_widgets.window, tr("Внимание"),
                             tr("Текущий пароль удален, но новый пароль не установлен. USB-stick сейчас "
                                "работает без пароля администратора."));
    if (!get_modem_privilegies())
        show_level();
}

void Diagnostics::admin_password_clear()
{
    Password current;
    if (!askCurrentPassword(m_widgets.window, &current.text))
        return;
    deletePassword(m_stick, current.text);
    secret::wipe(current.text);
    if (!get_modem_privilegies())
        show_level();
}

void Diagnostics::admin_password_forget()
{
    const uchar unit = m_configs.choose_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, false);
    if (unit == QConfiguration::NoNumber)
        return;
    if (!m_configs.modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, unit))
        return;
    run_protection_clear();
}

void Diagnostics::run_protection_clear()
{
    if (!m_stick.modem().connected())
        return;
    StickSession::Transaction clearing(m_stick, QModem::MODEM_TRANSACTION_PROTECTION_CLEAR);
    QWaitDialog *dialog = m_stick.create_wait_dialog(
        1,
        tr("Сброс забытого пароля...<br>Нажмите и удерживайте в течение 4 секунд на блоке управления кнопку для "
           "перехода в режим программирования. <br>Далее нажмите и держите в течение 1 секунды кнопку для сброса "
           "забытого пароля"),
        true, 0, 100);
    request_protection_clear();
    dialog->exec();
    delete dialog;
    // A poll armed now finds no reset running and sends nothing.
    clearing.end();

    // A poll still on the wire is answered or times out first, and its
    // answer is judged before the level is asked for.
    m_stick.wait_until_link_free(linkFreeLimitMs);
    if (!get_modem_privilegies())
        show_level();
}

void Diagnostics::request_protection_clear()
{
    if (m_stick.modem().currentTransaction() != QModem::MODEM_TRANSACTION_PROTECTION_CLEAR)
        return;
    // A poll the link refuses gets no answer: the wait ends now.
    if (!m_stick.send_modem_request(MODEM_COMMAND_PROTECTION_CLEAR, 0))
        emit m_stick.signal_modem_operation_fail();
}
