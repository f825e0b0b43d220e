/*
 * Loads the names of a formulation's nutrients, raw materials and groups into maps, then writes
 * each requirement of a conflict as a short text using those names and the formulation's units. It
 * joins those texts into one sentence and can write them as comment lines at the top of the
 * solver's ".inv" file. NomesRequisitos::Ler fills the maps that DescricaoConflito later reads.
 * DescricaoConflito holds both the names and the formulation data by reference, so both must
 * outlive it. An id with no loaded name is shown as its number.
 */
#include "formulation/DescricaoConflito.h"

#include "data/Formatacao.h"
#include "data/firebird/FbQuery.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Fills mapa from rows of (id, abbreviation, name). With abrev set, the trimmed column 1 is used
// unless it is blank; otherwise column 2 is used. A formId of 0 binds nothing, which suits a query
// without the parameter. A repeated id keeps the last row's name.
void LerMapa(fb::Transaction& tr, const QString& sql, int formId, std::map<int, QString>& mapa, bool abrev)
{
    fb::Query q(tr, sql);
    if (formId)
        q.bind(QStringLiteral("Form_Id"), formId);
    q.open();
    while (q.next()) {
        // When abrev is false, column 1 is never read, so the product and group queries select an
        // empty literal there only to keep the column positions.
        QString nome = abrev ? q.value(1).toString().trimmed() : QString();
        if (nome.isEmpty())
            nome = q.value(2).toString();
        mapa[q.value(0).toInt()] = nome;
    }
    q.close();
}

QString Numero(double v)
{
    return FormatarFloat(QStringLiteral("#,##0.####"), v);
}

}  // namespace

NomesRequisitos NomesRequisitos::Ler(fb::Transaction& tr, int formId)
{
    NomesRequisitos n;
    LerMapa(tr,
            QStringLiteral("select N.Nutr_Id, N.Nutr_Abrev, N.Nutr_Nome from RelFormNutr R "
                           "inner join Nutr N on (N.Nutr_Id = R.Nutr_Id) where R.Form_Id = :Form_Id"),
            formId, n.Nutrientes, true);
    LerMapa(tr,
            QStringLiteral("select P.Prod_Id, '', P.Prod_Nome from RelFormProd R "
                           "inner join Prod P on (P.Prod_Id = R.Prod_Id) where R.Form_Id = :Form_Id"),
            formId, n.Produtos, false);
    // Every group is read, not only the formulation's, so formId 0 leaves the query unbound.
    LerMapa(tr, QStringLiteral("select GrpProd_Id, '', GrpProd_Nome from GrpProd"), 0, n.Grupos, false);
    return n;
}

QString DescricaoConflito::Nome(const std::map<int, QString>& nomes, int id) const
{
    const auto it = nomes.find(id);
    // A missing name falls back to the id's digits, so the sentence can still be written.
    return it != nomes.end() ? it->second : QString::number(id);
}

QString DescricaoConflito::UnidadeNutriente(int nutrId) const
{
    for (const NutrienteForm& n : m_dados.Nutrientes)
        if (n.NutrId == nutrId)
            return m_dados.Form.Tipo == tfForm ? NomeProp.value(n.Unid) : NomePeso.value(n.UnidAdub);
    // A nutrient not in the formulation gets no unit. The trimmed() in Item then removes the
    // trailing blank this leaves.
    return {};
}

QString DescricaoConflito::UnidadeProduto() const
{
    return m_dados.Form.Tipo == tfForm ? QStringLiteral("%") : NomePeso.value(0);
}

QString DescricaoConflito::Item(const RequisitoForm& r) const
{
    const auto limite = [&](const QString& nome, const char* qual, const QString& unidade) {
        // Builds, for example, "N mínimo 18 %". trimmed() drops the trailing space when the unit
        // is empty.
        return QStringLiteral("%1 %2 %3 %4").arg(nome, QString::fromUtf8(qual), Numero(r.Valor), unidade).trimmed();
    };
    switch (r.tipo) {
    case RequisitoForm::NutrienteMin:
        return limite(Nome(m_nomes.Nutrientes, r.Id), "mínimo", UnidadeNutriente(r.Id));
    case RequisitoForm::NutrienteMax:
        return limite(Nome(m_nomes.Nutrientes, r.Id), "máximo", UnidadeNutriente(r.Id));
    case RequisitoForm::MateriaPrimaMin:
        return limite(Nome(m_nomes.Produtos, r.Id), "mínimo", UnidadeProduto());
    case RequisitoForm::MateriaPrimaMax:
        return limite(Nome(m_nomes.Produtos, r.Id), "máximo", UnidadeProduto());
    case RequisitoForm::Soma:
        return QStringLiteral("soma das matérias-primas = 100 %");
    case RequisitoForm::Incompatibilidade:
        return QStringLiteral("grupos %1 e %2 incompatíveis")
            .arg(Nome(m_nomes.Grupos, r.Id), Nome(m_nomes.Grupos, r.Id2));
    case RequisitoForm::PassoInteiro:
        return QStringLiteral("%1 em %2")
            .arg(Nome(m_nomes.Produtos, r.Id),
                 m_dados.Form.Tipo == tfForm ? QStringLiteral("passos de 0,1 %") : QStringLiteral("quilos inteiros"));
    }
    // Reached only for a tipo outside the cases above, which gives an empty item.
    return {};
}

QStringList DescricaoConflito::Itens(const ConflitoForm& c) const
{
    QStringList itens;
    for (const RequisitoForm& r : c.Requisitos)
        itens << Item(r);
    return itens;
}

QString DescricaoConflito::Frase(const ConflitoForm& c) const
{
    if (c.Requisitos.empty())
        return QStringLiteral("Não foi possível apontar os requisitos em conflito.");
    // Items are joined by " — ", and the ending is singular for one requirement. For example, two
    // items give "A — B: não há mistura que atenda a estes requisitos juntos."
    QString frase =
        Itens(c).join(QStringLiteral(" — "))
        + (c.Requisitos.size() == 1 ? QStringLiteral(": não há mistura que atenda a este requisito.")
                                    : QStringLiteral(": não há mistura que atenda a estes requisitos juntos."));
    // A false Minimo adds the note that the search stopped at the time limit.
    if (!c.Minimo)
        frase += QStringLiteral(" (O tempo limite foi atingido: o conjunto pode não ser mínimo.)");
    return frase;
}

QStringList DescricaoConflito::LinhasInv(const ConflitoForm& c) const
{
    // Each line starts with "\" so the .inv file takes it as a comment. The order is a header, one
    // indented line per requirement, then the whole sentence.
    QStringList linhas{QStringLiteral("\\ Requisitos em conflito:")};
    for (const QString& item : Itens(c))
        linhas << QStringLiteral("\\   ") + item;
    linhas << QStringLiteral("\\ ") + Frase(c);
    return linhas;
}

void DescricaoConflito::GravarNoInv(const QString& arquivo, const QStringList& linhas)
{
    // The old content is read before QSaveFile opens, because its commit replaces the whole file.
    // A missing or unreadable file just leaves resto empty.
    QByteArray resto;
    {
        QFile antigo(arquivo);
        if (antigo.open(QIODevice::ReadOnly))
            resto = antigo.readAll();
    }
    // Like the solver's own files, a diagnosis that cannot be written does
    // not stop the run.
    QSaveFile f(arquivo);
    // If the file cannot be opened, the function returns silently and the file is left as it was.
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write((linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // A blank line separates the new comment block from what the solver wrote.
    if (!resto.isEmpty())
        f.write("\n" + resto);
    // QSaveFile writes to a temporary file and renames it over the target only here, so a failed
    // write keeps the old file intact.
    f.commit();
}
