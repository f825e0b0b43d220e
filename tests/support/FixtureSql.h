#pragma once

#include "data/firebird/FbConnection.h"

#include <QStringList>
#include <QVariant>

// A client "Fazenda A" (1) with raw materials Ureia (1) and SSP (2) in
// incompatible groups, nutrients N (1, default), P2O5 (2, obligatory) and
// B (3), a contact, and one formulation "Mistura d'Oeste" (1, code M1) made
// with the procedures a new formulation goes through; a client "Fazenda B" (2)
// with nothing. Ids are fixed so tests can name them.
const QStringList& fixturePequena();

// Runs the statements in one transaction and commits.
void executarSql(fb::Connection& con, const QStringList& comandos);

// The first column of the first row (NULL when there is no row).
QVariant valorSql(fb::Connection& con, const QString& sql);

// Every row, its columns as text joined by "|" (NULL as empty).
QStringList linhasSql(fb::Connection& con, const QString& sql);

// The same, as an integer.
qlonglong contar(fb::Connection& con, const QString& sql);
