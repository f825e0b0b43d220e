#include "reports/LivroXlsx.h"

#include "data/EUserException.h"
#include "reports/GravacaoSegura.h"

#include <QFile>

void GravarLivroXlsx(const QString& arquivo, const QString& nomeFolha,
                     const std::function<void(lxw_workbook*, lxw_worksheet*)>& preencher)
{
    GravacaoSegura gravacao(arquivo);
    LivroXlsx livro(workbook_new(QFile::encodeName(gravacao.temporario()).constData()));
    if (!livro)
        throw EUserException(GravacaoSegura::mensagemErro(arquivo));
    lxw_worksheet* folha = nullptr;
    if (!nomeFolha.isEmpty())
        folha = workbook_add_worksheet(livro.get(), nomeFolha.left(31).toUtf8().constData());
    if (!folha)  // no name, or one the sheet names refuse
        folha = workbook_add_worksheet(livro.get(), nullptr);
    preencher(livro.get(), folha);
    const lxw_error erro = workbook_close(livro.release());
    if (erro != LXW_NO_ERROR)
        throw EUserException(GravacaoSegura::mensagemErro(arquivo, QString::fromUtf8(lxw_strerror(erro))));
    gravacao.confirmar();
}
