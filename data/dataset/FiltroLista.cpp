/*
 * Matches a typed search text against the visible fields of a dataset's current record.
 * definirCampos records the names of the visible fields, with date-times kept apart. definirTexto
 * keeps the text upper-cased without accents, plus a copy with letters and digits only. aceita
 * tests date displays against the whole text and every other field against the letters and digits.
 */
#include "data/dataset/FiltroLista.h"

#include "data/Formatacao.h"
#include "data/dataset/DataSet.h"

namespace ds {

namespace {

bool ehDataHora(FieldType t)
{
    return t == FieldType::DateTime;
}

}  // namespace

QString TextoBuscaLista(const QString& texto)
{
    return SomenteAlfanumericos(RemoverAcentos(texto).toUpper());
}

// Both name lists are cleared and refilled, so calling this again after visibility changes
// replaces them.
void FiltroLista::definirCampos(const DataSet& dataSet)
{
    m_camposData.clear();
    m_campos.clear();
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const Field& f = dataSet.field(i);
        if (!f.visible())
            continue;
        (ehDataHora(f.type()) ? m_camposData : m_campos) << f.fieldName();
    }
}

void FiltroLista::definirTexto(const QString& texto)
{
    m_filtro = RemoverAcentos(texto).toUpper();
    m_filtroLetraNum = SomenteAlfanumericos(m_filtro);
}

bool FiltroLista::aceita(const DataSet& dataSet) const
{
    if (m_filtro.isEmpty())
        return true;
    for (const QString& nome : m_camposData) {
        const Field* f = dataSet.findField(nome);
        if (f && !f->isNull() && f->displayText().toUpper().contains(m_filtro))
            return true;
    }
    // A filter of punctuation only has no letters to look for: text fields
    // cannot match it (an empty needle would match every row).
    if (m_filtroLetraNum.isEmpty())
        return false;
    for (const QString& nome : m_campos) {
        const Field* f = dataSet.findField(nome);
        if (f && TextoBuscaLista(f->displayText()).contains(m_filtroLetraNum))
            return true;
    }
    return false;
}

}  // namespace ds
