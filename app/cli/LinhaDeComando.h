#pragma once

#include <QStringList>
#include <QTextStream>

class Tdtm;

// The commands of kavenor-cli. Texts are Portuguese; the exit code is 0 on
// success, 1 on an error, whose message goes to standard error, and 2 when a
// formulation was optimised without a solution ("inviável").
class LinhaDeComando {
public:
    explicit LinhaDeComando(const QStringList& argumentos);
    int executar();

private:
    int criarBanco();
    int prepararDemo();
    int resumo();
    // otimizar, recalcular, atualizar-biblioteca, atualizar-todas, clonar
    int formulacoes(const QString& comando);
    int relatorio();
    int planilha();
    int backup();
    int restaurar();
    int ajuda(int codigo);

    QString opcao(const QString& nome);  // removes "--nome VALOR" from the arguments
    bool chave(const QString& nome);  // removes "--nome"

    QStringList m_args;
    QString m_banco;  // --banco
    QTextStream m_out;
};
