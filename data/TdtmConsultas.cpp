// The data module's read services for the command line and the main window:
// what the database holds, without a window or a record.
#include "data/Tdtm.h"

#include "data/firebird/FbQuery.h"

namespace {

// Select list shared by the two situation queries: LerSituacao reads its six columns by position,
// so their order must stay the same in both. It ends with a space so that a where or order clause
// can be appended directly.
const QString kSituacao =
    QStringLiteral("select F.Form_Id, C.Cli_Nome, F.Form_Nome, F.Form_Tipo, F.Form_OtimizStatus, F.Form_Custo "
                   "from Form F join Cli C on C.Cli_Id = F.Cli_Id ");

// Builds a SituacaoForm from the current row. Only the id and the two names are converted; the
// type, optimisation status and cost go in as the query returns them.
Tdtm::SituacaoForm LerSituacao(const fb::Query& q)
{
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3), q.value(4), q.value(5)};
}

}  // namespace

// Only the first company row in Emp_Id order is used, formatted as "razão - cidade - UF". The
// result is an empty optional when Emp has no rows.
std::optional<QString> Tdtm::TextoEmpresa()
{
    std::optional<QString> texto;
    executar([&](fb::Transaction& tr) {
        fb::Query q(tr, QStringLiteral("select Emp_RS, Emp_Cidade, Emp_UF from Emp order by Emp_Id"));
        q.open();
        if (q.next())
            texto =
                QStringLiteral("%1 - %2 - %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    });
    return texto;
}

// The inner join with Usr leaves out any form whose Usr_Id matches no user. The list is sorted by
// form name and is empty for an unknown client.
QVector<QPair<int, QString>> Tdtm::Forms_Cli(int cliId)
{
    QVector<QPair<int, QString>> forms;
    executar([&](fb::Transaction& tr) {
        fb::Query q(
            tr, QStringLiteral("select F.Form_Id, F.Form_Nome from Form F inner join Usr U on (U.Usr_Id = F.Usr_Id) "
                               "where F.Cli_Id = :Cli_Id order by F.Form_Nome"));
        q.bind(QStringLiteral("Cli_Id"), cliId);
        q.open();
        while (q.next())
            forms.append({q.value(0).toInt(), q.value(1).toString()});
    });
    return forms;
}

// True when PrimeiroValor gives a non-null value. The query yields 1 only when a form with this id
// exists.
bool Tdtm::Existe_Form(int formId)
{
    return !PrimeiroValor(QStringLiteral("select 1 from Form where Form_Id = :Id"), {{QStringLiteral("Id"), formId}})
                .isNull();
}

// Same check as Existe_Form, against Cli.
bool Tdtm::Existe_Cli(int cliId)
{
    return !PrimeiroValor(QStringLiteral("select 1 from Cli where Cli_Id = :Id"), {{QStringLiteral("Id"), cliId}})
                .isNull();
}

// Every form id, in ascending order; empty when Form has no rows.
QVector<int> Tdtm::Forms_Ids()
{
    QVector<int> ids;
    executar([&](fb::Transaction& tr) {
        fb::Query q(tr, QStringLiteral("select Form_Id from Form order by Form_Id"));
        q.open();
        while (q.next())
            ids << q.value(0).toInt();
    });
    return ids;
}

// Empty optional when no form has this id.
std::optional<Tdtm::SituacaoForm> Tdtm::Get_Form_Situacao(int formId)
{
    std::optional<SituacaoForm> s;
    executar([&](fb::Transaction& tr) {
        fb::Query q(tr, kSituacao + QStringLiteral("where F.Form_Id = ?"));
        q.bind(0, formId);
        q.open();
        if (q.next())
            s = LerSituacao(q);
    });
    return s;
}

// With a client, the where clause goes before the order by, and the parameter is bound only then,
// because without it the statement has no placeholder. Rows are ordered by client name, then by
// form name.
QVector<Tdtm::SituacaoForm> Tdtm::Forms_Situacao(std::optional<int> cliId)
{
    QVector<SituacaoForm> forms;
    executar([&](fb::Transaction& tr) {
        fb::Query q(tr, kSituacao + (cliId ? QStringLiteral("where F.Cli_Id = ? ") : QString())
                            + QStringLiteral("order by C.Cli_Nome, F.Form_Nome"));
        if (cliId)
            q.bind(0, *cliId);
        q.open();
        while (q.next())
            forms << LerSituacao(q);
    });
    return forms;
}

// One statement returns all seven counts as subqueries over rdb$database. That system table has
// exactly one row, which is why next() is not checked.
Tdtm::Contagens Tdtm::Count_Cadastros()
{
    Contagens c;
    executar([&](fb::Transaction& tr) {
        fb::Query q(
            tr, QStringLiteral("select (select count(*) from Nutr), (select count(*) from Prod), "
                               "(select count(*) from GrpProd), (select count(*) from IcpGrpProd), "
                               "(select count(*) from Forn), (select count(*) from Cli), (select count(*) from Form) "
                               "from rdb$database"));
        q.open();
        q.next();
        // The order here must match the order of Contagens' members: Nutr, Prod, GrpProd,
        // IcpGrpProd, Forn, Cli, Form.
        c = {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong(),
             q.value(4).toLongLong(), q.value(5).toLongLong(), q.value(6).toLongLong()};
    });
    return c;
}

// Null when Form has no rows or every Form_CotDolar is null, as SQL max gives.
QVariant Tdtm::Max_Form_CotDolar()
{
    return PrimeiroValor(QStringLiteral("select max(Form_CotDolar) from Form"));
}
