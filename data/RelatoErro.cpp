/*
 * Turns any caught exception into a RelatoErro by rethrowing it and dispatching on its type.
 * Unexpected errors, and database errors whose engine text is kept, are also written to a
 * timestamped log file with the program's name and version and a stack trace taken while the error
 * is being handled.
 */
#include "data/RelatoErro.h"

#include "data/EUserException.h"
#include "data/Pastas.h"
#include "data/VersaoPrograma.h"
#include "data/firebird/FbError.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <typeinfo>

namespace {

QString nomeDoTipo(const char* mangled)
{
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer and sets status to 0 on success; on failure the
    // mangled name is shown, and std::free on a null pointer does nothing.
    char* nome = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString r = QString::fromUtf8(status == 0 && nome ? nome : mangled);
    std::free(nome);
    return r;
}

QString pilha()
{
    void* enderecos[64];
    const int n = backtrace(enderecos, 64);
    // backtrace_symbols returns a single malloc'ed block for all the strings; when it fails, each
    // frame is shown as a hexadecimal address instead.
    char** simbolos = backtrace_symbols(enderecos, n);
    QString texto;
    for (int i = 0; i < n; ++i)
        texto += QStringLiteral("  #%1 %2\n")
                     .arg(i)
                     .arg(simbolos ? QString::fromLocal8Bit(simbolos[i]) : QString::number(quintptr(enderecos[i]), 16));
    std::free(simbolos);
    return texto;
}

// One file per error, so that a crash loop cannot grow one file forever
// and each report can be sent on its own.
QString gravarLog(const QString& mensagem)
{
    // This is empty before Pastas::Inicializar; no log is then written, and the empty path tells
    // the caller so.
    if (Pastas::DirLog().isEmpty())
        return {};
    const QDateTime agora = QDateTime::currentDateTime();
    const QString arquivo =
        Pastas::DirLog() + QStringLiteral("erro-%1.log").arg(agora.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return {};
    QTextStream out(&f);
    out << NomeEVersaoPrograma() << '\n'
        << agora.toString(Qt::ISODateWithMs) << '\n'
        << mensagem << '\n'
        << "\nPilha no tratamento do erro:\n"
        << pilha();
    return arquivo;
}

}  // namespace

RelatoErro RelatoErro::de(std::exception_ptr erro)
{
    QString detalhes;
    try {
        // Rethrowing inside try lets the catch clauses below choose by the exception's type, tried
        // in the order written.
        std::rethrow_exception(erro);
    } catch (const EUserException& e) {
        return {Tipo::Usuario, e.mensagem(), {}, {}};
    } catch (const fb::Error& e) {
        // A generic sentence is shown for an error with an engine code but neither details nor a
        // record changed by another user; otherwise the error's own message is used.
        const bool semTraducao = e.gdsCode() != 0 && e.detalhes().isEmpty() && !e.registroAlteradoPorOutro();
        RelatoErro r{Tipo::Usuario, semTraducao ? QStringLiteral("O banco de dados recusou a operação.") : e.message(),
                     {}, {}};
        // The engine's own words, when told in others, are kept for support.
        if (semTraducao || !e.detalhes().isEmpty()) {
            r.detalhes = e.textoDoMotor();
            r.arquivoLog = gravarLog(r.mensagem + QLatin1Char('\n') + r.detalhes);
        }
        return r;
    } catch (const std::exception& e) {
        detalhes = QStringLiteral("%1: %2").arg(nomeDoTipo(typeid(e).name()), QString::fromUtf8(e.what()));
    } catch (...) {
        detalhes = QStringLiteral("Erro desconhecido.");
    }
    // Only other standard exceptions and unknown types get here, and they are always reported as
    // Inesperado and logged.
    return {Tipo::Inesperado, QStringLiteral("Erro inesperado do programa."), detalhes, gravarLog(detalhes)};
}

QString RelatoErro::texto() const
{
    return detalhes.isEmpty() ? mensagem : mensagem + QStringLiteral("\nDetalhes: ") + detalhes;
}
