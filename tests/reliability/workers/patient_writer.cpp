// patient_writer HOME WRITER SECONDS: registers new patients through the patient file
// screen in the clinic of HOME, typing as a receptionist would, for SECONDS (0: until
// killed). Each save is told on standard output before and after it:
//   saving WRITER SAVE
//   stored WRITER SAVE FILE# SHOWN   the file number the message gave, the one shown before
//   failed WRITER SAVE MESSAGE    any other message or failure; the program then ends

#include "reliability/writer_patients.h"
#include "support/scripted_prompts.h"

#include "app/clinic_setup_data.h"
#include "app/globals.h"
#include "app/home_folder.h"
#include "app/login_user.h"
#include "app/screen_registry.h"
#include "data/db_connection.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <memory>

using namespace tovra;
using namespace tovra::test;

namespace {

// Output is flushed after each line, so a "saving" line reaches the reader of standard output even
// if the process is killed right after it.
void Tell(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

template <class T>
T* Control(QWidget* screen, const char* name)
{
    // A control is looked up by its object name. A missing one throws, which ends the writer with
    // a "failed" line.
    T* control = screen->findChild<T*>(QLatin1String(name));
    if (!control)
        throw std::runtime_error(std::string("no control ") + name);
    return control;
}

void Type(QWidget* screen, const char* box, const QString& text)
{
    auto* edit = Control<QLineEdit>(screen, box);
    // Selecting all first makes the typed text replace what the previous save left in the box.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void Choose(QWidget* screen, const char* comboName, const QString& text)
{
    auto* combo = Control<QComboBox>(screen, comboName);
    const int index = combo->findText(text);
    if (index < 0)
        throw std::runtime_error(qPrintable(text + QStringLiteral(" is not in the list")));
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt emits only for a user's choice. It is
    // emitted here so the screen reacts as it would to a receptionist's pick.
    emit combo->activated(index);
}

void Enter(QWidget* screen, const WriterPatient& patient)
{
    Type(screen, "txt_FirstName", patient.firstName);
    Type(screen, "txt_LastName", patient.lastName);
    Type(screen, "txt_Mobile", patient.mobile);
    Type(screen, "txt_City", patient.city);
    Choose(screen, "cmb_Sex", patient.sexName());
    Choose(screen, "cmb_Doctor", patient.doctorName());
    auto* diseases = Control<QListWidget>(screen, "lst_Disease");
    // Every item is set, not just the ticked ones. Diseases ticked for the previous patient are
    // cleared unless this patient has them too.
    for (int i = 0; i < diseases->count(); ++i) {
        QListWidgetItem* item = diseases->item(i);
        const bool ticked = patient.diseases.contains(item->data(Qt::UserRole).toLongLong());
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

/// The file number a "Stored successfully!!!" message gave, or nullopt for another message.
std::optional<QString> StoredFileNumber(const QString& message, const QString& shown)
{
    // One line means the number shown on the screen was kept. A second line starting "File #
    // given: " carries the number actually given: "File # given: 0042" yields "0042". Any other
    // first line, or more than two lines, yields nullopt.
    const QStringList lines = message.split(u'\n');
    if (lines.first() != QLatin1String("Stored successfully!!!") || lines.size() > 2)
        return std::nullopt;
    if (lines.size() == 1)
        return shown;
    const QString given = QStringLiteral("File # given: ");
    if (!lines[1].startsWith(given))
        return std::nullopt;
    return lines[1].mid(given.size());
}

}  // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform is used unless one is set, so the writer runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: patient_writer HOME WRITER SECONDS\n", stderr);
        // Exit code 2 means wrong usage. 1 means a failed save or a failure during setup.
        return 2;
    }
    const QString home = QString::fromLocal8Bit(argv[1]);
    const int writer = QByteArray(argv[2]).toInt();
    const qint64 seconds = QByteArray(argv[3]).toLongLong();

    // After install, the prompts object is owned through the unique_ptr handed to
    // Prompts::install. The raw pointer is kept only to read and clear its messages.
    auto* prompts = new ScriptedPrompts;
    Prompts::install(std::unique_ptr<Prompts>(prompts));
    // save is declared outside the try, so a "failed" line names the save that was under way. It
    // is 0 if setup failed before the first save.
    int save = 0;
    try {
        PrepareHomeFolder(home);
        DatabaseFolder = LocalDatabaseFolder;
        DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
        LoadClinicGlobals();
        LogIn({QStringLiteral("admin"), QStringLiteral("1111111111"), 1, 100}, QString());
        std::unique_ptr<QWidget> screen(CreateScreen(QStringLiteral("frm_patient_registration")));
        if (!screen)
            throw std::runtime_error("the patient file screen is not built");
        screen->show();
        auto* saveButton = Control<QPushButton>(screen.get(), "cmd_Save");
        const QLineEdit* fileNo = Control<QLineEdit>(screen.get(), "txt_FileNo");

        QElapsedTimer running;
        running.start();
        // With SECONDS set to 0, the loop only ends when the process is killed or a save fails.
        while (seconds == 0 || running.elapsed() < seconds * 1000) {
            // Save numbers run 1, 2, 3 and so on for each writer, which gives each patient this
            // writer enters its own data.
            const WriterPatient patient = WriterPatientFor(writer, ++save);
            Enter(screen.get(), patient);
            if (!saveButton->isEnabled())
                throw std::runtime_error("Save stays disabled");
            // The number shown is read before the click, because the save may give the patient a
            // different one.
            const QString shown = fileNo->text();
            // The prompts are cleared so that lastMessage can only be this save's message.
            prompts->clear();
            // "saving" is told before the click, so a kill during the save still leaves it counted
            // as started.
            Tell(QStringLiteral("saving %1 %2").arg(writer).arg(save));
            QTest::mouseClick(saveButton, Qt::LeftButton);
            const QString message = prompts->lastMessage();
            const std::optional<QString> stored = StoredFileNumber(message, shown);
            if (!stored) {
                Tell(QStringLiteral("failed %1 %2 %3").arg(writer).arg(save).arg(message.simplified()));
                // The first message other than a stored one ends the writer with exit code 1.
                return 1;
            }
            Tell(QStringLiteral("stored %1 %2 %3 %4").arg(writer).arg(save).arg(*stored, shown));
        }
    } catch (const std::exception& failure) {
        Tell(QStringLiteral("failed %1 %2 %3").arg(writer).arg(save).arg(QString::fromLocal8Bit(failure.what())));
        return 1;
    }
    DbConnection::close();
    return 0;
}
