/*
 * Holds the company record and its users. TfchEmpTipo is one shared descriptor with captions and
 * the list query. TfchEmp reads one EMP row by Emp_Id, labels its fields after opening, and passes
 * EMP_ID to Gen_Id with GEN_EMP before every post. A second query lists that company's users by
 * the same id. abrirUsuarios reads EMP_ID from sdEmp, so the company row must be loaded first.
 * AoAlterar, when set, is called after each post or delete.
 */
#include "masterdata/TfchEmp.h"

#include "data/Tdtm.h"
#include "data/dataset/Field.h"
#include "data/ficha/RotulosCadastro.h"

const QString TfchEmpTipo::Caption = QStringLiteral("Empresa");
const QString TfchEmpTipo::CaptionLista = QStringLiteral("Cadastro de Empresas");
const QString TfchEmpTipo::SqlLista =
    QStringLiteral("select Emp_Id, Emp_Nome, Emp_RS, Emp_CNPJ, Emp_Cidade, Emp_UF from Emp");
const QString TfchEmpTipo::MsgEmpresaUnica = QStringLiteral("Apenas uma única empresa pode ser cadastrada.");

const TfchEmpTipo& TfchEmpTipo::instancia()
{
    // A function-local static, built on the first call and shared by every later call.
    static const TfchEmpTipo tipo;
    return tipo;
}

TfchEmp::TfchEmp() : sdEmp(Tdtm::instancia()->sqlCon()), sdUsr(Tdtm::instancia()->sqlCon())
{
    sdEmp.setObjectName(QStringLiteral("sdEmp"));
    sdEmp.setCommandText(QStringLiteral("select * from EMP where Emp_Id = :Emp_Id"));
    sdEmp.DataSetProvider().setUpdateTableName(QStringLiteral("EMP"));
    sdEmp.DataSetProvider().setUpdateMode(AtualizacaoDosDigitados);
    sdEmp.afterOpen = [](ds::DataSet& d) {
        RotularCadastro(d, QStringLiteral("EMP"));
        d.fieldByName(QStringLiteral("EMP_NOME")).setDisplayLabel(QStringLiteral("Empresa"));
        d.fieldByName(QStringLiteral("EMP_LOGO")).setDisplayLabel(QStringLiteral("Logotipo"));
        d.fieldByName(QStringLiteral("EMP_ID")).setInKey(true);
    };
    sdEmp.beforePost = [](ds::DataSet& d) {
        // Runs before every post, edits as well as inserts; what happens to an existing id depends
        // on Gen_Id.
        Tdtm::instancia()->Gen_Id(d.fieldByName(QStringLiteral("EMP_ID")), QStringLiteral("GEN_EMP"));
    };

    sdUsr.setObjectName(QStringLiteral("sdUsr"));
    sdUsr.setCommandText(QStringLiteral(
        "select USR_ID, USR_NOME, USR_FONE, USR_CEL, USR_EMAIL from USR where Emp_Id = :Emp_Id order by Usr_Nome"));
    // After each open, the users' id column is hidden and each listed column gets its label and
    // display width.
    sdUsr.afterOpen = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("USR_ID")).setVisible(false);
        const std::initializer_list<std::tuple<const char*, const char*, int>> colunas{{"USR_NOME", "Usuário", 20},
                                                                                       {"USR_FONE", "Telefone", 14},
                                                                                       {"USR_CEL", "Celular", 14},
                                                                                       {"USR_EMAIL", "e-mail", 30}};
        for (const auto& [campo, rotulo, largura] : colunas) {
            d.fieldByName(QLatin1String(campo)).setDisplayLabel(QString::fromUtf8(rotulo));
            d.fieldByName(QLatin1String(campo)).setDisplayWidth(largura);
        }
    };
}

void TfchEmp::abrirUsuarios()
{
    // Uses the company row's current EMP_ID as the parameter; if no company row is loaded, that
    // value is empty.
    sdUsr.reabrir({{QStringLiteral("Emp_Id"), sdEmp.fieldByName(QStringLiteral("EMP_ID")).value()}});
}

void TfchEmp::definirLogo(const QString& arquivo)
{
    // Enters edit only from Browse; during an insert or an edit, the file name goes into that
    // record.
    if (sdEmp.state() == ds::DataSetState::Browse)
        sdEmp.edit();
    sdEmp.fieldByName(QStringLiteral("EMP_LOGO")).setValue(arquivo);
}

void TfchEmp::cdsAfterPost(ds::DataSet& dataSet)
{
    // The base class handling runs first, then AoAlterar if one is set; deletion follows the same
    // order below.
    TNBaseFicha::cdsAfterPost(dataSet);
    if (AoAlterar)
        AoAlterar();
}

void TfchEmp::cdsAfterDelete(ds::DataSet& dataSet)
{
    TNBaseFicha::cdsAfterDelete(dataSet);
    if (AoAlterar)
        AoAlterar();
}
