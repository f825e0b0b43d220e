// The raw-material list, the nutrient requirements and the raw materials'
// prices and library updates of the formulation record.
#include "formulation/TfchForm.h"

#include "formulation/ExibicaoForm.h"
#include "formulation/PrecoMateriaPrima.h"
#include "formulation/PrecosFormulacao.h"
#include "formulation/TfchFormImpl.h"
#include "formulation/LinhasAgrupadas.h"

#include "data/EUserException.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/dataset/FaixaValor.h"
#include "data/dataset/DataSetCongelado.h"
#include "data/dataset/Field.h"
#include "data/dataset/SomenteLeituraTemporaria.h"
#include "data/firebird/Decimal.h"

#include <QScopedValueRollback>

#include <cmath>

using tfchform::Flag;

namespace {

// Returns the field's value as a float, or the given fallback when the field is null, so an empty
// minimum counts as 0 and an empty maximum as the caller's ceiling.
double ValorOu(const ds::Field& f, double padrao)
{
    return f.isNull() ? padrao : f.asFloat();
}

// A minimum above the maximum of the same row, refused as it is typed (in
// either column) and again when the row is saved, naming the row's item.
class MinimoAteMaximo {
public:
    // Holds references to the row's fields, not their values, so every check reads whatever row is
    // current. maxVazio stands for an empty maximum: with 100 for raw-material shares, a minimum
    // of 40 against an empty maximum compares 40 > 100 and passes.
    MinimoAteMaximo(ds::DataSet& l, const char* min, const char* max, double maxVazio, const char* nome)
        : m_min(l.fieldByName(QLatin1String(min))), m_max(l.fieldByName(QLatin1String(max))), m_maxVazio(maxVazio),
          m_nome(l.fieldByName(QLatin1String(nome)))
    {
    }

    // Keeps the range check the fields already have.
    void ligar() const
    {
        // Both columns get the check, so a minimum raised above the maximum and a maximum lowered
        // below the minimum are both refused.
        for (ds::Field* f : {&m_min, &m_max}) {
            // Any handler the field already has runs first. ligarRFP and ligarRFN therefore call
            // ExigirFaixa before ligar, so the range check and this check both stay in force.
            const auto antes = f->onValidate;
            // The rule is copied into the handler, since the MinimoAteMaximo built at the call
            // site is a temporary that is gone when the handler runs. The copy still refers to the
            // same fields.
            f->onValidate = [regra = *this, antes](ds::Field& campo) {
                if (antes)
                    antes(campo);
                regra.conferir();
            };
        }
    }

    void conferir() const
    {
        // Examples: minimum 30 with maximum 20 gives 30 > 20 and is refused. An empty minimum
        // counts as 0, so it is never refused against a maximum of 0 or more. An empty maximum
        // takes maxVazio.
        if (ValorOu(m_min, 0) > ValorOu(m_max, m_maxVazio))
            throw EUserException(
                QStringLiteral("Valor da restrição mínima de %1 não pode ser superior à restrição máxima.")
                    .arg(m_nome.asString().trimmed()));
    }

private:
    // References into the dataset: the fields must outlive this object and every handler that
    // holds a copy of it.
    ds::Field& m_min;
    ds::Field& m_max;
    double m_maxVazio;
    ds::Field& m_nome;
};

}  // namespace

// Sets up the raw-material list before it is opened. It sets the query, the table that writes go
// to, and refusals of inserts, deletes and edits of header rows. The sort is by column 18
// (GRPPROD_ID), then TIPO, so a group's header (1) comes before its items (2), then by name.
void TfchForm::prepararRFP()
{
    TNSimpleDataSet& l = d->cdsRFP;
    // Raw materials (TIPO 2) and one header row per group (TIPO 1), the
    // header first within its group.
    // Columns in the order the window shows them.
    l.setCommandText(QStringLiteral(
        "select cast(2 as smallint) TIPO, cast(P.PROD_NOME as varchar(60)) PROD_NOME, RFP.RELFORMPROD_CUSTO, "
        "RFP.RELFORMPROD_MOEDA, RFP.RELFORMPROD_PRECO, RFP.RELFORMPROD_RESTR, RFP.RELFORMPROD_MIN, "
        "RFP.RELFORMPROD_MAX, RFP.RELFORMPROD_SOLINT, RFP.RELFORMPROD_OPC, RFP.RELFORMPROD_RESTRFIXA, "
        "RFP.RELFORMPROD_QT, RFP.RELFORMPROD_PROP, P.PROD_MACRONUTR, P.PROD_MICRONUTR, RFP.PROD_ID, RFP.FORM_ID, "
        "P.GRPPROD_ID, RFP.RELFORMPROD_CUSTOTOTAL, RFP.RELFORMPROD_CUSTOSOMBRA, RFP.RELFORMPROD_CUSTOMARG, "
        "P.PROD_USOMAX "
        "from RelFormProd RFP inner join Prod P on (P.Prod_Id = RFP.Prod_Id) where RFP.Form_Id = :Form_Id1 "
        "union all "
        "select cast(1 as smallint), cast(G.GRPPROD_NOME as varchar(60)), cast(null as numeric(18,4)), "
        "cast(null as smallint), cast(null as numeric(18,4)), cast(null as char(1)), cast(null as numeric(18,6)), "
        "cast(null as numeric(18,6)), cast(null as char(1)), cast(null as char(1)), cast(null as char(1)), "
        "cast(null as numeric(18,6)), cast(null as numeric(18,6)), cast(null as char(1)), cast(null as char(1)), "
        "cast(null as integer), cast(null as integer), G.GRPPROD_ID, cast(null as numeric(18,4)), "
        "cast(null as numeric(18,4)), cast(null as numeric(18,4)), cast(null as numeric(18,6)) "
        "from GrpProd G where G.GrpProd_Id in (select P2.GrpProd_Id from RelFormProd R2 "
        "inner join Prod P2 on (P2.Prod_Id = R2.Prod_Id) where R2.Form_Id = :Form_Id2) "
        "order by 18, 1, 2"));
    // Writes go to RELFORMPROD alone, though the query also reads Prod and the union adds GrpProd
    // rows.
    l.DataSetProvider().setUpdateTableName(QStringLiteral("RELFORMPROD"));
    // Updates locate the row by the key fields ligarRFP marks, FORM_ID and PROD_ID, and by nothing
    // else.
    l.DataSetProvider().setUpdateMode(ds::UpdateMode::WhereKeyOnly);
    // The fields exist only once the dataset is open, so they are bound here. The RFPLigada flag
    // limits the binding to the first open.
    l.afterOpen = [this](ds::DataSet& ds) {
        ligarRFP();
        ExibicaoForm::ListaMateriasPrimas(ds, d->sdForm);
    };
    // The set of raw materials comes from the query alone: rows cannot be added or removed in this
    // list.
    l.beforeInsert = [](ds::DataSet&) { throw ds::Abort(); };
    l.beforeDelete = [](ds::DataSet&) { throw ds::Abort(); };
    // Header rows are not RelFormProd rows, so they cannot be edited.
    l.beforeEdit = [](ds::DataSet& ds) {
        if (!EhItem(ds))
            throw ds::Abort();
    };
    // The same check again at save time, so a row whose bounds were set without typing in them is
    // still checked before it is written.
    l.beforePost = [](ds::DataSet& ds) {
        MinimoAteMaximo(ds, "RELFORMPROD_MIN", "RELFORMPROD_MAX", 100, "PROD_NOME").conferir();
    };
}

void TfchForm::ligarRFP()
{
    if (d->RFPLigada)
        return;
    d->RFPLigada = true;
    ds::DataSet& l = d->cdsRFP;
    // Only the formulation's own columns are written, keyed by formulation and raw material.
    for (int i = 0; i < l.fieldCount(); ++i) {
        ds::Field& f = l.field(i);
        const QString nome = f.fieldName().toUpper();
        // Only FORM_ID and PROD_ID identify the row, and only those plus the RELFORMPROD_ columns
        // are written. TIPO and the Prod columns are never sent.
        const bool chave = nome == QLatin1String("FORM_ID") || nome == QLatin1String("PROD_ID");
        f.setInKey(chave);
        f.setInUpdate(chave || nome.startsWith(QLatin1String("RELFORMPROD_")));
        f.setInWhere(chave);
        // The query leaves many columns null, header rows most of all, so no column may block a
        // post for being empty.
        f.setRequired(false);
    }
    // Typing a bound turns RELFORMPROD_RESTR on ("T") and marks the solution as not calculated.
    // Clearing a bound leaves the flag as it is but still marks the status.
    auto limite = [this, &l](ds::Field& f) {
        // While Calculando is set, changes come from code writing results or prices, not from the
        // user, so the status must not change.
        if (d->Calculando)
            return;
        if (!f.isNull())
            l.fieldByName(QStringLiteral("RELFORMPROD_RESTR")).setValue(Flag(true));
        AtribuirStatus(osNaoCalculado);
    };
    l.fieldByName(QStringLiteral("RELFORMPROD_MIN")).onChange = limite;
    l.fieldByName(QStringLiteral("RELFORMPROD_MAX")).onChange = limite;
    // Both bounds are checked against the range 0 to 1000.
    ExigirFaixa(l.fieldByName(QStringLiteral("RELFORMPROD_MIN")), 0, 1000);
    ExigirFaixa(l.fieldByName(QStringLiteral("RELFORMPROD_MAX")), 0, 1000);
    // Comes after ExigirFaixa so that the wrapper keeps the range check.
    MinimoAteMaximo(l, "RELFORMPROD_MIN", "RELFORMPROD_MAX", 100, "PROD_NOME").ligar();
    l.fieldByName(QStringLiteral("RELFORMPROD_RESTR")).onChange = [this](ds::Field&) {
        if (!d->Calculando)
            AtribuirStatus(osNaoCalculado);
    };
    // A cost change reprices its own row at once, marks the solution as not calculated, and passes
    // false to AtualizarFlagBiblioteca.
    l.fieldByName(QStringLiteral("RELFORMPROD_CUSTO")).onChange = [this, &l](ds::Field&) {
        if (d->Calculando)
            return;
        // The price column is the user's to read only: prices are written here.
        const ds::SomenteLeituraTemporaria gravavel(l.fieldByName(QStringLiteral("RELFORMPROD_PRECO")), false);
        // PrecoDaLinha reads this same row's cost and currency with the formulation's margin,
        // increment, currency and rate.
        l.fieldByName(QStringLiteral("RELFORMPROD_PRECO")).setValue(PrecoDaLinha());
        AtribuirStatus(osNaoCalculado);
        AtualizarFlagBiblioteca(false);
    };
    // A currency change marks the status and passes false to AtualizarFlagBiblioteca, as a cost
    // change does.
    l.fieldByName(QStringLiteral("RELFORMPROD_MOEDA")).onChange = [this](ds::Field&) {
        if (d->Calculando)
            return;
        AtribuirStatus(osNaoCalculado);
        AtualizarFlagBiblioteca(false);
    };
}

// Sets up the nutrient requirements. The inner join lists only nutrients that already have a
// RelFormNutr row for this formulation, so no row can be added here.
void TfchForm::prepararRFN()
{
    TNSimpleDataSet& l = d->cdsRFN;
    // Columns in the order the window shows them.
    l.setCommandText(QStringLiteral(
        "select N.NUTR_NOME, N.NUTR_ABREV, N.NUTR_UNID, RFN.RELFORMNUTR_RESTR, RFN.RELFORMNUTR_MIN, "
        "RFN.RELFORMNUTR_MAX, RFN.RELFORMNUTR_QT, RFN.RELFORMNUTR_PROP, RFN.FORM_ID, RFN.NUTR_ID, N.NUTR_ORDEM, "
        "N.NUTR_UNIDADUB from RelFormNutr RFN inner join Nutr N on (N.Nutr_Id = RFN.Nutr_Id) "
        "where RFN.Form_Id = :Form_Id order by N.Nutr_Ordem, N.Nutr_Nome"));
    l.DataSetProvider().setUpdateTableName(QStringLiteral("RELFORMNUTR"));
    l.DataSetProvider().setUpdateMode(ds::UpdateMode::WhereKeyOnly);
    l.afterOpen = [this](ds::DataSet& ds) {
        ligarRFN();
        ExibicaoForm::ListaNutrientes(ds, d->sdForm);
    };
    l.beforeInsert = [](ds::DataSet&) { throw ds::Abort(); };
    l.beforeDelete = [](ds::DataSet&) { throw ds::Abort(); };
    // 1.0e9 stands for an empty maximum. It is far above the 100000 ceiling of the maximum column,
    // so an empty maximum never refuses a minimum.
    l.beforePost = [](ds::DataSet& ds) {
        MinimoAteMaximo(ds, "RELFORMNUTR_MIN", "RELFORMNUTR_MAX", 1.0e9, "NUTR_NOME").conferir();
    };
}

void TfchForm::ligarRFN()
{
    if (d->RFNLigada)
        return;
    d->RFNLigada = true;
    ds::DataSet& l = d->cdsRFN;
    // Same rule as the raw-material list: a typed bound turns RELFORMNUTR_RESTR on and marks the
    // status.
    auto limite = [this, &l](ds::Field& f) {
        if (!f.isNull())
            l.fieldByName(QStringLiteral("RELFORMNUTR_RESTR")).setValue(Flag(true));
        AtribuirStatus(osNaoCalculado);
    };
    l.fieldByName(QStringLiteral("RELFORMNUTR_MIN")).onChange = limite;
    l.fieldByName(QStringLiteral("RELFORMNUTR_MAX")).onChange = limite;
    // The minimum is limited to 0 to 1000 and the maximum to 0 to 100000.
    ExigirFaixa(l.fieldByName(QStringLiteral("RELFORMNUTR_MIN")), 0, 1000);
    ExigirFaixa(l.fieldByName(QStringLiteral("RELFORMNUTR_MAX")), 0, 100000);
    MinimoAteMaximo(l, "RELFORMNUTR_MIN", "RELFORMNUTR_MAX", 1.0e9, "NUTR_NOME").ligar();
    l.fieldByName(QStringLiteral("RELFORMNUTR_RESTR")).onChange = [this](ds::Field&) {
        AtribuirStatus(osNaoCalculado);
    };
}

// The query uses the formulation id twice (items and group headers), so both parameters get it.
// The list then goes back to its first row and every price is computed again from the
// formulation's current settings.
void TfchForm::AbrirRFP()
{
    TNSimpleDataSet& l = d->cdsRFP;
    l.reabrir({{QStringLiteral("Form_Id1"), FormId()}, {QStringLiteral("Form_Id2"), FormId()}});
    l.first();
    Calcular_Precos();
}

void TfchForm::AbrirRFN()
{
    d->cdsRFN.reabrir({{QStringLiteral("Form_Id"), FormId()}});
}

// Works on the current row of cdsRFP: callers must position the list first. The result comes from
// PrecoMateriaPrima::Preco with the form's margin, increment, currency, rate and the configured
// dollar rate.
QVariant TfchForm::PrecoDaLinha()
{
    const ds::DataSet& m = d->sdForm;
    const ds::DataSet& l = d->cdsRFP;
    const AjustePreco ajuste{m.fieldByName(QStringLiteral("FORM_PRODS_MARGEM")).asFloat(),
                             m.fieldByName(QStringLiteral("FORM_PRODS_ACRESC")).asFloat(),
                             m.fieldByName(QStringLiteral("FORM_PRODS_MOEDA")).asInteger(),
                             m.fieldByName(QStringLiteral("FORM_COTDOLAR")).asFloat(), TConfig::CotDolar()};
    return PrecoMateriaPrima::Preco(l.fieldByName(QStringLiteral("RELFORMPROD_CUSTO")).value(),
                                    l.fieldByName(QStringLiteral("RELFORMPROD_MOEDA")).value(), ajuste);
}

// Sets Calculando and makes the price column writable for the loop only. Both are restored when
// the block ends, even on an exception, before the total is summed.
void TfchForm::Calcular_Precos()
{
    ds::DataSet& l = d->cdsRFP;
    if (!l.active())
        return;
    {
        const QScopedValueRollback<bool> calculando(d->Calculando, true);
        const ds::SomenteLeituraTemporaria gravavel(l.fieldByName(QStringLiteral("RELFORMPROD_PRECO")), false);
        ParaCadaMateriaPrima(l, [&] {
            const QVariant preco = PrecoDaLinha();
            l.edit();
            l.fieldByName(QStringLiteral("RELFORMPROD_PRECO")).setValue(preco);
            l.post();
        });
    }
    Calcular_Preco_Total();
}

// Sums price times share over item rows; header rows are skipped. If the list is closed, it is
// opened with the current id for the sum and closed again.
void TfchForm::Calcular_Preco_Total()
{
    ds::DataSet& l = d->cdsRFP;
    const bool aberta = l.active();
    if (!aberta) {
        l.setParam(QStringLiteral("Form_Id1"), FormId());
        l.setParam(QStringLiteral("Form_Id2"), FormId());
        l.open();
    }
    PrecoTotalFormulacao total;
    for (int linha = 0; linha < l.recordCount(); ++linha) {
        l.readRow(linha, [&] {
            if (EhItem(l))
                total.Somar(l.fieldByName(QStringLiteral("RELFORMPROD_PRECO")).value(),
                            l.fieldByName(QStringLiteral("RELFORMPROD_PROP")).asFloat());
        });
    }
    if (!aberta)
        l.close();
    ds::DataSet& m = d->sdForm;
    ds::Field& preco = m.fieldByName(QStringLiteral("FORM_PRECO"));
    // An unchanged total writes nothing and leaves the field alone.
    if (total.Igual(preco.value()))
        return;
    // The sum of prices stored at once is stored at once too: it is no
    // change of the user's to save, to ask about or to lose on Cancelar.
    const int id = FormId();
    // With id 0 the formulation has no stored row, so only the field is set.
    if (id != 0)
        Tdtm::instancia()->executar([&](fb::Transaction& tr) { total.Gravar(tr, id, preco.value()); });
    m.valorDoBanco(preco, total.Valor());
}

// Writes "T" or "F" into the named column of every raw-material row, posting each row in turn.
void TfchForm::MarcarTodos(const QString& campo, bool marcar)
{
    ds::DataSet& l = d->cdsRFP;
    if (!l.active())
        return;
    ds::Field& f = l.fieldByName(campo);
    ParaCadaMateriaPrima(l, [&] {
        l.edit();
        f.setValue(Flag(marcar));
        l.post();
    });
}

// Copies each raw material listed in the stored formulation with CP_CliProd_FormProd, in one
// transaction. It then posts the record and stores the prices again. Last, it reloads the record
// and reopens the list only if it was open before.
void TfchForm::Atualizar_Prod()
{
    ds::DataSet& l = d->cdsRFP;
    const bool aberta = l.active();
    // Reopens from the database, so the ids are the stored ones, not unsaved edits.
    AbrirRFP();
    Tdtm& dtm = *Tdtm::instancia();
    const int id = FormId();
    QList<int> prods;
    for (int linha = 0; linha < l.recordCount(); ++linha)
        l.readRow(linha, [&] {
            if (EhItem(l))
                prods << l.fieldByName(QStringLiteral("PROD_ID")).asInteger();
        });
    {
        // All raw materials or none: a half-updated library would pass for an updated one.
        Tdtm::Transacao tr(dtm);
        for (int prod : prods)
            dtm.CP_CliProd_FormProd(prod, id);
        tr.commit();
    }
    // The copies changed rows under the list, so it is closed rather than left showing old values.
    l.close();
    AtualizarFlagBiblioteca(true);
    AtribuirStatus(osNaoCalculado);
    ds::DataSet& m = d->sdForm;
    // Pending record changes are posted first, because the reload below drops anything pending.
    if (m.state() != ds::DataSetState::Browse)
        m.post();
    // The copies carry the client's prices: this formulation's own margin,
    // increment and rate make them again, once they are stored.
    if (m.state() == ds::DataSetState::Browse) {
        // Runs only when the post left the record in browse mode; a failed post skips the price
        // rewrite and the reload.
        dtm.executar([id](fb::Transaction& tr) { PrecosFormulacao::Regravar(tr, id); });
        // Keeps the load-time checks quiet during this reload.
        const QScopedValueRollback<bool> recarregando(d->Recarregando, true);
        tfchform::Recarregar(m);
    }
    if (aberta)
        AbrirRFP();
}

// Copies the client's library into the formulation with CP_Prod_Cli_Form, then stores
// FORM_CLIPRODTODOS as "T", editing the record first if needed. The list is reloaded only if it is
// open.
void TfchForm::ImportarBiblioCli()
{
    ds::DataSet& m = d->sdForm;
    Tdtm::instancia()->CP_Prod_Cli_Form(m.fieldByName(QStringLiteral("CLI_ID")).asInteger(), FormId());
    if (m.state() == ds::DataSetState::Browse)
        m.edit();
    m.fieldByName(QStringLiteral("FORM_CLIPRODTODOS")).setValue(Flag(true));
    m.post();
    if (d->cdsRFP.active())
        AbrirRFP();
}
