#include "reports/LivroXlsx.h"

#include "data/EUserException.h"
#include "reports/GravacaoSegura.h"

#include <QFile>

#include <clocale>
#include <locale.h>

namespace {

// libxlsxwriter prints numbers with the C library, in the process's locale:
// under pt_BR a width or a value would go out as "1518,6", which no
// spreadsheet reads. The thread writes in the C locale while the book is open.
class LocaleC {
public:
    LocaleC() : m_c(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr)))
    {
        if (m_c)
            m_anterior = uselocale(m_c);
    }
    ~LocaleC()
    {
        if (!m_c)
            return;
        uselocale(m_anterior);
        freelocale(m_c);
    }
    LocaleC(const LocaleC&) = delete;
    LocaleC& operator=(const LocaleC&) = delete;

private:
    locale_t m_c;
    locale_t m_anterior = LC_GLOBAL_LOCALE;
};

}  // namespace

void GravarLivroXlsx(const QString& arquivo, const QString& nomeFolha,
                     const std::function<void(lxw_workbook*, lxw_worksheet*)>& preencher)
{
    const LocaleC localeC;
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
