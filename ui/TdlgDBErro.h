#pragma once

#include "data/Interacao.h"

#include <QDialog>

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// A change the database refused: the translated sentence, and on demand the
// engine's own message with the record's old and new values.
class TdlgDBErro : public QDialog {
    Q_OBJECT

public:
    static constexpr int AlturaComDetalhes = 450;
    static constexpr int AlturaSemDetalhes = 138;

    explicit TdlgDBErro(const ErroBanco& erro, QWidget* parent = nullptr);

    // Shows the dialog modally.
    static void exb(const ErroBanco& erro, QWidget* parent = nullptr);

    bool detalhesVisiveis() const;
    void alternarDetalhes();

private:
    void mostrarCelula(int linha, int coluna);
    void centrarNaVertical();

    QPlainTextEdit* m_memoDicMsg;
    QFrame* m_linha;
    QWidget* m_pnlDetalhes;
    QPlainTextEdit* m_memoOriginal;
    QTableWidget* m_grd;
    QPushButton* m_btnDetalhes;
};
