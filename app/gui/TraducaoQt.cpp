/*
 * Installs Qt's own "qtbase" catalogue for Brazilian Portuguese from Qt's translations folder. The
 * application owns the translator, so it lives as long as the program.
 */
#include "app/gui/TraducaoQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool TraducaoQt::instalar(QCoreApplication& app)
{
    auto* tradutor = new QTranslator(&app);
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    if (!tradutor->load(ptBR, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The catalogue did not load, so the translator is freed here and is never installed.
        delete tradutor;
        return false;
    }
    return QCoreApplication::installTranslator(tradutor);
}
