#pragma once

#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class Ribbon;
class Tdtm;

// The main window: the ribbon of commands, the company banner in the status
// bar and the open database's path as the ribbon title.
class TfrmMenu : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMenu(Tdtm& dtm, QWidget* parent = nullptr);
    ~TfrmMenu() override;

    // The first company's "Razão social - Cidade - UF" into the status bar.
    // Opens the connection on first use; raises what the database raises.
    void Mostrar_Empresa();
    // The open database's path as the ribbon title.
    void AjusteCaption();
    // "Dolar: R$ <rate>" over "Atualizar Cotação" on the rate command.
    void AtualizarCaptionCot();

    QAction* acao(const QString& nome) const { return m_acoes.value(nome); }
    const QHash<QString, QAction*>& acoes() const { return m_acoes; }
    Ribbon* ribbon() const { return m_ribbon; }
    QString textoEmpresa() const;

    static QString TextoCot(double cotDolar);

    // A file the desktop handed to the program (a double click on a backup):
    // leads to "Restaurar", the only command that takes such a file.
    void abrirArquivo(const QString& arquivo);
    // "Restaurar": from the archive chosen in its dialog, or from `arquivo`.
    void restaurar(const QString& arquivo = {});

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void criarComandos();
    void setCaption(QAction* acao, const QString& caption);
    void aoMostrar();
    void configurar(int pagina);
    void ajuda();
    void sobre();

    Tdtm& m_dtm;
    Ribbon* m_ribbon;
    QLabel* m_stbEmpresa;
    QLabel* m_stxVersao;
    QHash<QString, QAction*> m_acoes;
    bool m_mostrado = false;
};
