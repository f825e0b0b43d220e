#pragma once

#include "data/ficha/TNFichaTipo.h"

#include <QDialog>

class QFrame;
class QVBoxLayout;
class TNBitBtn;
class TNDBBitBtn;
class TNDBLookupComboBox;
class TNDBGrid;

// The window of a record: the controls of one record of the master dataset
// above a bar with Ok, Cancelar and Aplicar. Cancelar drops the changes and
// what is typed, unchecked. Closing otherwise (Escape or the window's close
// button) asks whether to save while the record is being edited, and stays
// open when the save is refused.
class TNdlgFicha : public QDialog {
    Q_OBJECT

public:
    TNdlgFicha(const TNFichaTipo& tipo, TNBaseFicha& ficha, QWidget* parent = nullptr);
    ~TNdlgFicha() override;

    const TNFichaTipo& tipo() const { return m_tipo; }
    TNBaseFicha& ficha() const { return m_ficha; }
    ds::DataSet& mestre() const { return m_ficha.mestre(); }

    // Where a concrete dialog lays out the master's controls.
    virtual QWidget* areaMestre() const { return m_area; }

    QFrame* panelB = nullptr;
    TNDBBitBtn* btnOk = nullptr;
    TNDBBitBtn* btnCcl = nullptr;
    TNDBBitBtn* btnApl = nullptr;

    // A button of the window's own in the bottom bar, left of the stretch
    // before Ok, in the order added.
    TNBitBtn* novoBotaoBarra(const char* nome, const QString& caption);

    // Writes into the master what its controls hold and have not written
    // yet; false when a control refused the text (the user was told).
    bool gravarControles();

    // True unless inserting; then asks whether to save (Yes posts).
    bool ConfirmSaveInsert();

    void done(int resultado) override;

    // Shows dialogs of class D for the records of `tipo` from now on.
    template <class D, class F> static void registrar(const TNFichaTipo& tipo)
    {
        TNFichaTipo::registrarTipo(tipo);
        TNFichaTipo::registrarExibidor(tipo.nomeClasse(), [](const TNFichaTipo& t, TNBaseFicha& f) {
            D dlg(t, static_cast<F&>(f), janelaAtiva());
            dlg.exec();
        });
    }
    static QWidget* janelaAtiva();

    // A lookup box's companions, on the record type of the looked-up
    // entity: include or edit the related record and take it into the box,
    // or open the entity's list; the box's list is read again afterwards.
    static void LookupInc(const TNFichaTipo& tipo, TNDBLookupComboBox& lkp, const QString& defaultFields,
                          const QVariant& defaultValues);
    static void LookupInc(const TNFichaTipo& tipo, TNDBLookupComboBox& lkp);
    static void LookupEdt(const TNFichaTipo& tipo, TNDBLookupComboBox& lkp);
    static void LookupList(const TNFichaTipo& tipo, TNDBLookupComboBox& lkp);

    // Controls hosted in a grid of a record window take the cell's colours
    // and font, and let Tab reach the grid.
    static void LigarGrade(TNDBGrid& grade);

protected:
    // The close question; false keeps the window open.
    virtual bool podeFechar();
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    const TNFichaTipo& m_tipo;
    TNBaseFicha& m_ficha;
    QWidget* m_area = nullptr;
    bool m_ajustado = false;
};
