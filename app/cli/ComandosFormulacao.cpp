#include "app/cli/ComandosFormulacao.h"

#include "app/cli/ProgressoTerminal.h"
#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/Tdtm.h"
#include "data/firebird/FbQuery.h"
#include "formulation/CopiaFormulacao.h"
#include "formulation/EdicaoFormulacao.h"
#include "formulation/LoteFormulacoes.h"
#include "formulation/TfchForm.h"

#include <cstdio>

namespace {

constexpr int Atualizado = 1;
constexpr int NaoAtualizado = 2;

int inteiro(const QString& texto, const QString& oQue)
{
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok || valor <= 0)
        throw EUserException(QStringLiteral("%1 inválido: %2").arg(oQue, texto));
    return valor;
}

bool existe(Tdtm& dtm, const QString& sql, int id)
{
    bool achou = false;
    dtm.executar([&](fb::Transaction& tr) {
        fb::Query q(tr, sql);
        q.bind(0, id);
        q.open();
        achou = q.next();
    });
    return achou;
}

}  // namespace

QVector<int> ComandosFormulacao::solucoes(const QStringList& argumentos)
{
    if (argumentos.isEmpty())
        throw EUserException(QStringLiteral("Informe o número de ao menos uma solução."));
    QVector<int> ids;
    for (const QString& a : argumentos) {
        const int id = inteiro(a, QStringLiteral("Número de solução"));
        if (!existe(m_dtm, QStringLiteral("select 1 from Form where Form_Id = ?"), id))
            throw EUserException(QStringLiteral("Solução %1 não encontrada.").arg(id));
        ids << id;
    }
    return ids;
}

QVector<int> ComandosFormulacao::todasAsSolucoes()
{
    QVector<int> ids;
    m_dtm.executar([&](fb::Transaction& tr) {
        fb::Query q(tr, QStringLiteral("select Form_Id from Form order by Form_Id"));
        q.open();
        while (q.next())
            ids << q.value(0).toInt();
    });
    return ids;
}

int ComandosFormulacao::cliente(const QString& argumento)
{
    const int id = inteiro(argumento, QStringLiteral("Número de cliente"));
    if (!existe(m_dtm, QStringLiteral("select 1 from Cli where Cli_Id = ?"), id))
        throw EUserException(QStringLiteral("Cliente %1 não encontrado.").arg(id));
    return id;
}

QString ComandosFormulacao::textoCusto(const QVariant& status, const QVariant& custo)
{
    const int s = status.toInt();
    if (custo.isNull() || (s != Atualizado && s != NaoAtualizado))
        return QString();
    return FormatarMoeda(0, custo.toDouble());
}

int ComandosFormulacao::imprimir(int formId)
{
    int status = 0;
    m_dtm.executar([&](fb::Transaction& tr) {
        fb::Query q(tr, QStringLiteral("select Form_Nome, Form_OtimizStatus, Form_Custo from Form where Form_Id = ?"));
        q.bind(0, formId);
        q.open();
        if (!q.next())
            return;
        status = q.value(1).toInt();
        const QString linha = QStringLiteral("%1\t%2\t%3\t%4")
                                  .arg(formId)
                                  .arg(q.value(0).toString(), TextoDoIndice(q.value(1), TextoOtimizStatus),
                                       textoCusto(q.value(1), q.value(2)));
        std::fprintf(stdout, "%s\n", linha.toUtf8().constData());
        std::fflush(stdout);
    });
    return status;
}

int ComandosFormulacao::otimizar(const QVector<int>& ids)
{
    EdicaoFormulacao edicao(m_dtm);
    int codigo = 0;
    for (int id : ids) {
        edicao.executar(id, [](TfchForm& form) { form.Otimizar(); });
        if (imprimir(id) != Atualizado)
            codigo = NaoResolvida;
    }
    return codigo;
}

int ComandosFormulacao::recalcular(const QVector<int>& ids)
{
    EdicaoFormulacao edicao(m_dtm);
    for (int id : ids) {
        edicao.executar(id, [](TfchForm& form) { form.RecalcularSolucao(); });
        imprimir(id);
    }
    return 0;
}

int ComandosFormulacao::atualizarBiblioteca(const QVector<int>& ids)
{
    EdicaoFormulacao edicao(m_dtm);
    for (int id : ids) {
        edicao.executar(id, [](TfchForm& form) {
            form.Atualizar_Prod();
            form.RecalcularSolucao();
        });
        imprimir(id);
    }
    return 0;
}

int ComandosFormulacao::atualizarTodas(int cliId)
{
    ProgressoTerminal progresso;
    LoteFormulacoes(m_dtm, progresso).AtualizarTodas(cliId);

    QVector<int> ids;
    m_dtm.executar([&](fb::Transaction& tr) {
        fb::Query q(tr, QStringLiteral("select F.Form_Id from Form F inner join Usr U on (U.Usr_Id = F.Usr_Id) "
                                       "where F.Cli_Id = ? order by F.Form_Nome"));
        q.bind(0, cliId);
        q.open();
        while (q.next())
            ids << q.value(0).toInt();
    });
    int codigo = 0;
    for (int id : ids)
        if (imprimir(id) != Atualizado)
            codigo = NaoResolvida;
    return codigo;
}

int ComandosFormulacao::clonar(int formId, const QString& cliId, const QString& nome)
{
    CopiaFormulacao copia(m_dtm, formId);
    ds::DataSet& destino = copia.destino();
    if (!cliId.isNull())
        destino.fieldByName(QStringLiteral("CLI_ID")).setValue(inteiro(cliId, QStringLiteral("Número de cliente")));
    if (!nome.isNull())
        destino.fieldByName(QStringLiteral("FORM_NOME")).setValue(nome);
    imprimir(copia.Copiar());
    return 0;
}
