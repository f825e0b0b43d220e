#pragma once

#include "formulation/TPar_MultiFormAct.h"
#include "ui/framework/TdlgParam.h"

class QCheckBox;
class TfmParam_DBMultiSel;
class TfmParam_EnumComboBox;
class TfmParam_EnumComboBox_editNum;

// "Alteração em várias Formulações": the choices of a batch run over some
// formulations of one client.
class TdlgMultiFormAct : public TdlgParam {
    Q_OBJECT

public:
    explicit TdlgMultiFormAct(int cliId, QWidget* parent = nullptr);

    // True when closed with OK; `par` then holds the choices.
    static bool Exb(int cliId, TPar_MultiFormAct& par, QWidget* parent = nullptr);

    TPar_MultiFormAct Parametros() const;
    // The client's formulations to choose from ("Selecione as Formulações").
    void SelecionarFormulacoes();
    void accept() override;

    static const QString Caption;
    static const QString MsgSobreposicao;

    TfmParam_EnumComboBox* fmPar_Opc;
    QCheckBox* chkPar_Opc_MatPrm;
    TfmParam_EnumComboBox* fmPar_SolInt;
    QCheckBox* chkPar_SolInt_MatPrm;
    TfmParam_EnumComboBox_editNum* fmPar_TolNutr;
    TfmParam_DBMultiSel* fmPar_Forms;
    QCheckBox* chkAtualizar_Prod;
    QCheckBox* chkOtimizar;

private:
    int Cli_Id;
};
