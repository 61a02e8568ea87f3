#pragma once
// A main window for the journal tests: its own settings folder and photo
// store in a temporary folder, no port search, a registry filled by the
// test, its link on the simulated stick, a scripted prompt, and a limit on
// every wait so that a test that goes wrong fails instead of hanging.

#include "app/mainwindow.h"
#include "diagnostics/diagnostics.h"
#include "common/scriptedprompt.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "sim/simstick.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

class Ui_MainWindow;

namespace journalrig {

// One journal entry on the wire: counter, type, data bytes 5 to 11 as hex.
QByteArray entry(quint32 counter, int type, const char *data = "");
// count entries of type 11 with counters from first down by step.
QList<QByteArray> entries(int count, quint32 first, quint32 step = 10, int type = 11);

class Rig
{
public:
    Rig();
    ~Rig();
    Rig(const Rig &) = delete;
    Rig &operator=(const Rig &) = delete;

    MainWindow *operator->() const { return window.get(); }
    Ui_MainWindow *ui() const;

    // The stick in this state plugged in, the link on it with short time-outs,
    // the stick connected and the data source.
    bool start(const SimState &state);

    QExeDeviceConfiguration *addUnit(quint8 number, const QString &name,
                                     const QByteArray &version = QByteArray::fromHex("05060708"));
    QRemoteControlsConfiguration *addSet(quint8 number, const QString &name, const QList<QRemoteControl> &remotes,
                                         bool synchronised = true);
    // The unit current in the registry and on the stick, as choosing it leaves it.
    void makeCurrent(quint8 unit);
    QExeDeviceConfiguration *unit(quint8 number) const;

    // Every wait dialog still open after ms is ended (and the test told).
    void limitWaits(int ms = 30000);
    bool waitsCut() const { return m_cut; }

    // What the journal list shows, top to bottom.
    QStringList shownLines() const;
    // Block requests as the stick saw them: "journal:held" each.
    QStringList blockRequests() const;

    QTemporaryDir dir;
    SimStick stick;
    ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> window;

private:
    QTimer m_limit;
    bool m_cut = false;
};

// A journal as a read leaves it, without asking the stick.
void showJournal(Rig &rig, const QStringList &lines, const QString &name = QStringLiteral("Ворота"));

// What the search dialog offered when it was answered.
struct DialogAnswer
{
    QString preset;
    bool presetChecked = false;
    QString title;
    QString boxText;
};

// Answers the search dialog with these keywords and box state, recording
// what it offered.
void answerSearch(Rig &rig, const QString &words, bool withPower, DialogAnswer *seen = nullptr,
                  int result = QDialog::Accepted);

} // namespace journalrig
