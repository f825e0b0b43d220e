#pragma once

#include <QApplication>

// The application object: errors that escape an event handler end in
// TratadorErros instead of ending the program.
class AplicacaoKavenor : public QApplication {
    Q_OBJECT

public:
    AplicacaoKavenor(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;
};
