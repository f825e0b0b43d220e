/*
 * Implements the formulation record's setup and bookkeeping. The master sdForm reads one Form row
 * with its user and client names, next to lookup lists of clients and users. Field handlers,
 * installed on the first open, check the name, code and dollar rate, reset the optimisation status
 * when restrictions change, copy the client's margin and increment, and rebuild raw-material
 * prices when price fields change. cdsAfterPost reacts to posts of the master and of the detail
 * lists. A newly saved formulation gets its nutrients and client raw materials copied in one
 * transaction. TfchFormTipo's modal include asks for the type first.
 */
#include "formulation/TfchForm.h"

#include "formulation/ExibicaoForm.h"
#include "formulation/TTipForm.h"
#include "formulation/TfchFormImpl.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/Interacao.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/dataset/FaixaValor.h"
#include "data/dataset/Field.h"
#include "data/ficha/ListaCampos.h"
#include "data/firebird/FbQuery.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

#include <cmath>

using tfchform::Flag;

namespace {

// Rounds to four decimals. For example 5.123456 becomes 51234.56, which rounds to 51235 and gives
// 5.1235. Stored and configured dollar rates are compared after this rounding, so float noise does
// not count as a difference.
double Round4(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

}  // namespace

// Drops a pending insert or edit and any unapplied change log before refresh. Without this,
// refresh would run with local changes still pending. An inactive dataset is left untouched.
void tfchform::Recarregar(ds::DataSet& d)
{
    if (!d.active())
        return;
    if (d.state() != ds::DataSetState::Browse)
        d.cancel();
    if (d.changeCount() > 0)
        d.cancelUpdates();
    d.refresh();
}

TfchForm::TfchForm() : d(std::make_unique<Impl>(Tdtm::instancia()->sqlCon()))
{
    TNSimpleDataSet& m = d->sdForm;
    m.setObjectName(QStringLiteral("sdForm"));
    m.setCommandText(
        QStringLiteral("select F.*, U.Usr_Nome, C.Cli_Nome from Form F left join Usr U on (U.Usr_Id = F.Usr_Id) "
                       "left join Cli C on (C.Cli_Id = F.Cli_Id) where F.Form_Id = :Form_Id"));
    m.DataSetProvider().setUpdateTableName(QStringLiteral("FORM"));
    m.DataSetProvider().setUpdateMode(AtualizacaoDosDigitados);
    // CustoDolar is calculated on each record and never stored.
    ds::Field& custoDolar =
        m.addField(QStringLiteral("CustoDolar"), ds::FieldType::Float, 0, ds::FieldKind::Calculated);
    custoDolar.setDisplayLabel(QStringLiteral("Custo (US$)"));
    // Computes CustoDolar as FORM_CUSTO / FORM_COTDOLAR. For example, a cost of 500 at a rate of 5
    // gives 100. A rate of 0 yields the cost itself, so no division by zero happens.
    m.onCalcFields = [](ds::DataSet& ds) {
        if (ds.fieldByName(QStringLiteral("FORM_CUSTO")).isNull())
            return;  // nothing optimised yet: no dollar cost either
        const double custo = ds.fieldByName(QStringLiteral("FORM_CUSTO")).asFloat();
        const double cot = ds.fieldByName(QStringLiteral("FORM_COTDOLAR")).asFloat();
        ds.fieldByName(QStringLiteral("CustoDolar")).setValue(cot == 0 ? custo : custo / cot);
    };

    // ligarCampos is called on every open but only installs its handlers once. The rate check runs
    // only for an existing, non-empty record opened for editing, and not during a reload
    // (d->Recarregando).
    m.afterOpen = [this](ds::DataSet& ds) {
        ligarCampos();
        if (!d->Recarregando && DBFormAction == faEdt && !ds.isEmpty())
            VerificarCotacao();
    };
    m.onNewRecord = [this](ds::DataSet&) { NovaFormulacao(); };
    // For a real save, an id is requested from GEN_FORM and the modification time is stamped. Then
    // code and client are checked against other formulations. When check_uq_Form_Cod returns
    // false, the EUserException aborts the post.
    m.beforePost = [](ds::DataSet& ds) {
        // Saving an untouched record stores nothing, not even a new modification time.
        if (ds.state() == ds::DataSetState::Edit && !ds.modified())
            return;
        Tdtm& dtm = *Tdtm::instancia();
        dtm.Gen_Id(ds.fieldByName(QStringLiteral("FORM_ID")), QStringLiteral("GEN_FORM"));
        ds.fieldByName(QStringLiteral("FORM_DHUA")).setValue(QDateTime::currentDateTime());
        if (!dtm.check_uq_Form_Cod(ds.fieldByName(QStringLiteral("FORM_ID")).value(),
                                   ds.fieldByName(QStringLiteral("FORM_COD")).value(),
                                   ds.fieldByName(QStringLiteral("CLI_ID")).value()))
            throw EUserException(
                QStringLiteral("Código de Formulação duplicada para este cliente. Use um código diferente."));
    };

    d->sdLkpCli.setObjectName(QStringLiteral("sdLkpCli"));
    d->sdLkpCli.setCommandText(QStringLiteral("select Cli_Id, Cli_Nome from Cli order by Cli_Nome"));
    // Only CLI_NOME is shown, so a picker shows names alone while CLI_ID still supplies the value.
    d->sdLkpCli.afterOpen = [](ds::DataSet& l) {
        for (int i = 0; i < l.fieldCount(); ++i)
            l.field(i).setVisible(l.field(i).fieldName() == QLatin1String("CLI_NOME"));
        l.fieldByName(QStringLiteral("CLI_NOME")).setDisplayLabel(QStringLiteral("Cliente / Grupo de Soluções"));
    };
    d->sdLkpUsr.setObjectName(QStringLiteral("sdLkpUsr"));
    d->sdLkpUsr.setCommandText(QStringLiteral(
        "select U.Usr_Id, U.Usr_Nome, E.Emp_Nome, U.Usr_Padrao from Usr U left join Emp E on (E.Emp_Id = U.Emp_Id) "
        "order by U.Usr_Nome, E.Emp_Nome"));
    // The id and the default flag stay available to code but are hidden from the picker.
    d->sdLkpUsr.afterOpen = [](ds::DataSet& l) {
        l.fieldByName(QStringLiteral("USR_ID")).setVisible(false);
        l.fieldByName(QStringLiteral("USR_PADRAO")).setVisible(false);
        l.fieldByName(QStringLiteral("USR_NOME")).setDisplayLabel(QStringLiteral("Usuário"));
        l.fieldByName(QStringLiteral("EMP_NOME")).setDisplayLabel(QStringLiteral("Empresa"));
    };

    d->cdsRFP.setObjectName(QStringLiteral("cdsRFP"));
    d->cdsRFN.setObjectName(QStringLiteral("cdsRFN"));
    d->cdsRFPN.setObjectName(QStringLiteral("cdsRFPN"));
    prepararRFP();
    prepararRFN();
    prepararRFPN();
    ligarDetalhe(d->cdsRFP);
    ligarDetalhe(d->cdsRFN);
    ligarDetalhe(d->cdsRFPN);
}

TfchForm::~TfchForm() = default;

ds::DataSet& TfchForm::mestre()
{
    return d->sdForm;
}

ds::DataSet& TfchForm::cdsRFP()
{
    return d->cdsRFP;
}

ds::DataSet& TfchForm::cdsRFN()
{
    return d->cdsRFN;
}

ds::DataSet& TfchForm::ListaClientes()
{
    return d->sdLkpCli;
}

ds::DataSet& TfchForm::ListaUsuarios()
{
    return d->sdLkpUsr;
}

void TfchForm::AbrirListaClientes()
{
    if (!d->sdLkpCli.active())
        d->sdLkpCli.open();
}

void TfchForm::AbrirListaUsuarios()
{
    if (!d->sdLkpUsr.active())
        d->sdLkpUsr.open();
}

ResultadosForm& TfchForm::Resultados()
{
    return d->Resultados;
}

const TemposOtimizacao& TfchForm::Tempos() const
{
    return d->Tempos;
}

const ExplicacaoInviavel& TfchForm::Explicacao() const
{
    return d->Explicacao;
}

// Returns 0 while the master is closed or has no FORM_ID field.
int TfchForm::FormId() const
{
    const ds::Field* f = d->sdForm.active() ? d->sdForm.findField(QStringLiteral("FORM_ID")) : nullptr;
    return f ? f->asInteger() : 0;
}

QString TfchForm::FormNome() const
{
    const ds::Field* f = d->sdForm.active() ? d->sdForm.findField(QStringLiteral("FORM_NOME")) : nullptr;
    return f ? f->asString() : QString();
}

// Reports osNaoCalculado while the master is closed.
TOtimizStatus TfchForm::Status() const
{
    const ds::Field* f = d->sdForm.active() ? d->sdForm.findField(QStringLiteral("FORM_OTIMIZSTATUS")) : nullptr;
    return static_cast<TOtimizStatus>(f ? f->asInteger() : osNaoCalculado);
}

// Does nothing when the status already matches, so an unchanged status never puts the record into
// edit. Edit is entered only from Browse, so a pending insert stays an insert.
void TfchForm::AtribuirStatus(TOtimizStatus status)
{
    ds::DataSet& m = d->sdForm;
    ds::Field& f = m.fieldByName(QStringLiteral("FORM_OTIMIZSTATUS"));
    if (!f.isNull() && f.asInteger() == status)
        return;
    if (m.state() == ds::DataSetState::Browse)
        m.edit();
    f.setValue(static_cast<int>(status));
}

// Compares the trimmed text with Flag(atual), so a value padded with spaces still counts as equal
// and causes no edit.
void TfchForm::AtualizarFlagBiblioteca(bool atual)
{
    ds::DataSet& m = d->sdForm;
    ds::Field& f = m.fieldByName(QStringLiteral("FORM_CLIPRODATUAL"));
    if (f.asString().trimmed() == Flag(atual))
        return;
    if (m.state() == ds::DataSetState::Browse)
        m.edit();
    f.setValue(Flag(atual));
}

// Returns plain "Solução" while there is nothing to show. Otherwise it lists the type, the status
// and the two library flags; FlagLigado chooses entry 1 or 0 of TextoCliProdAtual.
QString TfchForm::Caption() const
{
    const ds::DataSet& m = d->sdForm;
    if (!m.active() || (m.isEmpty() && m.state() == ds::DataSetState::Browse))
        return QStringLiteral("Solução");
    auto atualizada = [&m](const char* campo) {
        return TextoCliProdAtual.at(FlagLigado(m.fieldByName(QLatin1String(campo)).value()) ? 1 : 0);
    };
    return QStringLiteral("Solução: %1 (%2, %3, %4)")
        .arg(TextoDoIndice(m.fieldByName(QStringLiteral("FORM_TIPO")).value(), TextoTipForm),
             QStringLiteral("Otimização: ")
                 + TextoDoIndice(m.fieldByName(QStringLiteral("FORM_OTIMIZSTATUS")).value(), TextoOtimizStatus),
             QStringLiteral("Biblioteca: ") + atualizada("FORM_CLIPRODATUAL"),
             QStringLiteral("Biblioteca do Cliente: ") + atualizada("FORM_CLIPRODTODOS"));
}

// Defaults for a new record. The dollar rate is stored already rounded to four decimals, so a
// later VerificarCotacao finds it equal to the configured one.
void TfchForm::NovaFormulacao()
{
    ds::DataSet& m = d->sdForm;
    m.fieldByName(QStringLiteral("FORM_DATACAD")).setValue(QDateTime::currentDateTime());
    m.fieldByName(QStringLiteral("FORM_OTIMIZSTATUS")).setValue(static_cast<int>(osNaoCalculado));
    m.fieldByName(QStringLiteral("FORM_RESTRICP")).setValue(Flag(true));
    m.fieldByName(QStringLiteral("FORM_RESTRPROD")).setValue(Flag(true));
    m.fieldByName(QStringLiteral("FORM_RESTRPRODOPC")).setValue(Flag(false));
    m.fieldByName(QStringLiteral("FORM_CLIPRODATUAL")).setValue(Flag(false));
    m.fieldByName(QStringLiteral("FORM_CLIPRODTODOS")).setValue(Flag(false));
    m.fieldByName(QStringLiteral("FORM_RESTRPRODINT")).setValue(Flag(false));
    m.fieldByName(QStringLiteral("FORM_COTDOLAR")).setValue(Round4(TConfig::CotDolar()));

    // The first default user, in the order of the user lookup.
    Tdtm::instancia()->sqlCon().run([&m](fb::Transaction& tr) {
        // Only the first row is used. When no user is marked default, USR_ID and USR_NOME stay
        // empty.
        fb::Query q(tr,
                    QStringLiteral("select U.Usr_Id, U.Usr_Nome from Usr U left join Emp E on (E.Emp_Id = U.Emp_Id) "
                                   "where U.Usr_Padrao = 'T' order by U.Usr_Nome, E.Emp_Nome"));
        q.open();
        if (q.next()) {
            m.fieldByName(QStringLiteral("USR_ID")).setValue(q.value(0));
            m.fieldByName(QStringLiteral("USR_NOME")).setValue(q.value(1));
        }
    });
}

// CamposLigados makes the handlers install once per record, although afterOpen repeats on every
// reload.
void TfchForm::ligarCampos()
{
    if (d->CamposLigados)
        return;
    d->CamposLigados = true;
    ds::DataSet& m = d->sdForm;

    // Both names come from joins, so they take no part in the update or where clauses written to
    // FORM.
    m.fieldByName(QStringLiteral("USR_NOME")).setInUpdate(false);
    m.fieldByName(QStringLiteral("CLI_NOME")).setInUpdate(false);
    m.fieldByName(QStringLiteral("USR_NOME")).setInWhere(false);
    m.fieldByName(QStringLiteral("CLI_NOME")).setInWhere(false);

    m.fieldByName(QStringLiteral("FORM_NOME")).setLinhaUnica(true);
    m.fieldByName(QStringLiteral("FORM_COD")).setLinhaUnica(true);
    // Names are unique per client (UQ_FORM_NOME_CLI): another client's
    // formulation may carry the same name.
    m.fieldByName(QStringLiteral("FORM_NOME")).onValidate = [this, &m](ds::Field& f) {
        VerificarNome(f.asString(), m.fieldByName(QStringLiteral("CLI_ID")).value());
    };
    m.fieldByName(QStringLiteral("CLI_ID")).onValidate = [this, &m](ds::Field& f) {
        VerificarNome(m.fieldByName(QStringLiteral("FORM_NOME")).asString(), f.value());
    };
    // An empty rate is accepted; otherwise the rate must lie between 0.01 and 10 inclusive.
    m.fieldByName(QStringLiteral("FORM_COTDOLAR")).onValidate = [](ds::Field& f) {
        if (f.isNull())
            return;
        if (f.asFloat() < 0.01)
            throw EUserException(QStringLiteral("Cotação do dólar não pode ser inferior a 0,01."));
        if (f.asFloat() > 10)
            throw EUserException(QStringLiteral("Cotação do dólar não pode ser superior a 10,00."));
    };
    ExigirFaixa(m.fieldByName(QStringLiteral("FORM_TOLNUTR_MINMAX")), 0, 100);
    // Typed codes are stored in upper case, so "ab1" is saved as "AB1".
    m.fieldByName(QStringLiteral("FORM_COD")).onSetText = [](ds::Field& f, const QString& texto) {
        f.setAsString(texto.toUpper());
    };
    // Changing either restriction flag sends the status back to not calculated through
    // AtribuirStatus.
    auto zerarStatus = [this](ds::Field&) { AtribuirStatus(osNaoCalculado); };
    m.fieldByName(QStringLiteral("FORM_RESTRICP")).onChange = zerarStatus;
    m.fieldByName(QStringLiteral("FORM_RESTRPROD")).onChange = zerarStatus;
    // Copies the client's name, increment and margin into the formulation. Clearing the client, or
    // an id with no Cli row, leaves the previous values in place.
    m.fieldByName(QStringLiteral("CLI_ID")).onChange = [&m](ds::Field& f) {
        if (f.isNull())
            return;
        Tdtm::instancia()->sqlCon().run([&](fb::Transaction& tr) {
            fb::Query q(tr, QStringLiteral(
                                "select Cli_Nome, Cli_Prods_Acresc, Cli_Prods_Margem from Cli where Cli_Id = :Cli_Id"));
            q.bind(QStringLiteral("Cli_Id"), f.value());
            q.open();
            if (q.next()) {
                m.fieldByName(QStringLiteral("CLI_NOME")).setValue(q.value(0));
                m.fieldByName(QStringLiteral("FORM_PRODS_ACRESC")).setValue(q.value(1));
                m.fieldByName(QStringLiteral("FORM_PRODS_MARGEM")).setValue(q.value(2));
            }
        });
    };
    // Runs AbrirRFP to rebuild the list's prices, then closes the list again if it had been
    // closed, so a price change never leaves it open.
    const auto refazerPrecos = [this] {
        const bool aberta = d->cdsRFP.active();
        AbrirRFP();
        if (!aberta)
            d->cdsRFP.close();
    };
    // Acts only while editing and outside a calculation, so new records and changes made by
    // Calcular do not trigger a rebuild.
    auto precos = [this, &m, refazerPrecos](ds::Field&) {
        if (m.state() != ds::DataSetState::Edit || d->Calculando)
            return;
        refazerPrecos();
    };
    for (const QString& campo : d->Precos.campos())
        m.fieldByName(campo).onChange = precos;
    d->Precos.ligar(m, refazerPrecos);
    ExibicaoForm::Mestre(m);
}

// Skipped while the name or the client is missing. Get_Form_Id returning 0 is treated as no match,
// and a match on this record's own id is ignored, so saving again does not clash with itself.
void TfchForm::VerificarNome(const QString& nome, const QVariant& cliId)
{
    if (nome.isEmpty() || cliId.isNull())
        return;
    const int outra = Tdtm::instancia()->Get_Form_Id(nome, cliId.toInt());
    if (outra != 0 && outra != FormId())
        throw EUserException(QStringLiteral("Formulação com o nome '%1' já cadastrada.").arg(nome));
}

// Nothing happens when both rates agree after four-decimal rounding. A visible record asks first;
// a hidden one updates without asking. The new rate is written and the solution recalculated.
void TfchForm::VerificarCotacao()
{
    ds::DataSet& m = d->sdForm;
    const double configurada = Round4(TConfig::CotDolar());
    if (Round4(m.fieldByName(QStringLiteral("FORM_COTDOLAR")).asFloat()) == configurada)
        return;
    if (visivel()
        && interacao().perguntar(QStringLiteral("A cotação do dólar da solução está desatualizada. Deseja atualizar?"))
               != Interacao::Resposta::Sim)
        return;
    if (m.state() == ds::DataSetState::Browse)
        m.edit();
    m.fieldByName(QStringLiteral("FORM_COTDOLAR")).setValue(configurada);
    RecalcularSolucao();
}

void TfchForm::cdsAfterPost(ds::DataSet& dataSet)
{
    // Detail posts: changeCount() == 0 means every change has been applied. A saved composition
    // marks the formulation as not calculated and its library as not current. A saved raw-material
    // row recomputes the total price, except during a calculation.
    if (&dataSet != &d->sdForm) {
        TNBaseFicha::cdsAfterPost(dataSet);
        if (&dataSet == &d->cdsRFPN && dataSet.changeCount() == 0) {
            AtribuirStatus(osNaoCalculado);
            AtualizarFlagBiblioteca(false);
        }
        // A row's new cost gave it a new price: the formulation's follows.
        if (&dataSet == &d->cdsRFP && dataSet.changeCount() == 0 && !d->Calculando)
            Calcular_Preco_Total();
        return;
    }
    const bool inserido = dataSet.updateStatus() == ds::UpdateStatus::Inserted;
    const bool alterado = dataSet.updateStatus() != ds::UpdateStatus::Unmodified;
    // The caller's after-post step must see the formulation complete.
    Proc depois;
    std::swap(depois, maAfterPost);
    try {
        TNBaseFicha::cdsAfterPost(dataSet);
    } catch (...) {
        std::swap(depois, maAfterPost);
        throw;
    }
    std::swap(depois, maAfterPost);
    // The record was inserted and is now Unmodified, meaning the insert was applied. The Form_Id
    // parameter is set so later reads fetch the new row. Nutrients and client raw materials are
    // copied, and usage maxima cleared for tfAdub, all inside one Transacao.
    if (inserido && dataSet.updateStatus() == ds::UpdateStatus::Unmodified) {
        const int id = FormId();
        d->sdForm.setParam(QStringLiteral("Form_Id"), id);
        Tdtm& dtm = *Tdtm::instancia();
        Tdtm::Transacao tr(dtm);
        dtm.CP_Nutr_Form(id);
        dtm.CP_Prod_Cli_Form(dataSet.fieldByName(QStringLiteral("CLI_ID")).asInteger(), id);
        if (dataSet.fieldByName(QStringLiteral("FORM_TIPO")).asInteger() == tfAdub)
            dtm.Clear_RelFormProd_UsoMax(id);
        tr.commit();
    }
    if (maAfterPost && alterado)
        maAfterPost(*this);
}

// --- entry points ---------------------------------------------------------------

const QString TfchFormTipo::CaptionLista = QStringLiteral("Cadastro de Soluções");
const QString TfchFormTipo::SqlLista = QStringLiteral(
    "select Form_Id, Form_Nome, Form_Tipo, Cli_Nome, Form_Cod, Form_DHUA, Form_OtimizStatus, Form_CliProdAtual, "
    "Form_CliProdTodos, Form_RestrProdOpc, Form_DataCad, Usr_Nome from Form "
    "left join Usr on (Usr.Usr_Id = Form.Usr_Id) left join Cli on (Cli.Cli_Id = Form.Cli_Id) "
    "order by Usr_Nome, Cli_Nome, Form_Nome");

const TfchFormTipo& TfchFormTipo::instancia()
{
    static const TfchFormTipo tipo;
    return tipo;
}

// A record is visible only when created inside a modal entry point (s_modal > 0), so hidden
// records never ask questions.
std::unique_ptr<TNBaseFicha> TfchFormTipo::criar() const
{
    auto f = std::make_unique<TfchForm>();
    f->setVisivel(s_modal > 0);
    return f;
}

TCadRet TfchFormTipo::exbModalPropSpecParam(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                            const QString& fields, const QVariant& values,
                                            const QString& readOnlyFields, const QString& retFields, TNDBDic* dic,
                                            const QStringList& paramNames, const QVariant& paramValues) const
{
    // Raises s_modal for the duration of the call; the destructor lowers it again even when an
    // exception escapes.
    struct Modal {
        Modal() { ++s_modal; }
        ~Modal() { --s_modal; }
    } modal;
    // Only an include without Form_Tipo among the preset fields asks for a type; the name is
    // matched ignoring case.
    if (acao != faInc || ListaCampos::nomes(fields).contains(QStringLiteral("Form_Tipo"), Qt::CaseInsensitive))
        return TNFichaTipo::exbModalPropSpecParam(acao, keyFields, keyValues, fields, values, readOnlyFields, retFields,
                                                  dic, paramNames, paramValues);
    const int tipo = SelecionarTipo ? SelecionarTipo() : -1;
    // A cancelled choice, or no selector set, returns faCon with the original keys and creates
    // nothing.
    if (tipo < 0)
        return TCadRet{faCon, keyFields, keyValues, retFields, QVariant()};
    // Form_Tipo is appended to the preset fields and values. For example, fields "Cli_Id" with
    // value 7 and type 1 become "Cli_Id; Form_Tipo" with values [7, 1]. Empty fields give
    // "Form_Tipo" with [1].
    const QString campos =
        fields.trimmed().isEmpty() ? QStringLiteral("Form_Tipo") : fields + QStringLiteral("; Form_Tipo");
    QVariantList valores;
    if (values.typeId() == QMetaType::QVariantList)
        valores = values.toList();
    else if (values.isValid() && !values.isNull())
        valores << values;
    valores << tipo;
    return TNFichaTipo::exbModalPropSpecParam(acao, keyFields, keyValues, campos, QVariant(valores), readOnlyFields,
                                              retFields, dic, paramNames, paramValues);
}
