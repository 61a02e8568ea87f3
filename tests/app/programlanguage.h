#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTranslator>

// The program's translation, and Qt's own beside it, in use while it lives.
// Russian is the source language: it has no program translation to load.
class ProgramLanguage
{
public:
    enum QtTexts {
        QtTranslated, // Qt's own texts translated too, where a translation exists
        QtUntranslated, // only the program's texts
        QtRequired, // Qt's translation must load, Russian included
    };

    explicit ProgramLanguage(const QString &language, QtTexts qt = QtTranslated)
    {
        const bool russian = language == QLatin1String("ru");
        if (qt == QtRequired || (qt == QtTranslated && !russian)) {
            const bool loaded = m_qt.load(QStringLiteral("qtbase_") + language, QStringLiteral(PORTIVO_LANGUAGE_DIR));
            if (loaded)
                QCoreApplication::installTranslator(&m_qt);
            if (qt == QtRequired)
                m_ok = loaded;
        }
        if (!russian) {
            m_ok = m_ours.load(QStringLiteral("lang_") + language, QStringLiteral(PORTIVO_LANGUAGE_DIR)) && m_ok;
            QCoreApplication::installTranslator(&m_ours);
        }
    }
    ~ProgramLanguage()
    {
        QCoreApplication::removeTranslator(&m_ours);
        QCoreApplication::removeTranslator(&m_qt);
    }
    ProgramLanguage(const ProgramLanguage &) = delete;
    ProgramLanguage &operator=(const ProgramLanguage &) = delete;
    bool ok() const { return m_ok; }

private:
    QTranslator m_qt;
    QTranslator m_ours;
    bool m_ok = true;
};

// The build's translations copied into <folder>/language, where the window
// looks for them beside the program.
inline bool copyBuiltTranslations(const QString &folder)
{
    if (!QDir(folder).mkpath(QStringLiteral("language")))
        return false;
    const QDir built(QStringLiteral(PORTIVO_LANGUAGE_DIR));
    for (const QString &file : built.entryList({QStringLiteral("*.qm")}, QDir::Files)) {
        if (!QFile::copy(built.filePath(file), QDir(folder).filePath(QStringLiteral("language/") + file)))
            return false;
    }
    return true;
}
