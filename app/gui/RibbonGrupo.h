#pragma once

#include <QWidget>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QToolButton;

// One group of a ribbon tab: large buttons (icon over text) and columns of
// up to three small ones, with the group's caption underneath.
class RibbonGrupo : public QWidget {
    Q_OBJECT

public:
    RibbonGrupo(const QString& caption, QWidget* parent = nullptr);

    QToolButton* addGrande(QAction* acao);
    QToolButton* addPequeno(QAction* acao);
    void addSeparador();

private:
    QToolButton* criarBotao(QAction* acao);

    QHBoxLayout* m_botoes;
    QGridLayout* m_coluna = nullptr;  // the column small buttons are going into
    int m_linhasNaColuna = 0;
};
