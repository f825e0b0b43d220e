#include "app/cli/ComandosRelatorio.h"

#include "app/cli/Argumentos.h"
#include "app/cli/ComandosFormulacao.h"
#include "data/EUserException.h"
#include "data/Tdtm.h"
#include "data/firebird/FbQuery.h"
#include "reports/TdtmRptCliProd.h"
#include "reports/TdtmRptForm.h"
#include "reports/TdtmRptForn.h"
#include "reports/TdtmRptLstForm.h"
#include "reports/TdtmRptProd.h"

#include <QRegularExpression>
#include <QSet>

namespace {

QStringList itens(const QString& valor)
{
    // Splits on runs of commas and whitespace and drops empty parts, so "3, 5,,7" gives ["3", "5",
    // "7"].
    return valor.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
}

}  // namespace

QStringList ComandosRelatorio::nomes()
{
    return {QStringLiteral("analitico"),
            QStringLiteral("solucoes-materias"),
            QStringLiteral("solucoes-nutrientes"),
            QStringLiteral("materias-primas"),
            QStringLiteral("materias-cliente"),
            QStringLiteral("fornecedores"),
            QStringLiteral("fornecedores-materias")};
}

QVector<int> ComandosRelatorio::todos(const QString& tabela)
{
    QVector<int> ids;
    // The table's name is one of ours, never the user's.
    m_dtm.executar([&](fb::Transaction& tr) {
        // The table name is also the column prefix, so "Nutr" gives "select Nutr_Id from Nutr
        // order by Nutr_Id"; the ids come back in ascending order.
        fb::Query q(tr, QStringLiteral("select %1_Id from %1 order by %1_Id").arg(tabela));
        q.open();
        while (q.next())
            ids << q.value(0).toInt();
    });
    return ids;
}

QVector<int> ComandosRelatorio::identificadores(const QStringList& argumentos, const QString& tabela,
                                                const QString& oQue, const QString& naoEncontrado)
{
    // The table is read even when ids are given, because the set of existing ids is needed to
    // check each one.
    const QVector<int> todas = todos(tabela);
    if (argumentos.isEmpty())
        return todas;
    const QSet<int> existentes(todas.begin(), todas.end());
    QVector<int> ids;
    // The order of the arguments and any duplicates are kept. For example, {"4,9"} gives [4, 9],
    // and if 9 is not in the table, naoEncontrado is raised with 9 filled in.
    for (const QString& a : argumentos)
        for (const QString& item : itens(a)) {
            bool ok = false;
            const int id = item.toInt(&ok);
            if (!ok || id <= 0)
                throw EUserException(QStringLiteral("Número de %1 inválido: %2").arg(oQue, item));
            if (!existentes.contains(id))
                throw EUserException(naoEncontrado.arg(id));
            ids << id;
        }
    return ids;
}

ComandosRelatorio::Relatorio ComandosRelatorio::gerar(const QString& nome, QStringList args)
{
    fb::Connection& con = m_dtm.sqlCon();
    // The lambdas run only when called, so each report reads only its own tables and removes its
    // options at the moment the lambda runs.
    const auto nutrientes = [&] {
        const QString valor = retirarOpcao(args, QStringLiteral("--nutrientes"));
        // The option's value is passed as a one-element list, and identificadores splits it, so
        // "1,2" gives [1, 2]. No option means every nutrient.
        return identificadores(valor.isEmpty() ? QStringList() : QStringList{valor}, QStringLiteral("Nutr"),
                               QStringLiteral("nutriente"), QStringLiteral("Nutriente %1 não encontrado."));
    };
    const auto fornecedores = [&] {
        return identificadores(args, QStringLiteral("Forn"), QStringLiteral("fornecedor"),
                               QStringLiteral("Fornecedor %1 não encontrado."));
    };
    // None given: all of them, as for the other reports.
    const auto solucoes = [&] {
        ComandosFormulacao cmd(m_dtm);
        return args.isEmpty() ? cmd.todasAsSolucoes() : cmd.solucoes(args);
    };

    if (nome == QLatin1String("analitico"))
        return {TdtmRptForm(con).gerar(solucoes()), TdtmRptForm::Titulo};
    if (nome == QLatin1String("solucoes-materias"))
        return {TdtmRptLstForm_Prod(con).gerar(solucoes()), TdtmRptLstForm_Prod::TituloRelatorio};
    if (nome == QLatin1String("solucoes-nutrientes"))
        return {TdtmRptLstForm_Nutr(con).gerar(solucoes()), TdtmRptLstForm_Nutr::TituloRelatorio};
    if (nome == QLatin1String("materias-primas")) {
        // nutrientes() runs first so that "--nutrientes 1,2" is removed from args before the rest
        // is read as raw-material ids.
        const QVector<int> nutr = nutrientes();
        const QVector<int> prod = identificadores(args, QStringLiteral("Prod"), QStringLiteral("matéria-prima"),
                                                  QStringLiteral("Matéria-prima %1 não encontrada."));
        return {TdtmRptProd(con).gerar(prod, nutr), TdtmRptProd::Titulo};
    }
    if (nome == QLatin1String("materias-cliente")) {
        const QVector<int> nutr = nutrientes();
        // Exactly one argument must remain after --nutrientes has been removed.
        if (args.size() != 1)
            throw EUserException(QStringLiteral("Informe o número de um cliente."));
        const int cli = ComandosFormulacao(m_dtm).cliente(args.first());
        return {TdtmRptCliProd(con).gerar(cli, nutr), TdtmRptProd::Titulo};
    }
    if (nome == QLatin1String("fornecedores")) {
        // --materias is removed wherever it appears; at most one supplier id may remain.
        const bool materias = args.removeAll(QStringLiteral("--materias")) > 0;
        if (args.size() > 1)
            throw EUserException(QStringLiteral("Informe no máximo um fornecedor."));
        // forn is 0 when no supplier is given.
        const int forn = args.isEmpty() ? 0 : fornecedores().first();
        TdtmRptForn rpt(con);
        DocumentoRelatorio doc = rpt.gerar(materias, forn);
        // The title comes from the same report object, read after gerar has run.
        return {std::move(doc), rpt.titulo()};
    }
    if (nome == QLatin1String("fornecedores-materias")) {
        // --grupos is removed before fornecedores() reads args, so its value is never taken as a
        // supplier id.
        const QString valor = retirarOpcao(args, QStringLiteral("--grupos"));
        const QVector<int> grupos = identificadores(
            valor.isEmpty() ? QStringList() : QStringList{valor}, QStringLiteral("GrpProd"),
            QStringLiteral("grupo de matérias-primas"), QStringLiteral("Grupo de matérias-primas %1 não encontrado."));
        const QVector<int> forn = fornecedores();
        return {TdtmRptForn(con).gerar_2(forn, grupos), TdtmRptForn::TituloFornProd};
    }
    // Reached only when nome matches none of the reports above.
    throw EUserException(QStringLiteral("Informe o relatório: %1.").arg(nomes().join(QStringLiteral(", "))));
}
