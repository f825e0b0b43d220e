#pragma once

#include "reports/PaginaRelatorio.h"

#include <QDialog>

#include <functional>

class QAction;
class QLineEdit;
class QScrollArea;
class QStatusBar;
class QToolBar;
class VistaPagina;

// The report viewer: a laid-out report page by page, with printing,
// export, zoom and page navigation.
class TNdlgVisRpt : public QDialog {
    Q_OBJECT

public:
    static inline const QString TituloPadrao = QStringLiteral("Relatório Kavenor");

    explicit TNdlgVisRpt(DocumentoRelatorio doc, QWidget* parent = nullptr);

    // Shows the report modally, maximised; an empty title is TituloPadrao.
    static void exb(DocumentoRelatorio doc, const QString& Nome, const QString& ajuda = {});
    // Produces the report with the wait cursor and shows it; a failure is
    // shown as a message and no viewer opens.
    static void exbGerado(const std::function<DocumentoRelatorio()>& gerar, const QString& Nome);
    static void exb_pasta(DocumentoRelatorio doc, const QString& Nome, const QString& ajuda, const QString& Pasta);

    const DocumentoRelatorio& rpt() const { return m_doc; }
    QString Nome;  // proposed file name
    QString Pasta;  // proposed folder, empty for none
    // The spreadsheet export a report's owner may offer ("Exportar para
    // Excel" shows only when it does): takes the chosen file name.
    void setExportarExcel(std::function<void(const QString&)> f);

    int pagina() const { return m_pagina; }  // from 1
    int zoom() const;  // percent
    void irPara(int pagina);
    void zoomPaginaInteira();
    void zoomLarguraPagina();
    void zoomPercentual(int percentual);

    QToolBar* barra;
    QAction* actImprimir;
    QAction* actSalvar;
    QAction* actEmail;
    QAction* actExcel;
    QAction* actPaginaInteira;
    QAction* actLarguraPagina;
    QAction* actPagina100;
    QLineEdit* edtZoom;
    QAction* actPrimeira;
    QAction* actAnterior;
    QLineEdit* edtPagina;
    QAction* actProxima;
    QAction* actUltima;
    QAction* actFechar;
    QScrollArea* area;
    VistaPagina* vista;
    QStatusBar* status;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class Modo { Percentual, PaginaInteira, LarguraPagina };
    void aplicarZoom();
    void mostrarEstado();
    void lerZoom();
    void lerPagina();
    void imprimir();
    void exportarExcel();

    DocumentoRelatorio m_doc;
    std::function<void(const QString&)> m_exportarExcel;
    int m_pagina = 1;
    Modo m_modo = Modo::LarguraPagina;
    double m_percentual = 100;
};
