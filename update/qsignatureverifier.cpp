/*
 * Checks that a file carries a valid Authenticode signature whose signer name equals that of the
 * running executable. Callers reach the check through a process-wide pointer, which can be
 * replaced and falls back to one static platform object. On Windows the check verifies the chain
 * and reads the signer name of both the file and the program itself, then compares the names. Each
 * refusal returns false through one helper that stores a translated reason; on other systems even
 * an existing file is refused.
 */
#include "update/qsignatureverifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>
#ifdef _MSC_VER
#pragma comment(lib, "wintrust")
#pragma comment(lib, "crypt32")
#endif
#endif

namespace {

// Not owned here: whoever installs a verifier must keep it alive until another takes its place.
// Null stands for the platform's own.
QSignatureVerifier *installed = nullptr;

bool fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

#ifdef Q_OS_WIN
// The Authenticode chain of the file is valid and trusted.
bool trusted(const std::wstring &file)
{
    WINTRUST_FILE_INFO fileInfo = {};
    fileInfo.cbStruct = sizeof(fileInfo);
    fileInfo.pcwszFilePath = file.c_str();
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    WINTRUST_DATA data = {};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    const LONG status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    // The verify call leaves state behind in data, so a second call with the same structure has to
    // release it, whatever the verdict was. The verdict is already saved in status.
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return status == ERROR_SUCCESS;
}

// The subject name of the file's first signer; empty when it has none.
QString signerName(const std::wstring &file)
{
    HCERTSTORE store = nullptr;
    HCRYPTMSG message = nullptr;
    if (!CryptQueryObject(CERT_QUERY_OBJECT_FILE, file.c_str(), CERT_QUERY_CONTENT_FLAG_PKCS7_SIGNED_EMBED,
                          CERT_QUERY_FORMAT_FLAG_BINARY, 0, nullptr, nullptr, nullptr, &store, &message, nullptr))
        return QString();
    QString name;
    DWORD size = 0;
    // The first call only asks for the size, as the signer record varies in length; the second
    // fills the buffer. The issuer and serial number copied into info still point into that
    // buffer, so it must outlive the certificate search.
    if (CryptMsgGetParam(message, CMSG_SIGNER_INFO_PARAM, 0, nullptr, &size) && size > 0) {
        QByteArray buffer(int(size), Qt::Uninitialized);
        auto *signer = reinterpret_cast<CMSG_SIGNER_INFO *>(buffer.data());
        if (CryptMsgGetParam(message, CMSG_SIGNER_INFO_PARAM, 0, signer, &size)) {
            CERT_INFO info = {};
            info.Issuer = signer->Issuer;
            info.SerialNumber = signer->SerialNumber;
            PCCERT_CONTEXT cert = CertFindCertificateInStore(store, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                                             CERT_FIND_SUBJECT_CERT, &info, nullptr);
            if (cert) {
                wchar_t text[512] = {};
                // The returned length counts the closing zero, so 1 means an empty name.
                if (CertGetNameStringW(cert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, text, 512) > 1)
                    name = QString::fromWCharArray(text);
                CertFreeCertificateContext(cert);
            }
        }
    }
    CryptMsgClose(message);
    CertCloseStore(store, 0);
    return name;
}
#endif

} // namespace

QSignatureVerifier::~QSignatureVerifier() = default;

QSignatureVerifier &QSignatureVerifier::current()
{
    static QPlatformSignatureVerifier platform;
    return installed ? *installed : platform;
}

QSignatureVerifier *QSignatureVerifier::install(QSignatureVerifier *verifier)
{
    QSignatureVerifier *previous = installed;
    installed = verifier;
    return previous;
}

bool QPlatformSignatureVerifier::samePublisher(const QString &path, QString *reason)
{
    if (!QFileInfo(path).isFile())
        return fail(reason, QCoreApplication::translate("QSignatureVerifier", "Файл %1 не найден")
                                .arg(QDir::toNativeSeparators(path)));
#ifdef Q_OS_WIN
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    const std::wstring self = QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdWString();
    if (!trusted(file))
        return fail(reason, QCoreApplication::translate("QSignatureVerifier", "Файл не имеет действительной цифровой подписи"));
    const QString publisher = signerName(self);
    // Without the test for an empty name, a file and a program that both lack a readable signer
    // would compare as equal below.
    if (publisher.isEmpty() || !trusted(self))
        return fail(reason, QCoreApplication::translate("QSignatureVerifier", "Программа не имеет действительной цифровой подписи"));
    if (signerName(file) != publisher)
        return fail(reason, QCoreApplication::translate("QSignatureVerifier", "Файл подписан другим издателем"));
    return true;
#else
    return fail(reason, QCoreApplication::translate("QSignatureVerifier",
                                                    "Проверка цифровой подписи доступна только в Windows"));
#endif
}
