/*
 * Builds an in-memory conversion table from Pares, with a forward row and a reverse row using the
 * reciprocal factor for each pair. Only the origin value can be typed. The result is a calculated
 * field, value times factor. After montar, inserts are aborted, and deletes are aborted at all
 * times. resultado posts pending input before reading the current row's result.
 */
#include "masterdata/TabelaConvUnid.h"

#include "data/dataset/Field.h"

// Each factor multiplies the typed value: 2 in the P2O5 to P row gives 2 × 0.43642 = 0.87284.
const TabelaConvUnid::Par TabelaConvUnid::Pares[7] = {
    {"P2O5", "P", 0.43642}, {"K2O", "K", 0.83015}, {"CaO", "Ca", 0.7147}, {"MgO", "Mg", 0.603},
    {"%", "Kg/t", 10},      {"%", "g/Kg", 10},     {"%", "mg/Kg", 10000},
};

namespace {

const QString kOrigemNome = QStringLiteral("Origem_Nome");
const QString kOrigemValor = QStringLiteral("Origem_Valor");
const QString kFator = QStringLiteral("Fator");
const QString kDestNome = QStringLiteral("Dest_Nome");
const QString kDestValor = QStringLiteral("Dest_Valor");

}  // namespace

TabelaConvUnid::TabelaConvUnid()
{
    m_cds.setObjectName(QStringLiteral("cdsConv"));
    m_cds.addField(kOrigemNome, ds::FieldType::String, 10).setDisplayLabel(QStringLiteral("de unidade"));
    m_cds.addField(kOrigemValor, ds::FieldType::Float).setDisplayLabel(QStringLiteral("digite o valor"));
    m_cds.addField(kFator, ds::FieldType::Float).setVisible(false);
    m_cds.addField(kDestNome, ds::FieldType::String, 10).setDisplayLabel(QStringLiteral("para unidade"));
    // Calculated and read-only, so it is refilled by onCalcFields rather than typed.
    ds::Field& dest = m_cds.addField(kDestValor, ds::FieldType::Float, 0, ds::FieldKind::Calculated);
    dest.setDisplayLabel(QStringLiteral("resultado"));
    dest.setDisplayFormat(QStringLiteral("#,0.########"));
    dest.setReadOnly(true);
    m_cds.setLogChanges(false);
    m_cds.onCalcFields = [](ds::DataSet& d) {
        const ds::Field& valor = d.fieldByName(kOrigemValor);
        ds::Field& resultado = d.fieldByName(kDestValor);
        if (valor.isNull())
            resultado.clear();
        else
            resultado.setValue(valor.asFloat() * d.fieldByName(kFator).asFloat());
    };
    // montar clears m_protegida so that its own appends pass; afterwards any insert is aborted.
    m_cds.beforeInsert = [this](ds::DataSet&) {
        if (m_protegida)
            throw ds::Abort();
    };
    m_cds.beforeDelete = [](ds::DataSet&) { throw ds::Abort(); };
}

void TabelaConvUnid::montar()
{
    m_protegida = false;
    m_cds.close();
    m_cds.open();
    const auto linha = [this](const char* de, const char* para, double fator) {
        m_cds.append();
        m_cds.fieldByName(kOrigemNome).setValue(QString::fromUtf8(de));
        m_cds.fieldByName(kFator).setValue(fator);
        m_cds.fieldByName(kDestNome).setValue(QString::fromUtf8(para));
        m_cds.post();
    };
    for (const Par& p : Pares) {
        linha(p.origem, p.destino, p.fator);
        // Reverse row: P to P2O5 uses 1 / 0.43642, about 2.291.
        linha(p.destino, p.origem, 1.0 / p.fator);
    }
    // Locked only after the rows are filled, because the appends above write these fields.
    for (const QString& nome : {kOrigemNome, kFator, kDestNome})
        m_cds.fieldByName(nome).setReadOnly(true);
    m_protegida = true;
    m_cds.first();
}

QVariant TabelaConvUnid::resultado()
{
    // Before montar, or with no rows, there is nothing to read, so an invalid QVariant is
    // returned.
    if (!m_cds.active() || m_cds.isEmpty())
        return {};
    // A value still being typed is unposted; posting it makes the calculated result include it.
    if (m_cds.state() != ds::DataSetState::Browse)
        m_cds.post();
    return m_cds.fieldByName(kDestValor).value();
}
