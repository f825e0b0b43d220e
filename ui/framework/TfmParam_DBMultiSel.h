#pragma once

#include "data/selecao/TftArrayInteger.h"
#include "ui/framework/TfmParam.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;

// A parameter made of chosen records: the host opens its selection from the
// button "..." and hands back the identifiers and the names shown.
class TfmParam_DBMultiSel : public TfmParam {
    Q_OBJECT

public:
    explicit TfmParam_DBMultiSel(QWidget* parent = nullptr);

    bool Check() override;
    TftArrayInteger Filtro() const { return TftArrayInteger{Ativo(), vet_Id}; }

    // Keeps the chosen identifiers and shows their names.
    void DefinirSelecao(const QVector<int>& ids, const QString& texto);

    QLabel* lblParam;
    QPlainTextEdit* memoText;
    QToolButton* btnSel;
    QVector<int> vet_Id;
    QString Texto;
};
