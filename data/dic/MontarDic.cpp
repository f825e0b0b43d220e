/*
 * Fills a dictionary with the program's tables, described columns, foreign keys, unique
 * constraints and primary keys. Tables come first because every later call takes the table
 * pointers that AddTable returns. No free restrictions are added, so FindRestrInMsg finds nothing
 * in this dictionary.
 */
#include "data/dic/MontarDic.h"

#include "data/dic/DominiosDic.h"
#include "data/dic/TNDBDic.h"

void MontarDic(TNDBDic& Dic)
{
    // The pointers stay valid for the dictionary's lifetime, since each table sits in its own heap
    // object. CliCont, IcpGrpProd and the Rel tables get no fields; they are only used by the key
    // and constraint entries below.
    auto* Cli = Dic.AddTable("Cli", "Cliente / Grupo de Soluções", "Clientes / Grupos de Soluções");
    auto* CliCont = Dic.AddTable("CliCont", "Contato", "Contatos");
    auto* Emp = Dic.AddTable("Emp", "Empresa", "Empresas");
    auto* Form = Dic.AddTable("Form", "Solução", "Soluções");
    auto* Forn = Dic.AddTable("Forn", "Fornecedor", "Fornecedores");
    auto* GrpNutr = Dic.AddTable("GrpNutr", "Grupo de Nutrientes", "Grupos de Nutrientes");
    auto* GrpProd = Dic.AddTable("GrpProd", "Grupo de Matérias-Primas", "Grupos de Matérias-Primas");
    auto* IcpGrpProd = Dic.AddTable("IcpGrpProd", "Incompatibilidade de Grupo de Produtos",
                                    "Incompatibilidades de Grupos de Produtos");
    auto* Nutr = Dic.AddTable("Nutr", "Nutriente", "Nutrientes");
    auto* Prod = Dic.AddTable("Prod", "Matéria-Prima", "Matérias-Primas");
    auto* Usr = Dic.AddTable("Usr", "Usuário", "Usuários");
    auto* RelProdNutr =
        Dic.AddTable("RelProdNutr", "Teor de Nutriente da Matéria-Prima", "Teores de Nutrientes das Matérias-Primas");
    auto* RelCliProd = Dic.AddTable("RelCliProd", "Matéria-Prima do Cliente", "Matérias-Primas de Clientes");
    auto* RelCliProdNutr = Dic.AddTable("RelCliProdNutr", "Teor de Nutriente de Matéria-Prima do Cliente",
                                        "Teores de Nutrientes das Matérias-Primas de Clientes");
    auto* RelFormNutr = Dic.AddTable("RelFormNutr", "Nutriente da Solução", "Nutrientes de Soluções");
    auto* RelFormProd = Dic.AddTable("RelFormProd", "Matéria-Prima da Solução", "Matérias-Primas de Soluções");
    auto* RelFormProdNutr = Dic.AddTable("RelFormProdNutr", "Teor de Nutriente de Matéria-Prima da Solução",
                                         "Teores de Nutrientes das Matérias-Primas de Soluções");

    // Field names carry their table's prefix. FindField without a table returns the first match in
    // table order, so a name shared by two tables would always resolve to the one added earlier.
    Cli->AddField("Cli_Id", dmPKInt);
    Cli->AddField("Cli_Nome", dmNome, "Cliente / Grupo de Soluções", 35);
    Cli->AddField("Cli_RS", dmRS);
    Cli->AddField("Cli_Cidade", dmCidade);
    Cli->AddField("Cli_UF", dmUF);

    Emp->AddField("Emp_Id", dmPKInt);
    Emp->AddField("Emp_Nome", dmNome, "Nome da Empresa");
    Emp->AddField("Emp_RS", dmRS);
    Emp->AddField("Emp_CNPJ", dmCNPJ);
    Emp->AddField("Emp_Cidade", dmCidade);
    Emp->AddField("Emp_UF", dmUF);

    Form->AddField("Form_Id", dmPKInt);
    Form->AddField("Form_Nome", dmNome, "Solução");
    Form->AddField("Form_Cod", dmCodigo);
    Form->AddField("Form_DataCad", dmDH, "Cadastro");
    Form->AddField("Form_DHUA", dmDH, "Modificação");
    Form->AddField("Form_Tipo", dmTipForm);
    Form->AddField("Form_OtimizStatus", dmOtimizStatus);
    // Both flags use the same domain, so both display "atualizada" or "não-atualizada".
    Form->AddField("Form_CliProdAtual", dmCliProdAtual, "Biblio. Produto");
    Form->AddField("Form_CliProdTodos", dmCliProdAtual, "Biblio. Cliente");
    // Count of formulations in the client list.
    Form->AddField("ct_Form", dmInt, "Formulações");
    Form->AddField("Form_RestrProdOpc", dmBOOL, "Prod. Opc.");
    Form->AddField("Form_Custo", dmMoneyMultiCurrency, "Custo ($)");
    Form->AddField("Form_Preco", dmMoneyMultiCurrency, "Preço ($)");

    Forn->AddField("Forn_Id", dmPKInt);
    Forn->AddField("Forn_RS", dmRS);
    Forn->AddField("Forn_CNPJ", dmCNPJ);
    Forn->AddField("Forn_Cidade", dmCidade);
    Forn->AddField("Forn_UF", dmUF);
    Forn->AddField("Forn_Fone", dmFone);

    GrpNutr->AddField("GrpNutr_Id", dmPKInt);
    GrpNutr->AddField("GrpNutr_Nome", dmNome, "Grupo de Nutrientes", 20);

    GrpProd->AddField("GrpProd_Id", dmPKInt);
    GrpProd->AddField("GrpProd_Nome", dmNome, "Grupo de Produtos");

    Nutr->AddField("Nutr_Id", dmPKInt);
    Nutr->AddField("Nutr_Nome", dmNome, "Nutriente", 25);
    Nutr->AddField("Nutr_Abrev", dmNome, "Abrev", 16);
    Nutr->AddField("Nutr_Ordem", dmInt, "Ordem", 4);
    Nutr->AddField("Nutr_Unid", dmUnProp);
    Nutr->AddField("Nutr_UnidAdub", dmUnPropAdub);

    Prod->AddField("Prod_Id", dmPKInt);
    Prod->AddField("Prod_Nome", dmNome);

    Usr->AddField("Usr_Id", dmPKInt);
    Usr->AddField("Usr_Nome", dmNome, "Usuário", 20);
    Usr->AddField("Usr_Email", dmNome, "e-mail");
    Usr->AddField("Usr_Fone", dmFone, "Telefone");
    Usr->AddField("Usr_Cel", dmFone, "Celular");
    Usr->AddField("Usr_Padrao", dmBOOL, "Padrão");

    // The first table holds the key and the second is the one it refers to. A refused delete names
    // the first in plural and the second in singular, so FK_PROD_FORN gives "Há registros de
    // Matérias-Primas relacionados ao registro de Fornecedor".
    Dic.AddFK("FK_CLICONT_CLI", CliCont, Cli);
    Dic.AddFK("FK_FORM_CLI", Form, Cli);
    Dic.AddFK("FK_FORM_USR", Form, Usr);
    // Both keys link IcpGrpProd to GrpProd, so either one produces the same messages.
    Dic.AddFK("FK_ICPGRPPROD", IcpGrpProd, GrpProd);
    Dic.AddFK("FK_ICPGRPPROD2_GRPPROD", IcpGrpProd, GrpProd);
    Dic.AddFK("FK_NUTR_GRPNUTR", Nutr, GrpNutr);
    Dic.AddFK("FK_PROD_FORN", Prod, Forn);
    Dic.AddFK("FK_PROD_GRPPROD", Prod, GrpProd);
    Dic.AddFK("FK_RELCLIPRODNUTR_CLIPROD", RelCliProdNutr, RelCliProd);
    Dic.AddFK("FK_RELCLIPRODNUTR_NUTR", RelCliProdNutr, Nutr);
    Dic.AddFK("FK_RELCLIPROD_CLI", RelCliProd, Cli);
    Dic.AddFK("FK_RELCLIPROD_PROD", RelCliProd, Prod);
    Dic.AddFK("FK_RELFORMNUTR_FORM", RelFormNutr, Form);
    Dic.AddFK("FK_RELFORMNUTR_NUTR", RelFormNutr, Nutr);
    Dic.AddFK("FK_RELFORMPRODNUTR_FORM", RelFormProdNutr, Form);
    Dic.AddFK("FK_RELFORMPRODNUTR_NUTR", RelFormProdNutr, Nutr);
    Dic.AddFK("FK_RELFORMPRODNUTR_PROD", RelFormProdNutr, Prod);
    Dic.AddFK("FK_RELFORMPROD_FORM", RelFormProd, Form);
    Dic.AddFK("FK_RELFORMPROD_PROD", RelFormProd, Prod);
    Dic.AddFK("FK_RELPRODNUTR_NUTR", RelProdNutr, Nutr);
    Dic.AddFK("FK_RELPRODNUTR_PROD", RelProdNutr, Prod);
    Dic.AddFK("FK_USR_EMP", Usr, Emp);

    // AddUQ passes these labels on as given. They are free text and may differ from the field
    // labels above, as "Nome da Fórmula" does from Form_Nome's "Solução".
    Dic.AddUQ("UQ_CLICONT_NOME", CliCont, {"Cliente", "Nome do Contato"});
    Dic.AddUQ("UQ_CLI_NOME", Cli, {"Nome"});
    Dic.AddUQ("UQ_CLI_RS", Cli, {"Razão Social"});
    Dic.AddUQ("UQ_EMP_RS", Emp, {"Razão Social"});
    Dic.AddUQ("UQ_FORM_NOME_CLI", Form, {"Nome da Fórmula", "Cliente"});
    Dic.AddUQ("UQ_FORN_RS", Forn, {"Razão Social"});
    Dic.AddUQ("UQ_NUTR_ABREV", Nutr, {"Abreviação"});
    Dic.AddUQ("UQ_NUTR_NOME", Nutr, {"Nome"});
    Dic.AddUQ("UQ_USR_EMP_NOME", Usr, {"Empresa", "Nome do Usuário"});
    Dic.AddUQ("UQ_USR_LOGIN", Usr, {"Login"});
    Dic.AddUQ("UQ_PROD_NOME", Prod, {"Nome da Matéria-Prima"});

    // The Rel tables get no primary-key entry. A primary-key violation on one of them therefore
    // falls through GetErrMsg and shows the engine's message unchanged.
    Dic.AddPK("PK_CLI", Cli);
    Dic.AddPK("PK_CLICONT", CliCont);
    Dic.AddPK("PK_EMP", Emp);
    Dic.AddPK("PK_FORM", Form);
    Dic.AddPK("PK_FORN", Forn);
    Dic.AddPK("PK_GRPNUTR", GrpNutr);
    Dic.AddPK("PK_GRPPROD", GrpProd);
    Dic.AddPK("PK_ICPGRPPROD", IcpGrpProd);
    Dic.AddPK("PK_NUTR", Nutr);
    Dic.AddPK("PK_PROD", Prod);
    Dic.AddPK("PK_USR", Usr);
}
