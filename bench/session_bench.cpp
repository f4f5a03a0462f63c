// What a user waits for around the reports, on the clinic in TOVRA_BENCH_HOME (scripts/bench
// makes the large demo): start-up (the process's start to the splash painted, the splash's
// end to the login screen painted; the splash's own three seconds are by design), opening
// each built screen until it has painted, and the program's resident memory after a working
// session (the patient screen, typing in its search, the patient list of every patient
// open in the report viewer and laid out to its last page). Prints one line per figure.
//
// The start-up runs the program's own start (StartUp, SplashWindow, the login screen) in
// this process; scripts/bench passes the moment it started the process in
// TOVRA_BENCH_STARTED_NS.

#include "app/globals.h"
#include "bench_clinic.h"
#include "app/screen_registry.h"
#include "app/splash_window.h"
#include "app/startup.h"
#include "data/db_connection.h"
#include "reports/report_request.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

using namespace tovra;

/// Answers every question No and every chooser Cancel, counting what was shown: a screen
/// that asks something on opening must not wait for a user.
class SilentPrompts : public Prompts {
public:
    void information(const QString&, const QString&) override { ++shown; }
    void warning(const QString&, const QString&) override { ++shown; }
    bool question(const QString&, const QString&) override { return ++shown, false; }
    std::optional<QString> askText(const QString&, const QString&, bool) override { return ++shown, std::nullopt; }
    QString openFile(const QString&, const QString&, const QString&) override { return ++shown, QString(); }
    QString saveFile(const QString&, const QString&, const QString&) override { return ++shown, QString(); }
    QString chooseFolder(const QString&, const QString&) override { return ++shown, QString(); }

    int shown = 0;
};

/// Waits until `window` has painted once, letting the program's events run meanwhile.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* window) { window->installEventFilter(this); }
    void wait() const
    {
        while (!painted_)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    bool painted_ = false;
};

/// Seconds since the process was started: from TOVRA_BENCH_STARTED_NS when the caller gave
/// it, else from the process's start in /proc (to the hundredth).
double SecondsSinceProcessStart()
{
    const qint64 started = qEnvironmentVariable("TOVRA_BENCH_STARTED_NS").toLongLong();
    if (started > 0)
        return (QDateTime::currentMSecsSinceEpoch() * 1000000.0 - double(started)) / 1e9;
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    const double startTicks = fields.value(19).toDouble();  // field 22 of the whole line
    return uptime.readAll().split(' ').first().toDouble() - startTicks / 100.0;
}

void Line(const QString& figure, const QString& value, const QString& target)
{
    QTextStream(stdout) << QStringLiteral("%1\t%2\t%3\t\t\n").arg(figure, -44).arg(value, target);
}

void Seconds(const QString& figure, double seconds, const QString& target)
{
    Line(figure, QString::number(seconds, 'f', 3), target);
}

QWidget* TopLevel(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

void StartUpFigures(const QString& home)
{
    StartUp(home);
    auto* splash = new SplashWindow;
    {
        PaintWatch watch(splash);
        splash->show();
        watch.wait();
    }
    Seconds(QStringLiteral("start-up: process start to splash painted"), SecondsSinceProcessStart(), QStringLiteral("-"));

    QElapsedTimer timer;
    timer.start();
    splash->finish();
    QWidget* login = TopLevel(QStringLiteral("frmlogin"));
    if (!login)
        return;
    PaintWatch(login).wait();
    Seconds(QStringLiteral("start-up: splash end to login painted"), timer.nsecsElapsed() / 1e9, QStringLiteral("-"));
    login->close();
}

void OpenEachScreen()
{
    for (const QString& name : BuiltScreens()) {
        if (name == QStringLiteral("frmlogin") || name == QStringLiteral("frm_Report"))
            continue;  // measured above and below
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QWidget> screen(CreateScreen(name));
        PaintWatch watch(screen.get());
        screen->show();
        watch.wait();
        Seconds(QStringLiteral("opening %1").arg(name), timer.nsecsElapsed() / 1e9, QStringLiteral("-"));
    }
}

/// The patient screen with a few names typed into its search, and the list of every patient
/// in the viewer, laid out to its end.
void WorkingSession()
{
    std::unique_ptr<QWidget> patients(CreateScreen(QStringLiteral("frm_patient_registration")));
    patients->show();
    auto* search = patients->findChild<QLineEdit*>(QStringLiteral("txt_s_Patient"));
    for (const char* key : {"m", "a", "r", "i"}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(key));
        QApplication::sendEvent(search, &press);
        QApplication::processEvents();
    }

    QElapsedTimer timer;
    timer.start();
    OpenReport({.number = 20});
    QWidget* viewer = TopLevel(QStringLiteral("frm_Report"));
    if (!viewer)
        return;
    auto* page = viewer->findChild<QLabel*>(QStringLiteral("lbl_page"));
    Seconds(QStringLiteral("viewer: every patient, page 1 shown"), timer.nsecsElapsed() / 1e9, QStringLiteral("0.5"));
    while (page->text().isEmpty() || page->text().endsWith(QStringLiteral("...")))
        QApplication::processEvents();
    Seconds(QStringLiteral("viewer: every patient, %1").arg(page->text()), timer.nsecsElapsed() / 1e9, QStringLiteral("-"));
    Line(QStringLiteral("resident memory after the session (MB)"),
         QString::number(bench::ProcessMemoryMb("VmRSS:")), QStringLiteral("150"));
    Line(QStringLiteral("peak resident memory (MB)"), QString::number(bench::ProcessMemoryMb("VmHWM:")),
         QStringLiteral("150"));
    viewer->close();
}

}  // namespace

int main(int argc, char** argv)
{
    const auto desk = bench::UseOffscreenDesk();
    QApplication app(argc, argv);
    const QString home = bench::BenchHome();
    if (home.isEmpty())
        return 2;
    auto silent = std::make_unique<SilentPrompts>();
    SilentPrompts* shown = silent.get();
    Prompts::install(std::move(silent));

    StartUpFigures(home);
    bench::OpenBenchClinic(home);
    OpenEachScreen();
    WorkingSession();
    if (shown->shown > 0)
        QTextStream(stdout) << QStringLiteral("(%1 messages or questions were answered No on the way)\n").arg(shown->shown);
    DbConnection::close();
    return 0;
}
