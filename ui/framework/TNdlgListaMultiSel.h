#pragma once

#include <QDialog>
#include <QVector>

#include <memory>

class TNDBDic;
class TfmGridMultiSel;
class Tfm2btnHorz;
namespace ds {
class DataSet;
class Field;
class Provider;
}  // namespace ds
namespace fb {
class Connection;
}

// A modal list of any query with a tick column "SEL" in front, returning the
// ticked rows.
class TNdlgListaMultiSel : public QDialog {
    Q_OBJECT

public:
    explicit TNdlgListaMultiSel(QWidget* parent = nullptr);
    ~TNdlgListaMultiSel() override;

    // True when closed with OK: vetId then holds the KeyField (an integer
    // column) of the ticked rows and vetTexto their StrField joined by ", ",
    // both in grid order. Cancel leaves both as they were. The query runs
    // on `con`; a null dictionary means the data module's.
    static bool Exb(fb::Connection& con, const QString& Caption, const QString& SQL, const QString& KeyField,
                    const QString& StrField, const TNDBDic* dic, QVector<int>& vetId, QString& vetTexto);
    // True when closed with OK; cdsRecept, when given, then holds a copy of
    // the ticked rows only (its own fields are kept when it has any).
    static bool Exb(fb::Connection& con, const QString& Caption, const QString& SQL, const TNDBDic* dic,
                    ds::DataSet* cdsRecept);

    // Runs the query with the tick column and formats the columns by the dictionary.
    void Abrir(fb::Connection& con, const QString& Caption, const QString& SQL, const TNDBDic* dic);
    void ColetarSelecionados(const QString& KeyField, const QString& StrField, QVector<int>& vetId,
                             QString& vetTexto) const;
    void CopiarSelecionados(ds::DataSet& cdsRecept) const;
    // The columns' widths plus the window's borders, within 350 and the screen.
    int larguraAjustada() const;

    std::unique_ptr<ds::Provider> dspMestre;
    ds::DataSet* cdsMestre;
    ds::Field* fldSel;
    TfmGridMultiSel* fmGridSel1;
    Tfm2btnHorz* fm2btnHorz1;

protected:
    void showEvent(QShowEvent* e) override;
    // After the dictionary formatted the columns, before the grid shows them.
    virtual void formatarCampos() {}

private:
    template <typename F> void paraCadaMarcada(F&& f) const;
};
