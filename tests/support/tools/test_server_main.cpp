// `tovra_test_server start|stop FOLDER`: starts the test run's shared PostgreSQL cluster
// before the tests and stops it after them (ctest's database_server fixture).

#include "support/test_server.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString command = arguments.value(1);
    const QString folder = arguments.value(2);
    if (folder.isEmpty() || (command != QLatin1String("start") && command != QLatin1String("stop"))) {
        QTextStream(stderr) << "Usage: tovra_test_server start|stop FOLDER\n";
        return 2;
    }
    try {
        if (command == QLatin1String("start"))
            tovra::test::TestServer::start(folder);
        else
            tovra::test::TestServer::stop(folder);
    } catch (const std::exception& failure) {
        QTextStream(stderr) << failure.what() << '\n';
        return 1;
    }
    return 0;
}
