#include "ui/TratadorErros.h"

#include "data/EUserException.h"
#include "data/Pastas.h"
#include "data/VersaoPrograma.h"
#include "data/firebird/FbError.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTextStream>

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

namespace {

QString nomeDoTipo(const char* mangled)
{
    int status = 0;
    char* nome = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString r = QString::fromUtf8(status == 0 && nome ? nome : mangled);
    std::free(nome);
    return r;
}

}  // namespace

TratadorErros::Relato TratadorErros::relatar(std::exception_ptr erro)
{
    QString mensagem;
    try {
        std::rethrow_exception(erro);
    } catch (const EUserException& e) {
        return {Tipo::Usuario, e.mensagem(), {}};
    } catch (const fb::Error& e) {
        // The engine's own words, when told in others, are kept for support.
        const QString log =
            e.detalhes().isEmpty() ? QString() : gravarLog(e.message() + QLatin1Char('\n') + e.detalhes());
        return {Tipo::Usuario, e.message(), log};
    } catch (const std::invalid_argument& e) {  // conversion
        return {Tipo::Usuario, QString::fromUtf8(e.what()), {}};
    } catch (const std::out_of_range& e) {
        return {Tipo::Usuario, QString::fromUtf8(e.what()), {}};
    } catch (const std::bad_cast& e) {
        return {Tipo::Usuario, QString::fromUtf8(e.what()), {}};
    } catch (const std::logic_error& e) {  // an operation the object's state does not allow
        return {Tipo::Usuario, QString::fromUtf8(e.what()), {}};
    } catch (const std::exception& e) {
        mensagem = QStringLiteral("%1: %2").arg(nomeDoTipo(typeid(e).name()), QString::fromUtf8(e.what()));
    } catch (...) {
        mensagem = QStringLiteral("Erro desconhecido.");
    }
    return {Tipo::Inesperado, mensagem, gravarLog(mensagem)};
}

namespace {
std::function<void(const TratadorErros::Relato&)>& apresentador()
{
    static std::function<void(const TratadorErros::Relato&)> f;
    return f;
}
}  // namespace

bool TratadorErros::executar(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (...) {
        tratar(std::current_exception());
        return false;
    }
}

void TratadorErros::setApresentador(std::function<void(const Relato&)> f)
{
    apresentador() = std::move(f);
}

void TratadorErros::tratar(std::exception_ptr erro)
{
    const Relato r = relatar(erro);
    if (apresentador()) {
        apresentador()(r);
        return;
    }
    QWidget* janela =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    if (r.tipo == Tipo::Usuario) {
        QString texto = r.mensagem;
        if (!r.arquivoLog.isEmpty())
            texto +=
                QStringLiteral("\n\nOs detalhes foram gravados em \"%1\".").arg(QDir::toNativeSeparators(r.arquivoLog));
        QMessageBox::critical(janela, QApplication::applicationDisplayName(), texto);
        return;
    }
    QString texto = QStringLiteral("Ocorreu um erro inesperado:\n%1").arg(r.mensagem);
    if (!r.arquivoLog.isEmpty())
        texto +=
            QStringLiteral("\n\nOs detalhes foram gravados em \"%1\".").arg(QDir::toNativeSeparators(r.arquivoLog));
    QMessageBox::critical(janela, QApplication::applicationDisplayName(), texto);
}

QString TratadorErros::pilha()
{
    void* enderecos[64];
    const int n = backtrace(enderecos, 64);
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
QString TratadorErros::gravarLog(const QString& mensagem)
{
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
