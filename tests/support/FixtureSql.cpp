/*
 * Holds the small fixture as SQL statements, and the helpers that run statements and read results
 * over an fb::Connection. executarSql runs a whole list in one transaction and commits only at the
 * end. The readers hand their query to Connection::run, so each read runs in the transaction run
 * gives it. contar is valorSql read as an integer.
 */
#include "tests/support/FixtureSql.h"

#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"

const QStringList& fixturePequena()
{
    // Built once and returned by reference. The order matters: users refer to Emp, nutrients to
    // GrpNutr and products to GrpProd, and the procedures expect the client, products and
    // formulation inserted before them to exist.
    static const QStringList comandos{
        "insert into Emp (Emp_Id, Emp_Nome, Emp_RS) values (1, 'Agro', 'Agro Ltda')",
        "insert into Usr (Usr_Id, Emp_Id, Usr_Nome, Usr_Login) values (1, 1, 'Ana', 'ana')",
        "insert into GrpNutr (GrpNutr_Id, GrpNutr_Nome, GrpNutr_Cor) values (1, 'Macro', 0)",
        "insert into Nutr (Nutr_Id, GrpNutr_Id, Nutr_Nome, Nutr_Abrev, Nutr_Padrao, Nutr_Obrig, Nutr_Unid, Nutr_UnidAdub) "
        "values (1, 1, 'Nitrogênio', 'N', 'T', 'F', 0, 0)",
        "insert into Nutr (Nutr_Id, GrpNutr_Id, Nutr_Nome, Nutr_Abrev, Nutr_Padrao, Nutr_Obrig, Nutr_Unid, Nutr_UnidAdub) "
        "values (2, 1, 'Fósforo', 'P2O5', 'F', 'T', 0, 0)",
        "insert into Nutr (Nutr_Id, GrpNutr_Id, Nutr_Nome, Nutr_Abrev, Nutr_Padrao, Nutr_Obrig, Nutr_Unid, Nutr_UnidAdub) "
        "values (3, 1, 'Boro', 'B', 'F', 'F', 0, 0)",
        "insert into GrpProd (GrpProd_Id, GrpProd_Nome) values (1, 'Ureia')",
        "insert into GrpProd (GrpProd_Id, GrpProd_Nome) values (2, 'Superfosfatos')",
        "insert into IcpGrpProd (GrpProd1_Id, GrpProd2_Id) values (1, 2)",
        "insert into Prod (Prod_Id, GrpProd_Id, Prod_Nome, Prod_Custo, Prod_Moeda, Prod_UsoMax) values (1, 1, 'Ureia', 2500, 0, 100)",
        "insert into Prod (Prod_Id, GrpProd_Id, Prod_Nome, Prod_Custo, Prod_Moeda, Prod_UsoMax) values (2, 2, 'SSP', 1400, 0, 100)",
        "insert into RelProdNutr (Prod_Id, Nutr_Id, RelProdNutr_Qt) values (1, 1, 45)",
        "insert into RelProdNutr (Prod_Id, Nutr_Id, RelProdNutr_Qt) values (2, 2, 18)",
        "insert into Cli (Cli_Id, Cli_Nome, Cli_RS) values (1, 'Fazenda A', 'Fazenda A S/A')",
        "insert into Cli (Cli_Id, Cli_Nome) values (2, 'Fazenda B')",
        "insert into CliCont (CliCont_Id, Cli_Id, CliCont_Nome) values (1, 1, 'João')",
        "execute procedure CP_PROD_CLIPROD(1, 1)",
        "execute procedure CP_PROD_CLIPROD(2, 1)",
        "insert into Form (Form_Id, Cli_Id, Usr_Id, Form_Nome, Form_Cod, Form_CotDolar, Form_Tipo, Form_RestrIcp, "
        "Form_RestrProd, Form_CliProdAtual, Form_CliProdTodos) values (1, 1, 1, 'Mistura d''Oeste', 'M1', 5, 0, 'T', 'T', 'T', 'T')",
        "execute procedure CP_NUTR_FORM(1)",
        "execute procedure CP_PROD_CLI_FORM(1, 1)",
        // Keys above were given by hand; the procedures draw theirs from the generators.
        "execute block as declare i bigint; begin "
        "i = gen_id(GEN_EMP, 100); i = gen_id(Gen_Usr, 100); i = gen_id(GEN_CLI, 100); i = gen_id(GEN_CLICONT, 100); "
        "i = gen_id(GEN_GRPPROD, 100); i = gen_id(GEN_Prod, 100); i = gen_id(GEN_GRPNUTR, 100); "
        "i = gen_id(Gen_Nutr, 100); i = gen_id(GEN_FORM, 100); end",
    };
    return comandos;
}

void executarSql(fb::Connection& con, const QStringList& comandos)
{
    // If a statement throws, commit is never reached, so none of the list is committed.
    fb::Transaction tr(con);
    for (const QString& c : comandos) {
        fb::Query q(tr, c);
        q.execute();
    }
    tr.commit();
}

QVariant valorSql(fb::Connection& con, const QString& sql)
{
    QVariant v;
    con.run([&](fb::Transaction& tr) {
        fb::Query q(tr, sql);
        q.open();
        // Only the first row is read; with no row, v stays a null QVariant.
        if (q.next())
            v = q.value(0);
    });
    return v;
}

QStringList linhasSql(fb::Connection& con, const QString& sql)
{
    QStringList linhas;
    con.run([&](fb::Transaction& tr) {
        fb::Query q(tr, sql);
        q.open();
        while (q.next()) {
            QStringList colunas;
            // Columns are read by index up to columnCount, so a row of three values becomes
            // "a|b|c"; a null value's toString is empty, which is how NULL shows as an empty
            // field.
            for (int i = 0; i < q.columnCount(); ++i)
                colunas << q.value(i).toString();
            linhas << colunas.join(u'|');
        }
    });
    return linhas;
}

qlonglong contar(fb::Connection& con, const QString& sql)
{
    // With no row, the null QVariant's toLongLong gives 0, so a count over nothing reads as zero.
    return valorSql(con, sql).toLongLong();
}
