#pragma once

#include <xlsxwriter.h>

#include <QColor>
#include <QHash>
#include <QString>

class TdtmRptCliForm;
namespace ds {
class DataSet;
}

// Fills the sheet of the client solutions spreadsheet from the open lists
// of the data module, cell by cell. Widths and heights are in pixels.
class PlanilhaCliForm {
public:
    PlanilhaCliForm(TdtmRptCliForm& dtm, lxw_workbook* livro, lxw_worksheet* folha);

    void padrao();
    void dulmar();

    static constexpr int ColunasTitulo = 12;

private:
    enum Borda { Cima = 1, Baixo = 2, Esquerda = 4, Direita = 8, Todas = 15 };
    struct Estilo {
        int pontos = 0;
        bool negrito = false;
        bool centro = false;
        bool quebrar = false;
        int bordas = 0;  // Borda flags
        QColor fundo;
        QColor fonte;
        const char* numero = nullptr;
    };
    lxw_format* formato(const Estilo& e);

    // A merged range, or the one cell when the range has only one.
    void mesclar(int l1, int c1, int l2, int c2, const QString& texto, lxw_format* f);
    void texto(int l, int c, const QString& t, lxw_format* f);
    // The value, or a blank in the same format when the field is empty.
    void numero(int l, int c, const ds::DataSet& d, const char* campo, lxw_format* f, double fator = 1);
    void comentario(int l, int c, const QString& t);
    void largura(int c1, int c2, double pixels);

    // The three title rows across the first twelve columns.
    void titulos(const QString& titulo, lxw_format* fTitulo, lxw_format* fCliente, lxw_format* fDescricao);
    // The quantity of each of the current formulation's raw materials in its
    // column; returns the length of the text of the one in the last column.
    int quantidades(int linha, int coluna0, lxw_format* f);
    // The current formulation's nutrient levels in their columns.
    void garantias(int linha, int coluna0, lxw_format* normal, lxw_format* negrito);

    TdtmRptCliForm& m_dtm;
    lxw_workbook* m_livro;
    lxw_worksheet* m_folha;
    QHash<int, int> m_colProd;  // Prod_Id -> column among the raw materials
    QHash<int, int> m_colNutr;
};
