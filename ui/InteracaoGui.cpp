/*
 * Implements Interacao with Qt message boxes titled with the application's display name, each
 * parented to the window janela() finds.
 */
#include "ui/InteracaoGui.h"

#include "ui/TdlgDBErro.h"

#include <QApplication>
#include <QMessageBox>

QWidget* InteracaoGui::janela()
{
    // A modal dialog comes first, so the box stacks over it rather than over the window below;
    // with neither, the box has no parent.
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

Interacao::Resposta InteracaoGui::perguntar(const QString& texto, bool comCancelar)
{
    QMessageBox::StandardButtons botoes = QMessageBox::Yes | QMessageBox::No;
    if (comCancelar)
        botoes |= QMessageBox::Cancel;
    // Questions use the warning icon, and the button pressed is mapped back to a Resposta.
    switch (QMessageBox::warning(janela(), QApplication::applicationDisplayName(), texto, botoes)) {
    case QMessageBox::Yes:
        return Resposta::Sim;
    case QMessageBox::No:
        return Resposta::Nao;
    default:
        // Closing the box without choosing: No, or Cancel when there is one.
        return comCancelar ? Resposta::Cancelar : Resposta::Nao;
    }
}

bool InteracaoGui::confirmar(const QString& texto)
{
    // Only Ok counts as consent; Cancel or closing the box gives false.
    return QMessageBox::warning(janela(), QApplication::applicationDisplayName(), texto,
                                QMessageBox::Ok | QMessageBox::Cancel)
           == QMessageBox::Ok;
}

void InteracaoGui::informar(const QString& texto)
{
    QMessageBox::information(janela(), QApplication::applicationDisplayName(), texto);
}

void InteracaoGui::avisar(const QString& texto)
{
    QMessageBox::warning(janela(), QApplication::applicationDisplayName(), texto);
}

void InteracaoGui::erro(const QString& texto)
{
    QMessageBox::critical(janela(), QApplication::applicationDisplayName(), texto);
}

void InteracaoGui::erroBanco(const ErroBanco& e)
{
    TdlgDBErro::exb(e, janela());
}
