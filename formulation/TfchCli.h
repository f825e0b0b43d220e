#pragma once

#include "data/dataset/TNSQLUpdate.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "data/ficha/TNFichaTipo.h"
#include "formulation/PrecosAoCancelar.h"

#include <functional>

// A client ("Cliente / Grupo de Soluções"): its data, its contacts, its
// own copies of library raw materials with their prices and compositions,
// and its formulations. A client raw material's price per tonne in reais
// follows from its cost and the client's margin and increment
// (PrecoMateriaPrima at the configured dollar rate); a changed cost or
// composition marks the client's formulations that use it as not current.
class TfchCli : public TNBaseFicha {
public:
    TfchCli();
    ds::DataSet& mestre() override { return sdCli; }
    int CliId() const;

    TNSimpleDataSet& contatos() { return sdCliCont; }
    void abrirContatos();

    // Raw materials (TIPO 2) under their groups (TIPO 1); opening computes
    // and stores every price.
    TNSimpleDataSet& materiasPrimas() { return cdsCliProd; }
    void abrirMateriasPrimas();
    // Posts what is pending and closes the raw materials and the composition.
    void fecharMateriasPrimas();
    // The composition of the current raw material; it follows the list while open.
    TNSimpleDataSet& composicao() { return cdsCliProdNutr; }
    void abrirComposicao();
    void Calcular_Precos();
    // "Marcar Todos" / "Desmarcar Todos" on RELCLIPROD_SOLINT or RELCLIPROD_OPC.
    void MarcarTodos(const QString& campo, bool marcar);
    // "Selecionar Matérias Primas" with the selection window `selecionar`
    // (true when the selection changed).
    void SelecionarMateriasPrimas(const std::function<bool(int cliId)>& selecionar);

    TNSimpleDataSet& formulacoes() { return sdForm; }
    void abrirFormulacoes();

    void cdsAfterPost(ds::DataSet& dataSet) override;

private:
    void prepararMateriasPrimas();
    void prepararComposicao();
    void ligarMateriasPrimas();
    QVariant PrecoDaLinha() const;
    void RefazerPrecos();  // every raw material's price stored again, the list open or not
    void MarcarFormulacoesDesatualizadas(const QVariant& prodId);

    TNSimpleDataSet sdCli;
    TNSimpleDataSet sdCliCont;
    TNSimpleDataSet cdsCliProd;
    TNSimpleDataSet cdsCliProdNutr;
    TNSQLUpdate sqlCliProdNutr;
    TNSimpleDataSet sdForm;
    bool m_calculando = false;
    bool m_custoAlterado = false;
    bool m_precoMudou = false;  // the client saved changes what its prices depend on
    PrecosAoCancelar m_precosAoCancelar{
        {QStringLiteral("CLI_PRODS_MARGEM"), QStringLiteral("CLI_PRODS_ACRESC"), QStringLiteral("CLI_PRODS_MOEDA")}};
    bool m_ligada = false;
};

class TfchCliTipo : public TNFichaTipo {
public:
    static const TfchCliTipo& instancia();

    QString nomeClasse() const override { return QStringLiteral("TfchCli"); }
    std::unique_ptr<TNBaseFicha> criar() const override { return std::make_unique<TfchCli>(); }
    QString DefaultKeyFields() const override { return QStringLiteral("Cli_Id"); }

    // "Clonar": a copy of the client named `nome`, with its contacts, raw
    // materials and formulations; returns its id. A blank or used name
    // raises EUserException and copies nothing.
    static int Clonar(int cliId, const QString& nome);
    // The name Clonar proposes: the client's, " - " and the date and time.
    static QString NomeClone(const QString& nome);
    // "Excluir" of a client with formulations or raw materials: the
    // question names what goes with it; Yes removes everything in one
    // transaction. False when the client has none (the ordinary deletion
    // applies) or the user says No.
    static bool ExcluirComDependencias(int cliId, const QString& nome, bool& tinhaDependencias);

    static const QString Caption;
    static const QString CaptionLista;
    static const QString SqlLista;
};
