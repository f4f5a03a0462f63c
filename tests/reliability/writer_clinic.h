#pragma once

#include "reliability/writer_patients.h"

#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace tovra::test {

/// A whole number from the environment, or `fallback` when it is not set: the reliability
/// tests run briefly with the suite and longer on request.
int EnvironmentNumber(const char* name, int fallback);

/// Makes the clinic of DbConnection ready for writer processes: the doctors and diseases
/// they choose, and a set-up that numbers files automatically.
void PrepareWriterClinic();

/// One patient_writer process saving patients in the clinic of a home folder.
class WriterProcess {
public:
    /// Starts writer number `writer`; it saves for `seconds`, or until killed when 0.
    WriterProcess(const QString& home, int writer, int seconds);
    ~WriterProcess();
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    int writer() const { return writer_; }
    /// Waits for the end of a writer started with a time; false when it did not end.
    bool waitForEnd(int milliseconds);
    /// Ends it at once with SIGKILL, wherever it is.
    void kill();

    /// What it told, once it has ended.
    struct Told {
        QList<int> saving;               ///< saves it started
        QHash<int, QString> stored;      ///< save -> file number, as the message gave it
        int renumbered = 0;              ///< saves whose file number was not the one shown
        QStringList failures;            ///< messages other than a success
        QString errorOutput;
    };
    Told told();

private:
    int writer_;
    std::unique_ptr<QProcess> process_;
};

/// What is wrong with the stored patients: a row no writer typed, a row whose fields or
/// diseases differ from what was typed, a file number or save stored twice. Empty when
/// every row is whole. Reads DbConnection.
QStringList ProblemsOfStoredPatients();

/// The stored file number of each writer's save, by (writer, save). Reads DbConnection.
QHash<QPair<int, int>, QString> StoredFileNumbers();

}  // namespace tovra::test
