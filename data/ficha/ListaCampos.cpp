/*
 * Turns the ";" name lists and QVariant value arguments of the entry points into lists, and joins
 * collected values back into one QVariant.
 */
#include "data/ficha/ListaCampos.h"

namespace ListaCampos {

QStringList nomes(const QString& lista)
{
    QStringList r;
    for (const QString& parte : lista.split(u';')) {
        const QString nome = parte.trimmed();
        if (!nome.isEmpty())
            r << nome;
    }
    return r;
}

QVariantList valores(const QVariant& v)
{
    if (v.typeId() == QMetaType::QVariantList)
        return v.toList();
    if (v.typeId() == QMetaType::QStringList) {
        QVariantList r;
        for (const QString& s : v.toStringList())
            r << s;
        return r;
    }
    return {};
}

QVariant juntar(const QVariantList& valores)
{
    // An empty list gives a QVariant holding an empty QVariantList, not a null QVariant.
    return valores.size() == 1 ? valores.first() : QVariant(valores);
}

}  // namespace ListaCampos
