// Opens an embedded Firebird database, proves it can read and write, starts the program
// named after the database (if any) as the desktop starts a browser, says "ready" and keeps
// the connection open until its standard input closes.
#include "common/childprocess.h"
#include "db/firebirdroot.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: fbhold <firebird root> <database> [program [arguments...]]\n");
        return 2;
    }
    tolvaren::activateFirebirdRoot(QString::fromLocal8Bit(argv[1]));
    QCoreApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"));
    db.setDatabaseName(QString::fromLocal8Bit(argv[2]));
    db.setUserName(QStringLiteral("SYSDBA"));
    QTextStream out(stdout);
    if (!db.open()) {
        out << "error " << db.lastError().text() << Qt::endl;
        return 1;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("INSERT INTO T (ORIGEM) VALUES ('fbhold')"))) {
        out << "error " << q.lastError().text() << Qt::endl;
        return 1;
    }
    db.commit();
    if (argc > 3) {
        QStringList arguments;
        for (int i = 4; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        QString error;
        if (!tolvaren::startDetachedClean(QString::fromLocal8Bit(argv[3]), arguments, &error)) {
            out << "error " << error << Qt::endl;
            return 1;
        }
    }
    out << "ready" << Qt::endl;
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
    }
    db.close();
    return 0;
}
