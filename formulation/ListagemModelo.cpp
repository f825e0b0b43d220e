/*
 * Turns a model's variable and restriction lists into text lines, sorts each set and writes them
 * as two files in a folder; Gravar only chains the two line builders to GravarArquivo.
 */
#include "formulation/ListagemModelo.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <QDir>
#include <QFile>

#include <algorithm>

QStringList ListagemModelo::LinhasVar(const TVarList& vars)
{
    QStringList linhas;
    linhas.reserve(vars.Count());
    for (int j = 0; j < vars.Count(); ++j) {
        const TVar& v = *vars.Items(j);
        // Each variable line holds its position j and, for each restriction entry, the stored row
        // minus 1; a variable at position 0 entered in rows 1 and 3 gives "name\t(0):[0, 2]".
        QString linha = QString::fromStdString(v.Nome()) + u'\t' + u'(' + QString::number(j) + QStringLiteral("):[");
        for (int e = 0; e < v.RestrNum(); ++e) {
            if (e > 0)
                linha += QStringLiteral(", ");
            linha += QString::number(v.GetRestrLin(e) - 1);
        }
        linha += u']';
        linhas.append(linha);
    }
    Ordenar(linhas);
    return linhas;
}

QStringList ListagemModelo::LinhasRestr(const TRestr& restr, const QLocale& locale)
{
    QStringList linhas;
    linhas.reserve(restr.Count());
    for (int i = 0; i < restr.Count(); ++i)
        linhas.append(QString::fromStdString(restr.Nome(i)) + u'\t' + u'(' + QString::number(i) + u')' + u'\t'
                      + QString::fromStdString(SinalStr(restr.Dir(i))) + u'\t'
                      + FormatarFloat(QString(), restr.RHS(i), locale));
    Ordenar(linhas);
    return linhas;
}

void ListagemModelo::Gravar(const TRestr& restr, const TVarList& vars, const QString& pasta, const QLocale& locale)
{
    const QDir dir(pasta);
    GravarArquivo(dir.filePath(ArqLstVar), LinhasVar(vars));
    GravarArquivo(dir.filePath(ArqLstRestr), LinhasRestr(restr, locale));
}

void ListagemModelo::Ordenar(QStringList& linhas)
{
    // The comparison ignores letter case, so "p10" and "P10" sort next to each other instead of
    // apart by case.
    std::stable_sort(linhas.begin(), linhas.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

void ListagemModelo::GravarArquivo(const QString& arquivo, const QStringList& linhas)
{
    QByteArray texto;
    for (const QString& linha : linhas)
        texto += linha.toLocal8Bit() + "\r\n";
    // A new file rather than a truncated one: rewriting a truncated file
    // makes the file system flush it on close, which costs milliseconds.
    QFile::remove(arquivo);
    QFile f(arquivo);
    // NewOnly makes open fail if the file still exists, for example when the remove above could
    // not delete it; failures to open, a short write and a failed flush all raise with the file's
    // native path and Qt's error text.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(texto) != texto.size() || !f.flush())
        throw EUserException(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                 .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
}
