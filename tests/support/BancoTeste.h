#pragma once

#include "data/firebird/FbConnection.h"

#include <QString>
#include <QTemporaryDir>

// A fresh database made from the program's scripts, in a temporary folder
// that disappears with the object. The first one of a test run is built from
// the scripts; later ones are copies of it, which is much quicker.
class BancoTeste {
public:
    explicit BancoTeste(bool comDemo = true);

    const QString& arquivo() const { return m_arquivo; }
    fb::ConnectionParams params() const;
    QString pasta() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_arquivo;
};
