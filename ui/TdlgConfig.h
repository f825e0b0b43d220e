#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QStackedWidget;

enum TPagConfig { pgcfgMail = 0, pgcfgIndFin = 1, pgcfgBanco = 2 };

// The settings dialog: mail server and sender ("Envio"), dollar rate
// ("Índices Financeiros"), the database's file or server, user and password
// (used from the next connection on) and the automatic backup ("Banco de
// Dados"). OK stores the values in TConfig and the settings
// file; anything else leaves both as they were.
class TdlgConfig : public QDialog {
    Q_OBJECT

public:
    explicit TdlgConfig(TPagConfig pagina, QWidget* parent = nullptr);

    // Shows the dialog on `pagina`; true when it was closed with OK.
    static bool Exb(TPagConfig pagina, QWidget* parent = nullptr);

    TPagConfig pagina() const;
    void setPagina(TPagConfig pagina);

    void accept() override;

private:
    QWidget* criarPaginaEnvio();
    QWidget* criarPaginaIndices();
    QWidget* criarPaginaBanco();
    // Checks and stores the values; false (with the user told why) when
    // something is wrong, and then nothing has changed.
    bool gravar();

    QButtonGroup* m_botoesPagina;
    QStackedWidget* m_paginas;
    QLineEdit* m_edtSMTP_Host;
    QLineEdit* m_edtSMTP_Port;
    QLineEdit* m_edtSMTP_UserId;
    QLineEdit* m_edtSMTP_Password;
    QLineEdit* m_edtSMTP_FromName;
    QLineEdit* m_edtSMTP_FromAddress;
    QCheckBox* m_chkSMTP_ExigirTls;
    bool m_exigirTlsEscolhido = false;  // ticked by the user: no longer follows the port
    QDoubleSpinBox* m_edtCotDolar;
    QLineEdit* m_edtDatabase;
    QLineEdit* m_edtDatabaseUser;
    QLineEdit* m_edtDatabasePassword;
    QStringList m_bancoExibido;  // path, user and password as first shown
    QCheckBox* m_chkBackupAutomatico;
    double m_cotExibida = 0;  // the rate as the editor first showed it
};
