/*
 * Reopens a dataset and moves to the record a TCadRet names. It remembers the active sort (a named
 * index definition, or else the index field list), reopens under the default order and puts the
 * sort back. It then locates by key for edits and deletes, or by the return fields otherwise.
 */
#include "data/dataset/ReabrirLocalizar.h"

#include "data/dataset/DataSet.h"

#include <QStringList>

#include <optional>

namespace {

const QString kOrdemPadrao = QStringLiteral("DEFAULT_ORDER");

// "A; B" as locate takes it.
QString listaDeCampos(const QString& campos)
{
    // Blank entries are dropped and each name trimmed, so " A ; ;B" gives "A;B".
    QStringList nomes;
    for (const QString& nome : campos.split(QLatin1Char(';')))
        if (!nome.trimmed().isEmpty())
            nomes << nome.trimmed();
    return nomes.join(QLatin1Char(';'));
}

// A one-element list for one field is the plain value locate expects.
QVariant valoresParaLocalizar(const QString& campos, const QVariant& valores)
{
    // With Fields "ID" and FieldValues [42] the result is 42; a list for "A;B" passes through as
    // it is.
    if (!campos.contains(QLatin1Char(';')) && valores.typeId() == QMetaType::QVariantList) {
        const QVariantList lista = valores.toList();
        if (lista.size() == 1)
            return lista.first();
    }
    return valores;
}

}  // namespace

bool ReabrirLocalizar(ds::DataSet& DataSet, const TCadRet& Ret)
{
    // Consult and error results leave the dataset open and positioned as it was.
    if (Ret.DBAction == faCon || Ret.DBAction == faErr)
        return false;

    std::optional<ds::DataSet::IndexDef> indice;
    const QString nomeIndice = DataSet.indexName();
    // DEFAULT_ORDER is not kept as a named index; among definitions with the chosen name, the last
    // match wins.
    if (!nomeIndice.isEmpty() && nomeIndice.compare(kOrdemPadrao, Qt::CaseInsensitive) != 0) {
        for (const ds::DataSet::IndexDef& def : DataSet.indexDefs())
            if (def.name.compare(nomeIndice, Qt::CaseInsensitive) == 0)
                indice = def;
    }
    const QString camposIndice = DataSet.indexFieldNames();

    DataSet.close();
    DataSet.setIndexName(kOrdemPadrao);
    DataSet.open();

    if (indice) {
        DataSet.addIndex(*indice);
        DataSet.setIndexName(indice->name);
    } else {
        DataSet.setIndexFieldNames(camposIndice);
    }

    // A record that is gone (deleted, or no longer matching) is simply not found.
    const QString chaves = listaDeCampos(Ret.KeyFields);
    const QString campos = listaDeCampos(Ret.Fields);
    if ((Ret.DBAction == faEdt || Ret.DBAction == faExc) && !chaves.isEmpty())
        DataSet.locate(chaves, valoresParaLocalizar(chaves, Ret.KeyValues));
    else if (!campos.isEmpty())
        DataSet.locate(campos, valoresParaLocalizar(campos, Ret.FieldValues));
    return true;
}
