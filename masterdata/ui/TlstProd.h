#pragma once

#include "ui/framework/TNdlgLista.h"

// The raw materials under a header row per group, those without a group
// first. The filter keeps every header; Editar and Excluir on a header do
// nothing.
class TlstProd : public TNdlgLista {
    Q_OBJECT

public:
    explicit TlstProd(QWidget* parent = nullptr);

    // Whether the current row is a group header.
    bool cabecalho() const;

protected:
    void formatarCampos() override;
};
