#pragma once

#include <QObject>

// F1 in any window of the program opens that window's help page (Ajuda).
// One filter on the application serves every window, including those that
// know nothing of help.
class AtalhoAjuda : public QObject {
    Q_OBJECT

public:
    // Installs the filter on the running application, once.
    static void instalar();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    using QObject::QObject;
};
