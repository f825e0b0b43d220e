#pragma once

#include "formulation/ProgressoLote.h"

#include <QProgressDialog>

// "Atualizando Formulações": the window of a batch run, modal to the whole
// program so nothing else starts meanwhile. The run stays on the user
// interface thread (the records and the database handle live there) and lets
// pending events through after each step and each stored formulation, which
// keeps the window painted and its "Cancelar" answering.
class DlgProgressoLote : public QProgressDialog, public ProgressoLote {
    Q_OBJECT

public:
    explicit DlgProgressoLote(QWidget* parent = nullptr);

    void start(int max) override;
    void step(int position, const QString& text) override;
    bool cancelled() override;
    void end() override;

    static const QString Titulo;

signals:
    void passo(int position);
};
