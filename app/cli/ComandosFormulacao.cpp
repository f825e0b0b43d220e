/*
 * Runs the formulation commands and prints what the database holds afterwards. Each change to a
 * formulation goes through EdicaoFormulacao::executar with a callback on the open TfchForm. The
 * situation is then read back from Tdtm, so the line printed (or the JSON object) shows the stored
 * row and not the form in memory. The status read back decides the exit code: in otimizar and
 * atualizarTodas, any formulation whose status is not osAtualizado turns the result into
 * NaoResolvida. Callers validate ids with solucoes or cliente before calling a command, so a bad
 * id raises before anything is edited.
 */
#include "app/cli/ComandosFormulacao.h"

#include "app/cli/ProgressoTerminal.h"
#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/Tdtm.h"
#include "formulation/CopiaFormulacao.h"
#include "formulation/EdicaoFormulacao.h"
#include "formulation/LoteFormulacoes.h"
#include "formulation/TOtimizStatus.h"
#include "formulation/TfchForm.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Parses a strictly positive integer. A non-number and zero or a negative value both raise, with
// oQue naming the field. For example, "0" as "Número de solução" raises "Número de solução
// inválido: 0".
int inteiro(const QString& texto, const QString& oQue)
{
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok || valor <= 0)
        throw EUserException(QStringLiteral("%1 inválido: %2").arg(oQue, texto));
    return valor;
}

}  // namespace

// Checks the ids in the order given and stops at the first bad one. Duplicates are kept, so an id
// typed twice is processed twice by the command.
QVector<int> ComandosFormulacao::solucoes(const QStringList& argumentos)
{
    // An empty list is refused here; callers that mean every formulation call todasAsSolucoes
    // instead.
    if (argumentos.isEmpty())
        throw EUserException(QStringLiteral("Informe o número de ao menos uma solução."));
    QVector<int> ids;
    for (const QString& a : argumentos) {
        const int id = inteiro(a, QStringLiteral("Número de solução"));
        if (!m_dtm.Existe_Form(id))
            throw EUserException(QStringLiteral("Solução %1 não encontrada.").arg(id));
        ids << id;
    }
    return ids;
}

// No existence check is needed, since the ids come from the database itself.
QVector<int> ComandosFormulacao::todasAsSolucoes()
{
    return m_dtm.Forms_Ids();
}

int ComandosFormulacao::cliente(const QString& argumento)
{
    const int id = inteiro(argumento, QStringLiteral("Número de cliente"));
    if (!m_dtm.Existe_Cli(id))
        throw EUserException(QStringLiteral("Cliente %1 não encontrado.").arg(id));
    return id;
}

QString ComandosFormulacao::textoCusto(const QVariant& status, const QVariant& custo)
{
    const int s = status.toInt();
    // Only osAtualizado and osNaoAtualizado show a figure. For example, osNaoAtualizado with
    // FORM_CUSTO 12.5 gives FormatarMoeda(0, 12.5), while any other status, or a null FORM_CUSTO,
    // gives "".
    if (custo.isNull() || (s != osAtualizado && s != osNaoAtualizado))
        return QString();
    return FormatarMoeda(0, custo.toDouble());
}

int ComandosFormulacao::imprimir(int formId)
{
    const std::optional<Tdtm::SituacaoForm> s = m_dtm.Get_Form_Situacao(formId);
    // A formulation with no situation row prints nothing and yields 0.
    return s ? imprimir(*s) : 0;
}

int ComandosFormulacao::imprimir(const Tdtm::SituacaoForm& s)
{
    // Four fields separated by tabs: id, visible name, status text and cost text, which is empty
    // when textoCusto has nothing to show.
    const QString linha = QStringLiteral("%1\t%2\t%3\t%4")
                              .arg(s.Id)
                              .arg(TextoVisivel(s.Nome), TextoDoIndice(s.Status, TextoOtimizStatus),
                                   textoCusto(s.Status, s.Custo));
    std::fprintf(stdout, "%s\n", linha.toUtf8().constData());
    // Flushed line by line, so each result appears as soon as it is stored, even when stdout is a
    // pipe and is therefore fully buffered.
    std::fflush(stdout);
    // The raw status is returned so that callers can compare it with osAtualizado.
    return s.Status.toInt();
}

int ComandosFormulacao::otimizar(const QVector<int>& ids, bool json)
{
    EdicaoFormulacao edicao(m_dtm);
    int codigo = 0;
    for (int id : ids) {
        // Declared fresh for each id, so a conflict found for one formulation is never reported
        // for the next.
        ExplicacaoInviavel explicacao;
        TTipForm tipo = tfForm;
        // The form exists only during this callback, so the explanation and FORM_TIPO are copied
        // out in it, after Otimizar has run.
        edicao.executar(id, [&](TfchForm& form) {
            form.Otimizar();
            explicacao = form.Explicacao();
            // imprimirJson needs FORM_TIPO to report the step of a passo_inteiro requirement.
            tipo = static_cast<TTipForm>(form.mestre().fieldByName(QStringLiteral("FORM_TIPO")).asInteger());
        });
        const std::optional<Tdtm::SituacaoForm> s = m_dtm.Get_Form_Situacao(id);
        // A formulation with no situation row is skipped and leaves the exit code unchanged.
        if (!s)
            continue;
        if (json) {
            imprimirJson(*s, explicacao, tipo);
        } else {
            imprimir(*s);
            if (!explicacao.Frase.isEmpty())
                std::fprintf(stdout, "  conflito: %s\n", TextoVisivel(explicacao.Frase).toUtf8().constData());
        }
        // Any status other than osAtualizado counts as unsolved, osNaoAtualizado included. Once
        // set, NaoResolvida is kept for the rest of the loop.
        if (s->Status.toInt() != osAtualizado)
            codigo = NaoResolvida;
    }
    std::fflush(stdout);
    return codigo;
}

void ComandosFormulacao::imprimirJson(const Tdtm::SituacaoForm& s, const ExplicacaoInviavel& e, TTipForm tipo)
{
    static const QHash<RequisitoForm::Tipo, QString> chaves{
        {RequisitoForm::NutrienteMin, QStringLiteral("nutriente_min")},
        {RequisitoForm::NutrienteMax, QStringLiteral("nutriente_max")},
        {RequisitoForm::MateriaPrimaMin, QStringLiteral("materia_prima_min")},
        {RequisitoForm::MateriaPrimaMax, QStringLiteral("materia_prima_max")},
        {RequisitoForm::Soma, QStringLiteral("soma")},
        {RequisitoForm::Incompatibilidade, QStringLiteral("incompatibilidade")},
        {RequisitoForm::PassoInteiro, QStringLiteral("passo_inteiro")},
    };
    const QString custo = textoCusto(s.Status, s.Custo);
    // "custo" is a JSON number or null; it is never the formatted currency text used by the
    // tab-separated output.
    QJsonObject o{{QStringLiteral("id"), s.Id},
                  {QStringLiteral("nome"), s.Nome},
                  {QStringLiteral("situacao"), TextoDoIndice(s.Status, TextoOtimizStatus)},
                  {QStringLiteral("custo"), custo.isEmpty() ? QJsonValue() : QJsonValue(s.Custo.toDouble())}};
    // The conflict is reported only when the status read back is osInviavel.
    if (s.Status.toInt() == osInviavel) {
        QJsonArray conflito;
        for (const RequisitoForm& r : e.Conflito.Requisitos) {
            // A requirement type missing from the map gets an empty "tipo", because QHash::value
            // returns a default-constructed QString.
            QJsonObject item{{QStringLiteral("tipo"), chaves.value(r.tipo)}};
            switch (r.tipo) {
            // A sum constraint has no single item, so "id" is null and "valor" is its bound.
            case RequisitoForm::Soma:
                item.insert(QStringLiteral("id"), QJsonValue());
                item.insert(QStringLiteral("valor"), r.Valor);
                break;
            // An incompatibility concerns two items, so "id" is the array [Id, Id2] and there is
            // no value.
            case RequisitoForm::Incompatibilidade:
                item.insert(QStringLiteral("id"), QJsonArray{r.Id, r.Id2});
                item.insert(QStringLiteral("valor"), QJsonValue());
                break;
            case RequisitoForm::PassoInteiro:
                item.insert(QStringLiteral("id"), r.Id);
                // The value reported is the step, 0.1 for tfForm and 1.0 for any other type;
                // r.Valor is not used here.
                item.insert(QStringLiteral("valor"), tipo == tfForm ? 0.1 : 1.0);
                break;
            default:
                // Nutrient and raw-material minimums and maximums report the item's id and the
                // bound.
                item.insert(QStringLiteral("id"), r.Id);
                item.insert(QStringLiteral("valor"), r.Valor);
            }
            conflito.append(item);
        }
        o.insert(QStringLiteral("conflito"), conflito);
        o.insert(QStringLiteral("conflito_minimo"), e.Conflito.Minimo);
        if (!e.Frase.isEmpty())
            o.insert(QStringLiteral("explicacao"), e.Frase);
    }
    // Compact output keeps each object on a single line, one per formulation.
    std::fprintf(stdout, "%s\n", QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
}

// The status is not checked, so the command returns 0 even when a recalculated formulation ends up
// not updated.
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
        // Atualizar_Prod runs before RecalcularSolucao so that the recalculation uses the
        // raw-material data just brought in.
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
    // The batch reports its progress to the terminal; the results are printed only after it has
    // finished.
    LoteFormulacoes(m_dtm, progresso).AtualizarTodas(cliId);

    int codigo = 0;
    // One read for the whole client: the batch may have touched every row.
    for (const Tdtm::SituacaoForm& s : m_dtm.Forms_Situacao(cliId))
        if (imprimir(s) != osAtualizado)
            codigo = NaoResolvida;
    return codigo;
}

// The copy's destination record is edited before Copiar, so the new formulation is stored with the
// client and name given. A null QString means the option was absent, and that field keeps whatever
// CopiaFormulacao placed in it.
int ComandosFormulacao::clonar(int formId, const QString& cliId, const QString& nome)
{
    CopiaFormulacao copia(m_dtm, formId);
    ds::DataSet& destino = copia.destino();
    if (!cliId.isNull())
        destino.fieldByName(QStringLiteral("CLI_ID")).setValue(inteiro(cliId, QStringLiteral("Número de cliente")));
    if (!nome.isNull())
        destino.fieldByName(QStringLiteral("FORM_NOME")).setValue(nome);
    // Prints the result of Copiar; the exit code is 0 whatever status the copy has.
    imprimir(copia.Copiar());
    return 0;
}
