#pragma once

#include "data/dataset/DataSet.h"
#include "formulation/TTipForm.h"

#include <QHash>
#include <QStringList>

class TRestr;
class TVarList;
class Tdtm;

// The micronutrient designer without its window: the least-cost mix of raw
// materials that meets the chosen nutrient levels, for one client.
//
// Lists (in memory, never written back): the nutrient requirements
// (nutrientes: groups as header rows TIPO 1, nutrients TIPO 2 with RESTR,
// MIN, MAX), the candidate raw materials (candidatos: SEL, NUTR, cost in
// the client's currency and price when the client has the raw material),
// the mix (solucao) and its nutrient composition (composicao).
//
// A raw material's content of a nutrient is the client's when the client has
// the raw material, else the library's: the same figure marks it relevant,
// enters the model and is shown and saved, so the mix is what the client's
// raw materials really hold.
class SolucaoMicro {
public:
    enum class Selecao { Relevantes, LimparIrrelevantes, Todos, Inverter, Limpar };

    static inline const QString MsgOtima = QStringLiteral("Solução ótima encontrada!");
    static inline const QString MsgFase1 = QStringLiteral("Fase1: Solução não encontrada!");
    static inline const QString MsgFase2 = QStringLiteral("Fase2: Solução não encontrada!");
    static inline const QString PrefixoNomeProd = QStringLiteral("Matéria-Prima: ");
    static constexpr double MaxRequisito = 100000;

    SolucaoMicro(Tdtm& dtm, int cliId);
    SolucaoMicro(const SolucaoMicro&) = delete;
    SolucaoMicro& operator=(const SolucaoMicro&) = delete;

    int CliId() const { return m_cliId; }
    TTipForm TipoSol() const { return m_tipoSol; }
    // Results already shown stay as they are.
    void setTipoSol(TTipForm tipo);

    ds::DataSet& nutrientes() { return sdNutr; }
    ds::DataSet& candidatos() { return sdProd; }
    ds::DataSet& solucao() { return cdsSolProd; }
    ds::DataSet& composicao() { return sdSolNutr; }
    // The nutrients with a column of their own in the mix (field "NUTR_" + id).
    const QVector<int>& NutrientesColunas() const { return m_colunas; }

    // Of the last search that found a mix.
    bool Resolvida() const { return m_resolvida; }
    double CustoTotal() const { return m_custoTotal; }
    double QtTotal() const { return m_qtTotal; }
    QString TextoCusto() const;
    QString TextoQuantidade() const;

    double Teor(int prodId, int nutrId) const { return m_teores.value(chave(prodId, nutrId)); }
    bool TemTeor(int prodId, int nutrId) const { return m_teores.contains(chave(prodId, nutrId)); }

    // NUTR of every candidate: whether it holds a restricted nutrient.
    void MarcarRelevantes();
    void AplicarSelecao(Selecao regra);
    // Both phases; the outcome is told to the user. True when a mix was found.
    bool BuscarSolucao();
    // The shown mix as a new library raw material, named by the user in its
    // window and linked to the client; returns its id. 0 when the record
    // refused it or the user left the window without saving: then nothing
    // of it stays.
    int SalvarComoProduto();
    // Every raw material of the mix into the client's library.
    void VincularAoCliente();

private:
    static qint64 chave(int prodId, int nutrId) { return (qint64(prodId) << 32) | quint32(nutrId); }
    void criarListas();
    void criarRequisitos();
    void criarCandidatos();
    void criarMistura();
    void criarComposicao();
    static void colunasCusto(ds::DataSet& d);
    static void colunasMistura(ds::DataSet& d);
    void lerTeores();
    bool Restrito() const;
    double CustoReais() const;  // current candidate, reais per tonne
    double Coeficiente(int prodId) const;  // current nutrient row
    void MontarModelo(int fase, TRestr& restr, TVarList& vars);
    bool Resolver(int fase, TRestr& restr, TVarList& vars, double& objetivo);
    void ExibirSolucao(int fase, TRestr& restr, TVarList& vars, double objetivo);
    QStringList RequisitosEnvolvidos(const QString& arquivoInv);

    Tdtm& m_dtm;
    int m_cliId;
    TTipForm m_tipoSol = tfForm;
    double m_custoTotal = 0;
    double m_qtTotal = 0;
    bool m_resolvida = false;
    mutable double m_cotDolar = 0;  // of the running search; 0 until a dollar cost needs it
    QString m_arquivo;  // the model file of the last phase solved
    QHash<qint64, double> m_teores;
    QVector<int> m_colunas;
    ds::DataSet sdNutr;
    ds::DataSet sdProd;
    ds::DataSet cdsSolProd;
    ds::DataSet sdSolNutr;
};
