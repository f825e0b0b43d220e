#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class GraficoPizza;
class QAction;
class QFileDialog;
class QToolBar;

// "Kavenor - Visualização do Gráfico": one chart full screen, to print, save
// as a picture or mail.
class TdlgVisGrp : public QDialog {
    Q_OBJECT

public:
    // `frame` holds the chart (or is it); the view takes it.
    TdlgVisGrp(std::unique_ptr<QWidget> frame, const QString& GrpNome, QWidget* parent = nullptr);
    ~TdlgVisGrp() override;

    // Shows the chart in the view, maximised and modal.
    static void VisGrp(std::unique_ptr<QWidget> frame, const QString& GrpNome, QWidget* parent = nullptr);

    // The picture save dialog as "Salvar" shows it (not yet shown).
    QFileDialog* dialogoSalvar();
    // Writes the chart at its size on screen in the format of the file's
    // extension (png, jpg, jpeg, bmp, gif); another extension is refused with
    // a message. Returns whether the file was written.
    bool salvar(const QString& arquivo);

    void imprimir();
    void salvarComo();
    // Writes the chart over the same picture in the temporary folder and
    // opens the mail composition on it (the SMTP path).
    void enviarEmail();
    static QString arquivoEmail();

    QString GrpNome;
    QPointer<GraficoPizza> Chart;  // not owned: lives in the frame

    QToolBar* tlbGrp;
    QAction* actImprimir;
    QAction* actSalvar;
    QAction* actEmail;
    QAction* actFechar;
};
