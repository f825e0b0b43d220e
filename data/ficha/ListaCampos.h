#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// Field lists and value lists of the record entry points: names separated by
// ";" (blanks after a separator ignored, empty items skipped) and values as
// a QVariantList, where a single non-list value counts as no element.
namespace ListaCampos {

QStringList nomes(const QString& lista);
QVariantList valores(const QVariant& valores);
// One value for one name, a QVariantList for several.
QVariant juntar(const QVariantList& valores);

}  // namespace ListaCampos
