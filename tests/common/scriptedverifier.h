#pragma once
// A code-signature check for tests: answers as told and records the files it
// was asked about. It is in use from construction to destruction.

#include "update/qsignatureverifier.h"

#include <QStringList>

class ScriptedVerifier : public QSignatureVerifier
{
public:
    explicit ScriptedVerifier(bool accept) : accepts(accept), m_previous(QSignatureVerifier::install(this)) {}
    ~ScriptedVerifier() override { QSignatureVerifier::install(m_previous); }
    ScriptedVerifier(const ScriptedVerifier &) = delete;
    ScriptedVerifier &operator=(const ScriptedVerifier &) = delete;

    bool samePublisher(const QString &path, QString *reason) override
    {
        asked << path;
        if (!accepts && reason)
            *reason = QStringLiteral("not signed");
        return accepts;
    }

    bool accepts = true;
    QStringList asked;

private:
    QSignatureVerifier *m_previous;
};
