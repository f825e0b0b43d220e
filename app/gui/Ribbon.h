#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QTabWidget;
class QToolButton;
class RibbonGrupo;

// The command bar of the main window: tabs of button groups, an application
// menu on the left, a help button on the right; the open document's name
// goes to the window's title.
class Ribbon : public QWidget {
    Q_OBJECT

public:
    explicit Ribbon(QWidget* parent = nullptr);

    int addAba(const QString& caption);
    RibbonGrupo* addGrupo(int aba, const QString& caption);
    void addMenuAplicacao(QAction* acao);
    void setAcaoAjuda(QAction* acao);

    const QString& titulo() const { return m_titulo; }
    void setTitulo(const QString& titulo);

    QTabWidget* abas() const { return m_abas; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTabWidget* m_abas;
    QToolButton* m_btnAplicacao;
    QToolButton* m_btnAjuda;
    QString m_titulo;
    QList<QWidget*> m_conteudos;  // the groups' row of each tab
};
