/*
 * Works out a mix of raw materials for a client's nutrient requirements, costed per raw material,
 * in two phases, and shows or saves it. The constructor reads the nutrient contents, with the
 * client's replacing the library's. It then builds four in-memory lists: requirements, candidate
 * raw materials, the mix and its composition. BuscarSolucao marks candidates that hold a
 * restricted nutrient and solves phase 1 with only the restricted nutrients. It then solves phase
 * 2 with every item nutrient but only the raw materials phase 1 used. ExibirSolucao writes each
 * solution back into the lists; SalvarComoProduto stores the final mix as a new raw material with
 * its contents.
 */
#include "formulation/SolucaoMicro.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/FormatoNumero.h"
#include "data/Interacao.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSetCongelado.h"
#include "data/dataset/Field.h"
#include "data/ficha/TNFichaTipo.h"
#include "data/firebird/FbQuery.h"
#include "data/selecao/SelecaoItemGrupo.h"
#include "formulation/ExibicaoForm.h"
#include "solver/ResolverModelo.h"
#include "solver/TAmbienteOtimizador.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Upper bound for quantities and for a Max left empty, so such rows do not limit the mix.
constexpr double Infinito = 1e9;
// Quantities below this are solver noise, not raw material in the mix.
constexpr double Zero = 1e-9;

QString F(const char* nome)
{
    return QLatin1String(nome);
}

// A field created without a label is hidden; a positive width sets its display width, and tamanho
// is passed to addField as the field's size.
ds::Field& campo(ds::DataSet& d, const char* nome, ds::FieldType tipo, const QString& rotulo = QString(),
                 int largura = 0, int tamanho = 0)
{
    ds::Field& f = d.addField(F(nome), tipo, tamanho);
    if (rotulo.isEmpty())
        f.setVisible(false);
    else
        f.setDisplayLabel(rotulo);
    if (largura > 0)
        f.setDisplayWidth(largura);
    return f;
}

// Runs f on every row, back on the row it started from.
template <typename Fn> void paraCada(ds::DataSet& d, Fn&& f)
{
    const ds::DataSetCongelado congelado(d);
    // Rows are numbered from 1, so the loop visits 1 to recordCount.
    for (int i = 1; i <= d.recordCount(); ++i) {
        d.setRecNo(i);
        f();
    }
}

// Also into the columns the user only reads.
void gravar(ds::DataSet& d, const char* nome, const QVariant& v)
{
    // A browsing dataset is put into edit; the caller posts. The read-only flag is restored even
    // when setValue throws.
    if (d.state() == ds::DataSetState::Browse)
        d.edit();
    ds::Field& f = d.fieldByName(F(nome));
    const bool soLeitura = f.readOnly();
    f.setReadOnly(false);
    try {
        f.setValue(v);
    } catch (...) {
        f.setReadOnly(soLeitura);
        throw;
    }
    f.setReadOnly(soLeitura);
}

template <typename Fn> void carregar(ds::DataSet& d, Tdtm& dtm, const QString& sql, int cliId, Fn&& linha)
{
    // Each query row becomes one record from the vector linha returns, in field order. endLoad
    // runs before an exception is passed on, so the dataset is not left loading.
    d.open();
    d.beginLoad();
    try {
        dtm.executar([&](fb::Transaction& tr) {
            fb::Query q(tr, sql);
            // Cli_Id is bound only when the SQL names it, so queries without the parameter share
            // this loader.
            if (sql.contains(QStringLiteral(":Cli_Id")))
                q.bind(QStringLiteral("Cli_Id"), cliId);
            q.open();
            while (q.next())
                d.appendLoaded(linha(q));
        });
    } catch (...) {
        d.endLoad();
        throw;
    }
    d.endLoad();
}

// The model's file of one phase, with its earlier reports gone so none is taken for this run's.
QString ArquivoFase(int fase)
{
    const QString pasta = Pastas::DirTempProcesso();
    // An empty folder would turn the file into a bare relative name, so the search stops with a
    // message instead.
    if (pasta.isEmpty())
        throw EUserException(QStringLiteral("A pasta temporária do programa não foi definida."));
    QDir().mkpath(pasta);
    // The folder is joined without a separator, so Pastas::DirTempProcesso must end with one;
    // phase 1 gives solmicro1.lp.
    const QString arquivo = pasta + QStringLiteral("solmicro%1.lp").arg(fase);
    for (const char* ext : {".txt", ".inv"})
        QFile::remove(arquivo + QLatin1String(ext));
    return arquivo;
}

}  // namespace

SolucaoMicro::SolucaoMicro(Tdtm& dtm, int cliId) : m_dtm(dtm), m_cliId(cliId)
{
    // Change logging is off because these lists are edited in memory only and never applied to the
    // database.
    for (ds::DataSet* d : {&sdNutr, &sdProd, &cdsSolProd, &sdSolNutr})
        d->setLogChanges(false);
    sdNutr.setObjectName(QStringLiteral("sdNutr"));
    sdProd.setObjectName(QStringLiteral("sdProd"));
    cdsSolProd.setObjectName(QStringLiteral("cdsSolProd"));
    sdSolNutr.setObjectName(QStringLiteral("sdSolNutr"));
    // Contents and m_colunas must be read before the lists are built, since criarMistura adds one
    // column per entry; setTipoSol needs the fields to exist.
    lerTeores();
    criarListas();
    setTipoSol(tfForm);
}

void SolucaoMicro::lerTeores()
{
    m_dtm.executar([&](fb::Transaction& tr) {
        // The client's own composition replaces the library's for the raw materials it has.
        fb::Query q(tr,
                    QStringLiteral("select RPN.Prod_Id, RPN.Nutr_Id, RPN.RelProdNutr_Qt from RelProdNutr RPN "
                                   "where not exists (select 1 from RelCliProd RCP where RCP.Prod_Id = RPN.Prod_Id "
                                   "and RCP.Cli_Id = :Cli_Id) "
                                   "union all "
                                   "select RCPN.Prod_Id, RCPN.Nutr_Id, RCPN.RelCliProdNutr_Qt from RelCliProdNutr RCPN "
                                   "where RCPN.Cli_Id = :Cli_Id"));
        q.bind(QStringLiteral("Cli_Id"), m_cliId);
        q.open();
        while (q.next())
            m_teores.insert(chave(q.value(0).toInt(), q.value(1).toInt()), VarToFloat0(q.value(2)));
        // Only nutrients found in RelProdNutr become mix columns, ordered by Nutr_Ordem and then
        // by id.
        fb::Query c(tr, QStringLiteral("select distinct N.Nutr_Id, N.Nutr_Ordem from RelProdNutr RPN "
                                       "inner join Nutr N on (N.Nutr_Id = RPN.Nutr_Id) order by 2, 1"));
        c.open();
        while (c.next())
            m_colunas << c.value(0).toInt();
    });
}

void SolucaoMicro::criarListas()
{
    criarRequisitos();
    criarCandidatos();
    criarMistura();
    criarComposicao();
}

// Each group's header row before its nutrients.
void SolucaoMicro::criarRequisitos()
{
    using ds::FieldType;
    const auto unidade = [](ds::Field& f, const QStringList& nomes) {
        // The unit code is shown as the name at that index; a null or out-of-range code shows
        // empty text.
        f.onGetText = [nomes](const ds::Field& c, QString& texto, bool) {
            texto = c.isNull() ? QString() : nomes.value(c.asInteger());
        };
    };
    campo(sdNutr, "NUTR_NOME", FieldType::String, QStringLiteral("Nutriente"), 20, 30).setReadOnly(true);
    unidade(campo(sdNutr, "NUTR_UNIDADUB", FieldType::Integer, QStringLiteral("Unid (Qt)"), 8), NomePeso);
    unidade(campo(sdNutr, "NUTR_UNID", FieldType::Integer, QStringLiteral("Unid (Prop)"), 8), NomeProp);
    sdNutr.fieldByName(F("NUTR_UNIDADUB")).setReadOnly(true);
    sdNutr.fieldByName(F("NUTR_UNID")).setReadOnly(true);
    campo(sdNutr, "RESTR", FieldType::Boolean, QStringLiteral("Restr"), 6);
    for (const auto& [nome, rotulo] : {std::pair{"MIN", "Min"}, std::pair{"MAX", "Max"}}) {
        ds::Field& f = campo(sdNutr, nome, FieldType::Float, QLatin1String(rotulo), 10);
        // Typing a Min or Max ticks RESTR for that row; clearing one leaves RESTR as it was.
        f.onChange = [this](ds::Field& c) {
            if (!c.isNull())
                sdNutr.fieldByName(F("RESTR")).setValue(true);
        };
    }
    sdNutr.fieldByName(F("MAX")).onValidate = [](ds::Field& c) {
        if (!c.isNull() && (c.asFloat() < 0 || c.asFloat() > MaxRequisito))
            throw EUserException(QStringLiteral("O valor de Max deve estar entre 0 e 100000."));
    };
    sdNutr.fieldByName(F("MIN")).onValidate = [](ds::Field& c) {
        if (!c.isNull() && c.asFloat() < 0)
            throw EUserException(QStringLiteral("O valor de Min não pode ser negativo."));
    };
    campo(sdNutr, "NUTR_ABREV", FieldType::String, QString(), 0, 20);
    for (const char* nome : {"NUTR_ID", "TIPO", "NUTR_ORDEM", "GRPNUTR_ID"})
        campo(sdNutr, nome, FieldType::Integer);
    // Requirement rows can be neither added nor deleted, and only item rows can be edited, so
    // header rows stay fixed.
    sdNutr.beforeInsert = [](ds::DataSet&) { throw ds::Abort(); };
    sdNutr.beforeDelete = [](ds::DataSet&) { throw ds::Abort(); };
    sdNutr.beforeEdit = [](ds::DataSet& d) {
        if (d.fieldByName(F("TIPO")).asInteger() != SelecaoItemGrupo::TipoItem)
            throw ds::Abort();
    };
    // Ordering by group id, then TIPO, puts each header (1) right before its nutrients (2), which
    // follow in their order and then by name.
    carregar(sdNutr, m_dtm,
             QStringLiteral("select Nutr_Nome, Nutr_UnidAdub, Nutr_Unid, Nutr_Abrev, Nutr_Id, cast(2 as smallint), "
                            "Nutr_Ordem, GrpNutr_Id from Nutr "
                            "union all "
                            "select GrpNutr_Nome, null, null, '', GrpNutr_Id, cast(1 as smallint), GrpNutr_Ordem, "
                            "GrpNutr_Id from GrpNutr "
                            "order by 8, 6, 7, 1"),
             m_cliId, [](const fb::Query& q) {
                 // The values follow the field order: name, the two units, RESTR false, MIN and
                 // MAX empty, then abbreviation, id, TIPO, order and group.
                 return QVector<QVariant>{q.value(0), q.value(1), q.value(2), false,      QVariant(), QVariant(),
                                          q.value(3), q.value(4), q.value(5), q.value(6), q.value(7)};
             });
}

// The cost and the share of a raw material in the mix, in the candidates and in the mix.
void SolucaoMicro::colunasCusto(ds::DataSet& d)
{
    campo(d, "MOEDA", ds::FieldType::Integer);
    campo(d, "CUSTO", ds::FieldType::Float, QStringLiteral("Custo / t"), 14);
    // The cost is displayed in the currency given by each row's own MOEDA.
    ExibicaoForm::MoedaDaLinha(d.fieldByName(F("CUSTO")), QStringLiteral("MOEDA"));
}

void SolucaoMicro::colunasMistura(ds::DataSet& d)
{
    campo(d, "QT", ds::FieldType::Float, QStringLiteral("Qt (Kg)"), 10).setDisplayFormat(QStringLiteral("0.00"));
    campo(d, "PROP", ds::FieldType::Float, QStringLiteral("Prop"), 10).setDisplayFormat(QStringLiteral("0.00 %"));
    campo(d, "CUSTOTOTAL", ds::FieldType::Float, QStringLiteral("Custo Total"), 14)
        .setDisplayFormat(QStringLiteral("R$ #,###,##0.00"));
}

// The client's cost when it has the raw material, else the library's.
void SolucaoMicro::criarCandidatos()
{
    using ds::FieldType;
    campo(sdProd, "SEL", FieldType::Boolean, QStringLiteral("Seleção"), 7);
    ExibicaoForm::SimNao(campo(sdProd, "NUTR", FieldType::Boolean, QStringLiteral("Nutrientes"), 9));
    sdProd.fieldByName(F("NUTR")).setReadOnly(true);
    campo(sdProd, "PROD_NOME", FieldType::String, QStringLiteral("Matéria-Prima"), 30, 60).setReadOnly(true);
    colunasCusto(sdProd);
    sdProd.fieldByName(F("CUSTO")).setReadOnly(true);
    campo(sdProd, "CLI_ID", FieldType::Integer);
    colunasMistura(sdProd);
    for (const char* nome : {"QT", "PROP", "CUSTOTOTAL"})
        sdProd.fieldByName(F(nome)).setReadOnly(true);
    campo(sdProd, "PROD_ID", FieldType::Integer);
    sdProd.beforeInsert = [](ds::DataSet&) { throw ds::Abort(); };
    sdProd.beforeDelete = [](ds::DataSet&) { throw ds::Abort(); };
    // Each row starts selected with NUTR false until MarcarRelevantes runs. A client row with an
    // empty cost gives a null CUSTO, which MontarModelo refuses.
    carregar(
        sdProd, m_dtm,
        QStringLiteral("/* Trazer produtos do cliente (Cli_Id preenchido) ou genéricos (Cli_Id NULL) */ "
                       "select P.Prod_Nome, coalesce(RCP.RelCliProd_Moeda, P.Prod_Moeda), "
                       "iif(RCP.Cli_Id is null, P.Prod_Custo, RCP.RelCliProd_Custo), RCP.Cli_Id, P.Prod_Id "
                       "from Prod P left join RelCliProd RCP on (RCP.Prod_Id = P.Prod_Id and RCP.Cli_Id = :Cli_Id) "
                       "order by P.Prod_Nome"),
        m_cliId, [](const fb::Query& q) {
            return QVector<QVariant>{true,       false,      q.value(0), q.value(1), q.value(2),
                                     q.value(3), QVariant(), QVariant(), QVariant(), q.value(4)};
        });
}

// One column per nutrient some raw material holds.
void SolucaoMicro::criarMistura()
{
    using ds::FieldType;
    campo(cdsSolProd, "PROD_ID", FieldType::Integer);
    campo(cdsSolProd, "PROD_NOME", FieldType::String, QStringLiteral("Matéria-Prima"), 30, 60);
    colunasCusto(cdsSolProd);
    colunasMistura(cdsSolProd);
    campo(cdsSolProd, "CLI_ID", FieldType::Integer);
    QHash<int, QString> abrev;
    m_dtm.executar([&](fb::Transaction& tr) {
        fb::Query q(tr, QStringLiteral("select Nutr_Id, Nutr_Abrev from Nutr"));
        q.open();
        while (q.next())
            abrev.insert(q.value(0).toInt(), q.value(1).toString());
    });
    for (int nutrId : m_colunas) {
        // Columns are named NUTR_<id>, for example NUTR_12, which ExibirSolucao fills by name; a
        // nutrient missing from Nutr gets an empty label.
        ds::Field& f = cdsSolProd.addField(QStringLiteral("NUTR_%1").arg(nutrId), FieldType::Float);
        f.setDisplayLabel(abrev.value(nutrId));
        f.setDisplayWidth(7);
    }
    // The mix list opens empty and is refilled by each ExibirSolucao.
    cdsSolProd.open();
}

void SolucaoMicro::criarComposicao()
{
    using ds::FieldType;
    campo(sdSolNutr, "NUTR_ID", FieldType::Integer);
    campo(sdSolNutr, "NUTR_NOME", FieldType::String, QString(), 0, 30);
    for (const char* nome : {"NUTR_UNID", "NUTR_UNIDADUB", "NUTR_ORDEM", "GRPNUTR_ID"})
        campo(sdSolNutr, nome, FieldType::Integer);
    campo(sdSolNutr, "NUTR_ABREV", FieldType::String, QStringLiteral("Nutriente"), 12, 20);
    ds::Field& qt = campo(sdSolNutr, "QT", FieldType::Float, QStringLiteral("Quant."), 12);
    qt.onGetText = [this](const ds::Field& c, QString& texto, bool) {
        // The unit is read from the row being displayed, so each nutrient is formatted in its own
        // unit.
        const int u = sdSolNutr.fieldByName(F("NUTR_UNIDADUB")).asInteger();
        texto = FormatarPeso(u, u, c.asFloat());
    };
    ds::Field& prop = campo(sdSolNutr, "PROP", FieldType::Float, QStringLiteral("Prop"), 12);
    prop.onGetText = [this](const ds::Field& c, QString& texto, bool) {
        const int u = sdSolNutr.fieldByName(F("NUTR_UNID")).asInteger();
        texto = FormatarProp(u, u, c.asFloat());
    };
    carregar(sdSolNutr, m_dtm,
             QStringLiteral("select Nutr_Id, Nutr_Nome, Nutr_Unid, Nutr_UnidAdub, Nutr_Ordem, GrpNutr_Id, Nutr_Abrev "
                            "from Nutr order by Nutr_Ordem, Nutr_Nome"),
             m_cliId, [](const fb::Query& q) {
                 // QT and PROP start empty; ExibirSolucao fills them.
                 return QVector<QVariant>{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4),
                                          q.value(5), q.value(6), QVariant(), QVariant()};
             });
}

void SolucaoMicro::setTipoSol(TTipForm tipo)
{
    // The type is checked before it is stored. Fertiliser mode (tfAdub) shows quantities and
    // weight units, and formulation mode shows proportion units.
    ChecarTipoForm(tipo);
    m_tipoSol = tipo;
    const bool adub = tipo == tfAdub;
    sdNutr.fieldByName(F("NUTR_UNID")).setVisible(!adub);
    sdNutr.fieldByName(F("NUTR_UNIDADUB")).setVisible(adub);
    cdsSolProd.fieldByName(F("QT")).setVisible(adub);
    sdSolNutr.fieldByName(F("QT")).setVisible(adub);
}

QString SolucaoMicro::TextoCusto() const
{
    static const FormatoNumero formato(QStringLiteral("R$ #,###,##0.00"));
    // A formulation's cost is per tonne of mix, hence the suffix; the other type shows the whole
    // mix's cost.
    return formato.formatar(m_custoTotal) + (m_tipoSol == tfForm ? QStringLiteral(" / t") : QString());
}

QString SolucaoMicro::TextoQuantidade() const
{
    static const FormatoNumero porcento(QStringLiteral("#.00 %"));
    static const FormatoNumero quilos(QStringLiteral("#,###,##0.0 Kg"));
    // A formulation's total is a percentage, since SomaP is fixed at 100; the other type's total
    // is in kilograms.
    return (m_tipoSol == tfForm ? porcento : quilos).formatar(m_qtTotal);
}

bool SolucaoMicro::Restrito() const
{
    // Reads the current sdNutr row: it is restricted when it is an item row, RESTR is ticked and
    // it has at least one bound.
    return sdNutr.fieldByName(F("TIPO")).asInteger() == SelecaoItemGrupo::TipoItem
           && sdNutr.fieldByName(F("RESTR")).asBoolean()
           && (!sdNutr.fieldByName(F("MIN")).isNull() || !sdNutr.fieldByName(F("MAX")).isNull());
}

void SolucaoMicro::MarcarRelevantes()
{
    // Pending edits are posted first, so the loops read the values the user typed.
    for (ds::DataSet* d : {&sdNutr, &sdProd})
        if (d->state() != ds::DataSetState::Browse)
            d->post();
    QVector<int> restritos;
    paraCada(sdNutr, [&] {
        if (Restrito())
            restritos << sdNutr.fieldByName(F("NUTR_ID")).asInteger();
    });
    paraCada(sdProd, [&] {
        const int prodId = sdProd.fieldByName(F("PROD_ID")).asInteger();
        // A raw material is relevant when it holds a positive content of any restricted nutrient;
        // when no nutrient is restricted, none is.
        const bool relevante =
            std::any_of(restritos.begin(), restritos.end(), [&](int nutrId) { return Teor(prodId, nutrId) > 0; });
        if (sdProd.fieldByName(F("NUTR")).asBoolean() != relevante) {
            // NUTR is read-only, hence gravar, and only rows whose flag changes are edited.
            gravar(sdProd, "NUTR", relevante);
            sdProd.post();
        }
    });
    // The list is left on its first row.
    sdProd.first();
}

void SolucaoMicro::AplicarSelecao(Selecao regra)
{
    if (sdProd.state() != ds::DataSetState::Browse)
        sdProd.post();
    paraCada(sdProd, [&] {
        const bool sel = sdProd.fieldByName(F("SEL")).asBoolean();
        const bool nutr = sdProd.fieldByName(F("NUTR")).asBoolean();
        bool novo = sel;
        // For example, Relevantes adds ticks to relevant rows and keeps existing ones, while
        // LimparIrrelevantes removes ticks from rows that are not relevant.
        switch (regra) {
        case Selecao::Relevantes:
            novo = sel || nutr;
            break;
        case Selecao::LimparIrrelevantes:
            novo = sel && nutr;
            break;
        case Selecao::Todos:
            novo = true;
            break;
        case Selecao::Inverter:
            novo = !sel;
            break;
        case Selecao::Limpar:
            novo = false;
            break;
        }
        if (novo != sel) {
            gravar(sdProd, "SEL", novo);
            sdProd.post();
        }
    });
}

double SolucaoMicro::CustoReais() const
{
    const double custo = VarToFloat0(sdProd.fieldByName(F("CUSTO")).value());
    // Only costs with MOEDA 1 are multiplied by the rate; any other currency is used as stored.
    if (sdProd.fieldByName(F("MOEDA")).asInteger() != 1)
        return custo;
    // Read when a dollar cost needs it, so an unreadable rate stops only those searches.
    if (m_cotDolar <= 0)
        m_cotDolar = TConfig::CotDolar();
    return custo * m_cotDolar;
}

double SolucaoMicro::Coeficiente(int prodId) const
{
    const int nutrId = sdNutr.fieldByName(F("NUTR_ID")).asInteger();
    const double c = Teor(prodId, nutrId);
    // Formulation contents are percentages, so a content of 12 gives 0.12 per percent of share; 50
    // % of that raw material adds 6 to the nutrient row.
    if (m_tipoSol == tfForm)
        return c / 100.0;
    // The other type converts the content from the row's proportion unit and into its weight unit,
    // so the row sums weights of the nutrient.
    return ConverterPeso(0, sdNutr.fieldByName(F("NUTR_UNIDADUB")).asInteger(),
                         ConverterProp(sdNutr.fieldByName(F("NUTR_UNID")).asInteger(), 2, c));
}

void SolucaoMicro::MontarModelo(int fase, TRestr& restr, TVarList& vars)
{
    const auto candidato = [&] {
        if (!sdProd.fieldByName(F("SEL")).asBoolean() || !sdProd.fieldByName(F("NUTR")).asBoolean())
            return false;
        // Phase 1 takes every ticked relevant raw material. Phase 2 takes only those to which
        // phase 1 gave a quantity above Zero, read from the QT that ExibirSolucao wrote.
        return fase == 1 || sdProd.fieldByName(F("QT")).asFloat() > Zero;
    };
    // An empty cost is missing, not free: the mix would take it for nothing.
    QStringList semCusto;
    paraCada(sdProd, [&] {
        if (candidato() && sdProd.fieldByName(F("CUSTO")).isNull())
            semCusto << sdProd.fieldByName(F("PROD_NOME")).asString().trimmed();
    });
    if (!semCusto.isEmpty())
        throw EUserException(
            QStringLiteral("A mistura não foi procurada: matérias-primas sem custo: %1 (informe o custo ou tire-as da "
                           "seleção; 0 também é um preço).")
                .arg(semCusto.join(QStringLiteral(", "))));

    QVector<QPair<int, TVar*>> escolhidas;
    paraCada(sdProd, [&] {
        if (!candidato())
            return;
        const int prodId = sdProd.fieldByName(F("PROD_ID")).asInteger();
        // The variable is named P<id>, for example P37, which is how ExibirSolucao finds it again.
        // Its cost per tonne divided by 1000 is its cost per unit of the variable.
        TVar* v = vars.Items(vars.Add("P" + std::to_string(prodId), 0, prodId));
        v->Faixa = true;
        v->Min = 0;
        v->Max = Infinito;
        v->Coef = CustoReais() / 1000.0;
        v->AddRestr(1, v->Coef);
        escolhidas.append({prodId, v});
    });
    // Going by the checks in Resolver, direction 0 is equality, -1 at least and 1 at most. A
    // formulation's shares must therefore sum to exactly 100, and otherwise the total is only kept
    // at least 0.
    const int soma = restr.Add("SomaP", m_tipoSol == tfForm ? 100.0 : 0.0, m_tipoSol == tfForm ? 0 : -1);
    for (const auto& [prodId, v] : escolhidas)
        v->AddRestr(soma, 1);
    paraCada(sdNutr, [&] {
        if (sdNutr.fieldByName(F("TIPO")).asInteger() != SelecaoItemGrupo::TipoItem)
            return;
        // Phase 1 models only restricted nutrients. Phase 2 models every item nutrient, and one
        // without bounds gets 0 and Infinito, so its row only carries the content reached.
        if (fase == 1 && !Restrito())
            return;
        const bool restrito = sdNutr.fieldByName(F("RESTR")).asBoolean();
        // A ticked row with only Max gets Min 0, and one with only Min gets Max Infinito.
        const double min = restrito ? VarToFloatDef(sdNutr.fieldByName(F("MIN")).value(), 0) : 0;
        const double max = restrito ? VarToFloatDef(sdNutr.fieldByName(F("MAX")).value(), Infinito) : Infinito;
        const std::string nome = "N" + std::to_string(sdNutr.fieldByName(F("NUTR_ID")).asInteger());
        const int lMin = restr.Add(nome + "_Min", min, -1);
        const int lMax = restr.Add(nome + "_Max", max, 1);
        // Both rows get the same coefficients, so each row's result is the nutrient's level in the
        // mix; ExibirSolucao reads the _Min row.
        for (const auto& [prodId, v] : escolhidas) {
            const double c = Coeficiente(prodId);
            v->AddRestr(lMin, c);
            v->AddRestr(lMax, c);
        }
    });
}

bool SolucaoMicro::Resolver(int fase, TRestr& restr, TVarList& vars, double& objetivo)
{
    const QString arquivo = ArquivoFase(fase);
    m_arquivo = arquivo;
    if (vars.Count() == 0) {
        // Nothing to mix: only a model every row of which 0 meets is solved.
        for (int i = 0; i < restr.Count(); ++i) {
            const double rhs = restr.RHS(i);
            const int dir = restr.Dir(i);
            if ((dir == -1 && rhs > Zero) || (dir == 0 && std::abs(rhs) > Zero) || (dir == 1 && rhs < -Zero))
                return false;
            restr.SetRes(i, 0);
        }
        objetivo = 0;
        return true;
    }
    TAmbienteOtimizador ambiente;
    // The time limit comes from the configuration; the dual value and solver code are not used
    // here.
    ambiente.LimiteTempoMIP = TConfig::TempoLimite();
    double dual = 0;
    int codigo = 0;
    return ResolverModelo(ambiente, restr, vars, objetivo, dual, QDir::toNativeSeparators(arquivo).toStdString(),
                          codigo);
}

QStringList SolucaoMicro::RequisitosEnvolvidos(const QString& arquivoInv)
{
    QFile f(arquivoInv);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString texto = QString::fromUtf8(f.readAll());
    // Only lines naming SomaP or N<id>_Min/Max are taken. For example, N7_Max becomes nutrient 7's
    // name plus " (máximo)", with repeats dropped in order of appearance. An unreadable file gives
    // an empty list.
    static const QRegularExpression linha(QStringLiteral("(?m)^\\s*(SomaP|N(\\d+)_(Min|Max))\\s*:"));
    QStringList nomes;
    for (auto it = linha.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString nome;
        if (m.captured(1) == QLatin1String("SomaP")) {
            nome = QStringLiteral("soma das matérias-primas igual a 100 %");
        } else {
            // The lookup also matches TIPO, because a header row holds a group id in NUTR_ID that
            // can equal a nutrient id.
            const QVariant n = sdNutr.lookup(QStringLiteral("NUTR_ID;TIPO"),
                                             QVariantList{m.captured(2).toInt(), SelecaoItemGrupo::TipoItem},
                                             QStringLiteral("NUTR_NOME"));
            nome =
                n.toString()
                + (m.captured(3) == QLatin1String("Min") ? QStringLiteral(" (mínimo)") : QStringLiteral(" (máximo)"));
        }
        if (!nomes.contains(nome))
            nomes << nome;
    }
    return nomes;
}

void SolucaoMicro::ExibirSolucao(int fase, TRestr& restr, TVarList& vars, double objetivo)
{
    // In a formulation the objective is the sum of cost/1000 times percent. A single raw material
    // at 500 per tonne and 100 % gives 50, and ×10 gives 500 per tonne of mix.
    m_custoTotal = m_tipoSol == tfForm ? objetivo * 10 : objetivo;
    const int soma = restr.IndexOf("SomaP");
    // SomaP's activity is the total: 100 in a formulation, or the mix's kilograms otherwise.
    m_qtTotal = soma >= 0 ? restr.Res(soma) : 0;

    const ds::DataSetCongelado mistura(cdsSolProd);
    // The mix list is emptied by reopening it, then rebuilt row by row from sdProd.
    cdsSolProd.close();
    cdsSolProd.open();
    paraCada(sdProd, [&] {
        // Phase 2 lists only the raw materials phase 1 used; phase 1 lists every candidate, with 0
        // for those outside the model.
        if (fase == 2 && !(sdProd.fieldByName(F("QT")).asFloat() > Zero))
            return;
        const int prodId = sdProd.fieldByName(F("PROD_ID")).asInteger();
        const TVar* v = vars.FindVar("P" + std::to_string(prodId));
        const double res = v ? v->Res : 0.0;
        double qt, prop;
        if (m_tipoSol == tfAdub) {
            qt = res;
            prop = m_qtTotal > 0 ? qt / m_qtTotal * 100 : 0;
        } else {
            prop = res;
            // A formulation's share becomes kilograms per tonne; for example, 25 % gives 250 kg.
            qt = prop / 100 * 1000;
        }
        // Cost per tonne times kilograms over 1000; for example, 400 per tonne and 250 kg give
        // 100.
        const double custoTotal = CustoReais() * qt / 1000;
        cdsSolProd.append();
        for (const char* c : {"PROD_ID", "PROD_NOME", "MOEDA", "CUSTO", "CLI_ID"})
            cdsSolProd.fieldByName(F(c)).setValue(sdProd.fieldByName(F(c)).value());
        cdsSolProd.fieldByName(F("QT")).setValue(qt);
        cdsSolProd.fieldByName(F("PROP")).setValue(prop);
        cdsSolProd.fieldByName(F("CUSTOTOTAL")).setValue(custoTotal);
        // Only the contents the raw material has are set, so the others stay empty rather than 0.
        for (int nutrId : m_colunas)
            if (TemTeor(prodId, nutrId))
                cdsSolProd.fieldByName(QStringLiteral("NUTR_%1").arg(nutrId)).setValue(Teor(prodId, nutrId));
        cdsSolProd.post();
        // The QT written here is what phase 2 reads to choose its candidates and its rows.
        gravar(sdProd, "QT", qt);
        gravar(sdProd, "PROP", prop);
        gravar(sdProd, "CUSTOTOTAL", custoTotal);
        sdProd.post();
    });

    // The filter is turned off so every nutrient row is recalculated, including rows the previous
    // run's filter hid.
    sdSolNutr.setFiltered(false);
    paraCada(sdSolNutr, [&] {
        // The _Min row's activity is the nutrient's level in the mix; a nutrient outside the
        // model, such as an unrestricted one in phase 1, gets 0.
        const int i = restr.IndexOf("N" + std::to_string(sdSolNutr.fieldByName(F("NUTR_ID")).asInteger()) + "_Min");
        const double r = i >= 0 ? restr.Res(i) : 0.0;
        double qt, prop;
        if (m_tipoSol == tfAdub) {
            qt = r;
            prop = m_qtTotal > 0 ? ConverterProp(
                       0, sdSolNutr.fieldByName(F("NUTR_UNID")).asInteger(),
                       ConverterPeso(sdSolNutr.fieldByName(F("NUTR_UNIDADUB")).asInteger(), 0, qt) / m_qtTotal * 100)
                                 : 0.0;
        } else {
            prop = r;
            qt = PercParaFracao(r);
        }
        gravar(sdSolNutr, "QT", qt);
        gravar(sdSolNutr, "PROP", prop);
        sdSolNutr.post();
    });
    // Only nutrients present in the mix remain visible.
    sdSolNutr.setFilter(QStringLiteral("QT > 0"));
    sdSolNutr.setFiltered(true);
}

bool SolucaoMicro::BuscarSolucao()
{
    m_resolvida = false;
    // The reset means a failed search leaves nothing to save, and the dollar rate is read again.
    m_cotDolar = 0;
    MarcarRelevantes();
    // Both lists are frozen for the whole search and return to their rows afterwards.
    const ds::DataSetCongelado nutr(sdNutr);
    const ds::DataSetCongelado prod(sdProd);
    Interacao& ui = m_dtm.interacao();

    double objetivo = 0;
    {
        TRestr restr;
        TVarList vars;
        MontarModelo(1, restr, vars);
        if (!Resolver(1, restr, vars, objetivo)) {
            QString msg = MsgFase1;
            if (vars.Count() == 0)
                msg += QStringLiteral("\nNenhuma matéria-prima selecionada contém os nutrientes restritos.");
            // m_arquivo still names phase 1's file, and its .inv report, when the solver wrote
            // one, names the clashing requirements.
            const QStringList envolvidos = RequisitosEnvolvidos(m_arquivo + QStringLiteral(".inv"));
            if (!envolvidos.isEmpty())
                msg +=
                    QStringLiteral("\nRequisitos que não podem ser atendidos juntos: ") + envolvidos.join(", ") + u'.';
            ui.avisar(msg);
            return false;
        }
        ExibirSolucao(1, restr, vars, objetivo);
    }
    TRestr restr;
    TVarList vars;
    MontarModelo(2, restr, vars);
    // When phase 2 fails, phase 1's results stay shown and m_resolvida stays false.
    if (!Resolver(2, restr, vars, objetivo)) {
        ui.avisar(MsgFase2);
        return false;
    }
    ExibirSolucao(2, restr, vars, objetivo);
    m_resolvida = true;
    ui.informar(MsgOtima);
    return true;
}

int SolucaoMicro::SalvarComoProduto()
{
    if (!m_resolvida)
        throw EUserException(QStringLiteral("Procure uma solução antes de salvá-la."));
    double custo = m_custoTotal;
    if (m_tipoSol == tfAdub) {
        if (!(m_qtTotal > 0))
            throw EUserException(QStringLiteral("A solução não tem quantidade: não há matéria-prima a salvar."));
        // The other type's cost is the whole mix's, so it is brought to per tonne; for example,
        // 300 for 600 kg gives 500.
        custo = m_custoTotal * 1000 / m_qtTotal;
    }
    const TNFichaTipo* prod = TNFichaTipo::registrado(QStringLiteral("TfchProd"));
    if (!prod)
        throw EUserException(QStringLiteral("O cadastro de matérias-primas não está disponível."));

    // Stored first, with its contents, so that its window shows the mix as
    // it is; the user names it there. The window always proposes a name
    // other than the stored one, so saving it is a change.
    const QDateTime agora = QDateTime::currentDateTime();
    const QString provisorio = PrefixoNomeProd + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss.zzz"));
    const QString nome = PrefixoNomeProd + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    const TCadRet criado =
        prod->execProp(faInc, QString(), QVariant(), QStringLiteral("Prod_Nome; Prod_Moeda; Prod_Custo; Prod_UsoMax"),
                       QVariantList{provisorio, 0, custo, 0}, QStringLiteral("Prod_Id"));
    // Any outcome other than an insert stores nothing and returns 0.
    if (criado.DBAction != faInc)
        return 0;
    const int prodId = criado.FieldValues.toInt();
    const auto excluir = [&] { prod->execProp(faExc, QStringLiteral("Prod_Id"), prodId, QString(), QVariant(), QString()); };
    TDBFormAction nomeado = faCon;
    try {
        m_dtm.executar([&](fb::Transaction& tr) {
            fb::Query ins(tr, QStringLiteral("insert into RelProdNutr (Prod_Id, Nutr_Id, RelProdNutr_Qt) "
                                             "values (:Prod_Id, :Nutr_Id, :RelProdNutr_Qt)"));
            paraCada(sdSolNutr, [&] {
                ins.bind(QStringLiteral("Prod_Id"), prodId);
                ins.bind(QStringLiteral("Nutr_Id"), sdSolNutr.fieldByName(F("NUTR_ID")).value());
                // The stored content of each visible nutrient is its PROP in the mix.
                ins.bind(QStringLiteral("RelProdNutr_Qt"), sdSolNutr.fieldByName(F("PROP")).asFloat());
                ins.execute();
            });
        });
        nomeado = prod->exbModalPropSpec(faEdt, QStringLiteral("Prod_Id"), prodId, QStringLiteral("Prod_Nome"),
                                         QVariantList{nome}, QString(), QString(), nullptr)
                      .DBAction;
        // The raw material is linked to the client only when the user saved its window.
        if (nomeado == faEdt)
            m_dtm.CP_Prod_CliProd(prodId, m_cliId);
    } catch (...) {
        // No raw material without its contents, its name or its client.
        excluir();
        throw;
    }
    // Left without saving: nothing of the mix stays behind.
    if (nomeado != faEdt) {
        excluir();
        return 0;
    }
    return prodId;
}

void SolucaoMicro::VincularAoCliente()
{
    // Links every raw material of the current mix to the client, one call per row.
    paraCada(cdsSolProd, [&] { m_dtm.CP_Prod_CliProd(cdsSolProd.fieldByName(F("PROD_ID")).asInteger(), m_cliId); });
}
