#pragma once

#include "data/Interacao.h"
#include "data/dataset/DataSetTypes.h"
#include "data/dataset/TCadRet.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

class TNDBDic;

namespace ds {
class DataSet;
class DeltaRecord;
}  // namespace ds
namespace fb {
class Error;
}

// The record behind every record dialog ("ficha"): one record of a master
// dataset opened for a mode, the result it returns, apply-on-post and
// -delete, the delete confirmation, the reconcile errors and the close
// question. A dialog shows it; batch runs and tests drive it alone.
// Instances live for one entry point of their TNFichaTipo.
class TNBaseFicha {
public:
    using Proc = std::function<void(TNBaseFicha&)>;

    // Masters saved with only the fields typed: the save is refused when
    // another user changed one of those fields since the record was read,
    // and what only the other changed (a formulation's solution stored
    // meanwhile, say) is kept.
    static constexpr ds::UpdateMode AtualizacaoDosDigitados = ds::UpdateMode::WhereChanged;

    // A save refused because another user changed or deleted the record
    // since it was read; the record then shows what the database holds.
    static inline const QString MsgAlteradoPorOutroUsuario =
        QStringLiteral("O registro foi alterado por outro usuário desde que foi aberto. Os dados atuais foram "
                       "carregados novamente.");

    TNBaseFicha();
    virtual ~TNBaseFicha();
    TNBaseFicha(const TNBaseFicha&) = delete;
    TNBaseFicha& operator=(const TNBaseFicha&) = delete;

    // The master dataset; the record's query selects by parameters named like
    // its key fields ("where G.GrpProd_Id = :GrpProd_Id").
    virtual ds::DataSet& mestre() = 0;

    TCadRet CadRet;
    TDBFormAction DBFormAction = faCon;
    QStringList FParamNames;
    QVariantList FParamValues;
    bool ConfirmDelete = true;
    TNDBDic* Dic = nullptr;
    Proc maAfterPost;

    // Steps a record type may replace.
    virtual void SetKeyParams(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues);
    virtual void cdsAfterPost(ds::DataSet& dataSet);
    virtual void cdsAfterDelete(ds::DataSet& dataSet);
    virtual void cdsBeforeDelete(ds::DataSet& dataSet);
    virtual void sdReconcileError(ds::DataSet& dataSet, const fb::Error& erro, const ds::DeltaRecord& delta,
                                  ds::UpdateKind kind, ds::ReconcileAction& action);

    // Wires the handlers above to the master (done once, before it opens) and
    // to a detail dataset whose changes are stored at once as well.
    void ligarMestre();
    void ligarDetalhe(ds::DataSet& detalhe);

    // A detail row with typed values not yet posted belongs to the record's
    // pending changes: saved with it, asked about on closing, dropped only
    // when the user says so.
    bool DetalhesPendentes() const;
    // Posts them; false when one was refused (the user was told and the
    // row stays in editing).
    bool GravarDetalhes();
    void DescartarDetalhes();

    // The close question: only while the master or a detail is being edited, "Deseja
    // salvar as alterações antes de sair?" with Yes/No/Cancel. False keeps
    // the dialog open (Cancel, or a save refused by the database).
    // `gravarPendentes` writes what the window's controls hold, only when
    // the answer is Yes; false from it keeps the dialog open.
    bool PodeFechar(const std::function<bool()>& gravarPendentes = {});
    // Before a run that reads the record from the database (a batch over
    // its formulations, a copy): pending changes are saved, after the
    // question "Deseja salvar as alterações antes de continuar?". False when
    // the user declines or the save was refused: the run must not start on
    // values the user may still cancel.
    bool GravarAntesDeContinuar(const std::function<bool()>& gravarPendentes = {});
    // Leaving the first page of a paged dialog: the master must be saved.
    bool PodeSairDaPaginaPrincipal();
    // True unless inserting; then asks whether to save (Yes posts).
    bool ConfirmSaveInsert();

    // The values of a ";" list of master fields: one value or a QVariantList.
    QVariant valoresDe(const QString& campos);

    Interacao& interacao() const;

private:
    void registrarResultado(ds::UpdateStatus status);
    void retomarEdicao(ds::DataSet& dataSet, ds::UpdateStatus status, const QVector<QVariant>& digitados);
    // After a refusal caused by someone else's change: reloads `dataSet` and
    // then tells the user. False when the refusal had another cause.
    bool recarregarSeAlteradoPorOutro(ds::DataSet& dataSet);

    std::vector<ds::DataSet*> m_detalhes;
    // The explanation of such a refusal, waiting for the reload.
    std::optional<ErroBanco> m_alteradoPorOutro;
    // The last save was refused that way and the record reloaded.
    bool m_recarregado = false;
};
