#include "reports/LivroXlsx.h"

#include "data/EUserException.h"
#include "data/backup/ArquivoTemporario.h"

#include <QFile>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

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

// libxlsxwriter tells its failures on standard error, in English and naming
// the hidden file being written; the exception below tells the user instead.
// Standard error goes nowhere while the library works.
class SemErrosDaBiblioteca {
public:
    SemErrosDaBiblioteca()
    {
        std::fflush(stderr);
        m_copia = ::dup(STDERR_FILENO);
        const int nulo = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_copia >= 0 && nulo >= 0)
            ::dup2(nulo, STDERR_FILENO);
        if (nulo >= 0)
            ::close(nulo);
    }
    ~SemErrosDaBiblioteca()
    {
        if (m_copia < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_copia, STDERR_FILENO);
        ::close(m_copia);
    }
    SemErrosDaBiblioteca(const SemErrosDaBiblioteca&) = delete;
    SemErrosDaBiblioteca& operator=(const SemErrosDaBiblioteca&) = delete;

private:
    int m_copia = -1;
};

}  // namespace

void GravarLivroXlsx(const QString& arquivo, const QString& nomeFolha,
                     const std::function<void(lxw_workbook*, lxw_worksheet*)>& preencher)
{
    const LocaleC localeC;
    ArquivoTemporario gravacao(arquivo, ArquivoTemporario::Acesso::Documento);
    std::optional<SemErrosDaBiblioteca> semErros(std::in_place);
    LivroXlsx livro(workbook_new(QFile::encodeName(gravacao.caminho()).constData()));
    if (!livro)
        throw gravacao.falha(errno);
    lxw_worksheet* folha = nullptr;
    if (!nomeFolha.isEmpty())
        folha = workbook_add_worksheet(livro.get(), nomeFolha.left(31).toUtf8().constData());
    if (!folha)  // no name, or one the sheet names refuse
        folha = workbook_add_worksheet(livro.get(), nullptr);
    preencher(livro.get(), folha);
    const lxw_error erro = workbook_close(livro.release());
    const int codigo = errno;
    semErros.reset();
    // Its own texts are English; the reason that matters is the disk's.
    if (erro != LXW_NO_ERROR)
        throw gravacao.falha(codigo);
    gravacao.colocar();
}
