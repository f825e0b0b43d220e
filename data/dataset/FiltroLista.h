#pragma once

#include <QString>
#include <QVector>

namespace ds {

class DataSet;
class Field;

// The filter a list applies as the user types: a row stays when a visible
// date shows the typed text, or when a visible field's text contains the
// typed letters and digits, accents and case aside ("sao paulo" finds
// "São Paulo", "10/05" finds 10/05/2012).
class FiltroLista {
public:
    // Rebuilds the searched fields from the fields visible now.
    void definirCampos(const DataSet& dataSet);
    void definirTexto(const QString& texto);

    const QString& Filtro() const { return m_filtro; }
    const QString& FiltroLetraNum() const { return m_filtroLetraNum; }
    bool vazio() const { return m_filtro.isEmpty(); }

    // The row test, on the dataset's current record.
    bool aceita(const DataSet& dataSet) const;

private:
    QString m_filtro;
    QString m_filtroLetraNum;
    QVector<QString> m_camposData;  // by name: fields may be rebuilt under us
    QVector<QString> m_campos;
};

// Upper case, accents removed, letters and digits only.
QString TextoBuscaLista(const QString& texto);

}  // namespace ds
