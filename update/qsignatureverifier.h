#pragma once

#include <QString>

// Checks, before a downloaded installer is started, that it carries a valid
// code signature of the same publisher as the running program. Tests install
// their own; the platform's one refuses where the platform has no such check.
class QSignatureVerifier
{
public:
    virtual ~QSignatureVerifier();

    // True when the file at path is validly signed by the running program's
    // publisher; otherwise false with the reason in reason when given.
    virtual bool samePublisher(const QString &path, QString *reason = nullptr) = 0;

    // The verifier in use; never null.
    static QSignatureVerifier &current();
    // Puts verifier in use (null: the platform's own again); returns the one
    // in use before, null when that was the platform's own.
    static QSignatureVerifier *install(QSignatureVerifier *verifier);
};

// The platform's check: Authenticode on Windows, a refusal elsewhere.
class QPlatformSignatureVerifier : public QSignatureVerifier
{
public:
    bool samePublisher(const QString &path, QString *reason = nullptr) override;
};
