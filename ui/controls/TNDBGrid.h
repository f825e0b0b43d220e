#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVariant>

#include <functional>

namespace ds {
class DataSet;
class DataSetModel;
}  // namespace ds

class TNConfig;
class TNDBGridModel;
class QPainter;
class QKeyEvent;

enum class TControlStyle { csSimple, csEllipsis, csPickList, csDataList, csCustom };

// Data grid over a DataSet: rows coloured from the appearance settings,
// real controls hosted in chosen columns (a picture of the control in every
// row, the live control over the current cell), title click sorting, pick
// lists and ellipsis buttons in the cell editor, check-box columns.
class TNDBGrid : public QTableView {
    Q_OBJECT

public:
    explicit TNDBGrid(QWidget* parent = nullptr);
    ~TNDBGrid() override;

    void setDataSet(ds::DataSet* dataSet);  // the grid owns its own model
    ds::DataSet* dataSet() const;
    ds::DataSetModel* modelo() const;

    // Read-only: no editing at all (no cell editor, no check toggling).
    void setReadOnly(bool on);
    bool readOnly() const { return m_readOnly; }
    // Selects whole rows: the whole current row gets colour B.
    void setRowSelect(bool on);
    bool rowSelect() const { return m_rowSelect; }
    // Several rows may be selected (each gets colour B).
    void setMultiSelect(bool on);
    bool multiSelect() const { return m_multiSelect; }
    void setTitleSort(bool on) { m_titleSort = on; }
    bool titleSort() const { return m_titleSort; }
    void setNConfig(TNConfig* c);  // null = the shared settings
    TNConfig& NConfig() const;
    // Leading columns that stay in place: painted like titles, never current.
    int FixedColsNumber = 0;
    // Height of the rows and of the title row.
    void setRowHeight(int px);
    int rowHeight() const;
    // Read-only fields drawn in greys instead of the zebra colours.
    void setGreyReadOnlyFields(bool on);
    bool greyReadOnlyFields() const { return m_greyReadOnly; }
    void setDragAcceptFiles(bool on);
    bool dragAcceptFiles() const { return m_aceitaArquivos; }

    // Cell editors of ordinary columns, by field index.
    void setPickList(int fieldIndex, const QStringList& items, int dropDownRows = 7);
    QStringList pickList(int fieldIndex) const;
    void setEllipsis(int fieldIndex, bool on);
    bool ellipsis(int fieldIndex) const;

    // The hosted control of a field (null when none) and its style.
    QWidget* controlOf(int fieldIndex) const;
    TControlStyle controlStyleOf(int fieldIndex) const;
    // The live control over the current cell, or null while none is shown.
    QWidget* controleAtivo() const;

    // Field shown in a logical column; -1 when none. And the reverse.
    int fieldIndexAtColumn(int column) const;
    int columnOfField(int fieldIndex) const;
    // Whether a row is drawn in zebra colour 2 (else 1). A row keeps its
    // colour while the grid scrolls.
    bool zebraImpar(int row) const;
    // Fits the columns to the fields' display widths (done on each open).
    void ajustarLarguras();
    // The visible columns' widths added up; a last column stretched to the
    // grid's width counts at its own width.
    int larguraColunas() const;

    // Hosted controls, like the program's events.
    std::function<void(TNDBGrid&, int fieldIndex, QWidget*& control, TControlStyle& style)> OnNewControl;
    std::function<void(TNDBGrid&, QWidget* control)> OnPrepareNewControl;
    // Runs before a hosted control is drawn or shown; the canvas carries the
    // cell's brush, pen (text colour) and font.
    std::function<void(TNDBGrid&, QPainter& canvas, QRect& rect, int fieldIndex, QWidget* control)> OnShowControl;
    // Sets a cell's colours and font; DefaultCanvasCell when unset.
    std::function<void(TNDBGrid&, QStyleOptionViewItem& option, const QModelIndex& index, bool zebra)>
        OnCustomCanvasCell;
    // Decides for keys of csCustom controls; sendToGrid false keeps the key in the control.
    std::function<void(TNDBGrid&, QKeyEvent* key, bool& sendToGrid)> OnCustomControlKeyDown;
    // Errors while editing, moving or sorting; a critical message box when unset.
    std::function<void(const QString& mensagem)> OnErro;

    void DefaultCanvasCell(QStyleOptionViewItem& option, const QModelIndex& index) const;

    // Set on a hosted control while the grid draws a copy of it into a cell.
    static constexpr const char* PropriedadeCopia = "_copiaEmGrade";

signals:
    void editButtonClicked(int fieldIndex);
    void duploClique();
    void titleClicked(int fieldIndex);
    void filesDropped(const QStringList& files);

protected:
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Typing never moves a data grid's cursor.
    void keyboardSearch(const QString&) override {}
    // List grids count their first row as odd.
    void setPrimeiraLinhaImpar(bool on) { m_inicioZebra = on ? 1 : 0; }

private slots:
    void aoControleAlterado();

private:
    friend class TNDBGridDelegate;
    struct Hospedado {
        QPointer<QWidget> controle;
        QString campo;  // field name, so a control finds its field again after a layout change
        TControlStyle estilo = TControlStyle::csSimple;
    };
    struct EditorColuna {
        QStringList itens;
        int linhas = 7;
        bool reticencias = false;
    };

    // For the delegate.
    void pintarCelula(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void aplicarCores(QStyleOptionViewItem& option, const QModelIndex& index) const;
    const EditorColuna* editorDe(int fieldIndex) const;
    bool podeModificar() const;
    bool podeEditar(const QModelIndex& index) const;
    bool colunaFixa(int column) const;
    bool consumirSoltar();  // a release that ends a handled double click

    void antesDeReiniciar();
    void aoReiniciar();
    void aoTitulo(int column);
    void aoMoverColuna(int column, int deVisual, int paraVisual);
    void aoLinhaAtual(int row);
    void aoErro(const QString& mensagem);
    void aplicarFontes();
    void aplicarAlturas();
    void atualizarControles();
    void registrar(int fieldIndex, QWidget* controle, TControlStyle estilo);
    void mostrarControle(const QModelIndex& index, bool darFoco);
    void esconderControle(bool gravar);
    void posicionarControle();
    void gravarControle();
    bool teclaDoControle(QKeyEvent* e);
    void alternarMarca(const QModelIndex& index);
    bool clicarControle(const QModelIndex& index);
    void atualizarTopo();
    void carregarControle(QWidget* controle, const QModelIndex& index, bool exibicao) const;
    QVariant valorParaControle(QWidget* controle, const QModelIndex& index, bool exibicao) const;
    QString textoDaLinha(int row, int fieldIndex, bool exibicao) const;

    TNDBGridModel* m_modelo = nullptr;
    QPointer<TNConfig> m_config;
    QHash<int, Hospedado> m_hospedados;  // by field index
    QHash<int, EditorColuna> m_editores;  // by field index
    QPointer<QWidget> m_controleAtivo;
    QPersistentModelIndex m_celulaAtiva;
    QVariant m_valorInicial;
    mutable bool m_carregando = false;  // a value is being put into a control, not typed
    bool m_readOnly = false;
    bool m_rowSelect = false;
    bool m_multiSelect = false;
    bool m_titleSort = true;
    bool m_greyReadOnly = false;
    bool m_aceitaArquivos = false;
    bool m_ignorarSoltar = false;
    int m_alturaLinha = 0;  // 0: from the font
    int m_inicioZebra = 0;
    int m_zebra = 0;
    int m_topo = 0;
    bool m_sincronizando = false;
    bool m_encaminhando = false;  // a key of the live control handed to the grid
    QString m_campoAtualAntes;  // current column's field across a reset
    QStringList m_assinaturaColunas;
    int m_restoRoda = 0;  // partial wheel turns
};
