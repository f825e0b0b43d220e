#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The desktop's opener replaced, for as long as the object lives, by a
// script that writes what it was given to `recebido` and ends with `saida`.
struct AbridorFalso {
    QTemporaryDir bin;
    QByteArray pathAntes = qgetenv("PATH");
    QString recebido = bin.filePath(QStringLiteral("recebido"));
    explicit AbridorFalso(int saida)
    {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly);
        script.write(
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n").arg(recebido).arg(saida).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + pathAntes);
    }
    ~AbridorFalso() { qputenv("PATH", pathAntes); }
};
