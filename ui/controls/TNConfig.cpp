/*
 * Holds the grid colours and fonts and keeps a guarded pointer to the first live instance;
 * compartilhado creates one, parented to the application, when that pointer is empty.
 */
#include "ui/controls/TNConfig.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<TNConfig>& instanciaCompartilhada()
{
    // QPointer clears itself when that instance is destroyed, so the next instance constructed, or
    // the next compartilhado call, takes its place.
    static QPointer<TNConfig> instancia;
    return instancia;
}

TNConfig::Fonte fontePadrao(const QColor& cor)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    return {f, cor};
}

}  // namespace

TNConfig::TNConfig(QObject* parent)
    : QObject(parent), bkGridColor1(0xB3, 0xDE, 0xF8), bkGridColor2(0xC5, 0xE5, 0xF9), bkGridColorA(0xEB, 0xF6, 0xFD),
      bkGridColorB(0x00, 0x93, 0xDD), GridFont1(fontePadrao(Qt::black)), GridFont2(fontePadrao(Qt::black)),
      GridFontA(fontePadrao(Qt::black)), GridFontB(fontePadrao(Qt::white))
{
    if (!instanciaCompartilhada())
        instanciaCompartilhada() = this;
}

TNConfig::~TNConfig() = default;

TNConfig& TNConfig::compartilhado()
{
    if (!instanciaCompartilhada())
        new TNConfig(QCoreApplication::instance());  // registers itself
    return *instanciaCompartilhada();
}
