#pragma once

// The formulation record ("solução", table Form) without its window: what
// the formulation dialog does, so that batch runs, the command line, tests
// and the dialog all use the same record. Public interface agreed between
// the record and its callers (batch runs, command line, dialog); the
// implementation fills in the rest.

#include "data/ficha/TNBaseFicha.h"
#include "data/ficha/TNFichaTipo.h"
#include "formulation/ConflitoRequisitos.h"
#include "formulation/TOtimizStatus.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class ResultadosForm;
class TNSimpleDataSet;

// How long the parts of the last Otimizar took, in milliseconds (for the
// benchmark; nothing in the program depends on them).
struct TemposOtimizacao {
    double Leitura = 0;
    double Montagem = 0;
    double Solucao = 0;
    double Gravacao = 0;
    double Conflito = 0;  // the search for the clashing requirements
};

// Why the last Otimizar found no solution: the clashing requirements and
// their texts (item by item and as one sentence). Empty otherwise.
struct ExplicacaoInviavel {
    ConflitoForm Conflito;
    QStringList Itens;
    QString Frase;
};

class TfchForm : public TNBaseFicha {
public:
    TfchForm();
    ~TfchForm() override;

    ds::DataSet& mestre() override;  // sdForm

    // True while a dialog shows this record; a hidden record (batch runs,
    // command line) shows no message and asks nothing.
    bool visivel() const { return m_visivel; }
    void setVisivel(bool v) { m_visivel = v; }

    int FormId() const;
    // Stores a pending insert or edit of the formulation, which must then
    // have an id (EUserException otherwise): before work on the stored one.
    void PostarPendencias();
    QString FormNome() const;
    TOtimizStatus Status() const;  // FORM_OTIMIZSTATUS

    // The optimisation run: builds, solves and writes the solution back in
    // one transaction (status "atualizado"), or sets "inviável" keeping the
    // stored solution. Then Calcular_Preco_Total.
    void Otimizar();
    // Runs in Otimizar once the outcome is stored and the lists show it,
    // before the user is told (a window shows its results page here).
    std::function<void(bool resolvido)> AoGravarSolucao;
    void RecalcularSolucao();
    void AtribuirStatus(TOtimizStatus status);

    void Atualizar_Prod();
    void ImportarBiblioCli();
    void Calcular_Precos();
    void Calcular_Preco_Total();
    void AtualizarFlagBiblioteca(bool atual);

    QString Caption() const;  // "Solução: %s (%s, %s, %s)"

    // The raw-material list (group header rows TIPO 1, raw materials TIPO 2)
    // and the nutrient requirements, opened for this formulation.
    ds::DataSet& cdsRFP();
    ds::DataSet& cdsRFN();
    void AbrirRFP();
    void AbrirRFN();
    // The composition of the current raw material of cdsRFP; it follows the
    // list while open. A content of 0 is stored as none.
    ds::DataSet& cdsRFPN();
    void AbrirRFPN();
    // "Marcar Todos" / "Desmarcar Todos" on a flag column of the raw-material
    // list (RELFORMPROD_RESTR, _OPC, _RESTRFIXA, _SOLINT): every raw-material
    // row, each stored at once; header rows are left alone.
    void MarcarTodos(const QString& campo, bool marcar);

    // The candidates of the client and user lookups, read when first needed.
    ds::DataSet& ListaClientes();
    ds::DataSet& ListaUsuarios();
    void AbrirListaClientes();
    void AbrirListaUsuarios();

    // The results and sensitivity-analysis pages. The panel under the lists
    // shows FORM_CUSTO, FORM_QT, CustoDolar and FORM_PRECO of mestre().
    ResultadosForm& Resultados();

    const TemposOtimizacao& Tempos() const;
    const ExplicacaoInviavel& Explicacao() const;

    void cdsAfterPost(ds::DataSet& dataSet) override;

    struct Impl;

private:
    void ligarCampos();
    void NovaFormulacao();
    void VerificarCotacao();
    void VerificarNome(const QString& nome, const QVariant& cliId);
    void prepararRFP();
    void prepararRFN();
    void ligarRFP();
    void ligarRFN();
    void prepararRFPN();
    void ligarRFPN();
    void RecarregarTudo();
    // Runs a write-back with the lists quiet, then shows what was stored.
    void GravarSolucao(const std::function<void()>& gravar);
    QVariant PrecoDaLinha();  // empty when the row has no cost

    std::unique_ptr<Impl> d;
    bool m_visivel = false;
};

// The entry points of the formulation record. An include without a preset
// Form_Tipo first asks for the type (through SelecionarTipo, which the user
// interface sets; without it the include ends with faCon).
class TfchFormTipo : public TNFichaTipo {
public:
    static const TfchFormTipo& instancia();

    QString nomeClasse() const override { return QStringLiteral("TfchForm"); }
    std::unique_ptr<TNBaseFicha> criar() const override;
    QString DefaultKeyFields() const override { return QStringLiteral("Form_Id"); }

    TCadRet exbModalPropSpecParam(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                  const QString& fields, const QVariant& values, const QString& readOnlyFields,
                                  const QString& retFields, TNDBDic* dic, const QStringList& paramNames,
                                  const QVariant& paramValues) const override;

    static const QString CaptionLista;
    static const QString SqlLista;

    // Returns the chosen type (0 Fórmula, 1 Adubação) or -1 when cancelled.
    static inline std::function<int()> SelecionarTipo;

private:
    // Records created by the modal entry points are the dialog's: visible
    // from their first load, so the load-time questions are asked.
    static inline int s_modal = 0;
};
