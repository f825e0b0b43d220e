/*
 * Builds the settings dialog as a stack of three pages, chosen through an exclusive button bar
 * whose ids equal the TPagConfig values and the stack indices. The constructor creates the pages,
 * fills their editors from TConfig and records what it showed: the rate as the editor rounded it,
 * and the database path, user and password. On OK, gravar validates the port and the database
 * path. It then builds a ValoresConfig from the editors on top of a snapshot of the current
 * values, applies and saves it, and reapplies the snapshot if anything throws EUserException. Only
 * when gravar succeeds does accept close the dialog.
 */
#include "ui/TdlgConfig.h"

#include "data/EUserException.h"
#include "data/Pastas.h"
#include "data/backup/BackupAutomatico.h"
#include "data/TConfig.h"
#include "data/firebird/FbConnection.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

QLineEdit* edit(const char* nome, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    return e;
}

// Empty means the standard port; anything else must be a port number.
std::optional<int> portaDigitada(const QString& texto)
{
    // Examples: "" gives TConfig::PortaPadrao, " 587 " gives 587, and "0", "70000" or "25a" give
    // nullopt.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return TConfig::PortaPadrao;
    bool ok = false;
    const int porta = t.toInt(&ok);
    if (!ok || porta < 1 || porta > 65535)
        return std::nullopt;
    return porta;
}

// 0 stands for a rate in the file that could not be read: no rate at all.
double cotacaoAtual()
{
    // When the file's rate could not be read, CotDolarIlegivel is non-empty and the rate returned
    // is 0.
    return TConfig::CotDolarIlegivel().isEmpty() ? TConfig::CotDolar() : 0;
}

// Snapshot of every value the dialog edits, each member read from TConfig when the object is made;
// gravar keeps one copy unchanged and edits another.
struct ValoresConfig {
    double cot = cotacaoAtual();
    QString host = TConfig::Smtp_Host();
    int porta = TConfig::Smtp_Port();
    QString usuario = TConfig::Smtp_UserId();
    QString senha = TConfig::Smtp_Password();
    bool exigirTls = TConfig::Smtp_ExigirTls();
    QString nome = TConfig::Smtp_FromName();
    QString email = TConfig::Smtp_FromAddress();
    bool backupAutomatico = TConfig::BackupAutomatico();

    // Only what was checked can throw here: the rate and the port.
    void aplicar() const
    {
        TConfig::setSmtp_Host(host);
        TConfig::setSmtp_Port(porta);
        TConfig::setSmtp_UserId(usuario);
        TConfig::setSmtp_Password(senha);
        TConfig::setSmtp_ExigirTls(exigirTls);
        TConfig::setSmtp_FromName(nome);
        TConfig::setSmtp_FromAddress(email);
        TConfig::setBackupAutomatico(backupAutomatico);
        // The rate is written only when it differs from the current one or the current one is
        // unreadable; an untouched unreadable rate therefore reaches setCotDolar as 0.
        if (cot != cotacaoAtual() || !TConfig::CotDolarIlegivel().isEmpty())
            TConfig::setCotDolar(cot);
    }
};

}  // namespace

TdlgConfig::TdlgConfig(TPagConfig pagina, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configurações"));

    // Exclusive, so checking one page button unchecks the others; each button's id is its
    // TPagConfig value.
    m_botoesPagina = new QButtonGroup(this);
    m_botoesPagina->setExclusive(true);
    auto* barra = new QHBoxLayout;
    const struct {
        const char* nome;
        QString texto;
        TPagConfig pagina;
    } botoes[] = {{"btnEnvio", QStringLiteral("Envio"), pgcfgMail},
                  {"btnIndFin", QStringLiteral("Índices Financeiros"), pgcfgIndFin},
                  {"btnBanco", QStringLiteral("Banco de Dados"), pgcfgBanco}};
    for (const auto& b : botoes) {
        auto* btn = new QPushButton(b.texto, this);
        btn->setObjectName(QLatin1String(b.nome));
        btn->setFlat(true);
        btn->setCheckable(true);
        m_botoesPagina->addButton(btn, b.pagina);
        barra->addWidget(btn);
    }
    barra->addStretch();

    // Pages are added in TPagConfig order, so a page's value is its index, which setPagina and
    // pagina rely on. Creating the pages here also creates the editors that the lines below fill.
    m_paginas = new QStackedWidget(this);
    m_paginas->addWidget(criarPaginaEnvio());
    m_paginas->addWidget(criarPaginaIndices());
    m_paginas->addWidget(criarPaginaBanco());
    // Only clicks switch the page; setPagina checks the button itself.
    connect(m_botoesPagina, &QButtonGroup::idClicked, this, [this](int id) { setPagina(static_cast<TPagConfig>(id)); });

    auto* caixa = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    caixa->setObjectName(QStringLiteral("botoes"));
    caixa->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // OK goes through the overridden accept, which closes the dialog only after gravar succeeds.
    connect(caixa, &QDialogButtonBox::accepted, this, &TdlgConfig::accept);
    connect(caixa, &QDialogButtonBox::rejected, this, &TdlgConfig::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(m_paginas);
    layout->addWidget(caixa);

    m_edtSMTP_Host->setText(TConfig::Smtp_Host());
    m_edtSMTP_Port->setText(QString::number(TConfig::Smtp_Port()));
    m_edtSMTP_UserId->setText(TConfig::Smtp_UserId());
    m_edtSMTP_Password->setText(TConfig::Smtp_Password());
    m_edtSMTP_FromName->setText(TConfig::Smtp_FromName());
    m_edtSMTP_FromAddress->setText(TConfig::Smtp_FromAddress());
    m_chkSMTP_ExigirTls->setChecked(TConfig::Smtp_ExigirTls());
    // An unreadable rate shows as an empty editor the user must fill.
    if (!TConfig::CotDolarIlegivel().isEmpty()) {
        // Lowering the minimum to 0 keeps the 0 from cotacaoAtual from being clamped, and a value
        // at the minimum shows as the blank special text.
        m_edtCotDolar->setMinimum(0);
        m_edtCotDolar->setSpecialValueText(QStringLiteral(" "));
    }
    m_edtCotDolar->setValue(cotacaoAtual());
    // Read back from the editor, so it holds the rate rounded to two decimals and kept within
    // range: 5.4321 in the file gives 5.43 here.
    m_cotExibida = m_edtCotDolar->value();
    m_edtDatabase->setText(TConfig::Database());
    m_edtDatabaseUser->setText(TConfig::DatabaseUser());
    m_edtDatabasePassword->setText(TConfig::DatabasePassword());
    // gravar compares the editors against this to decide whether the database settings are written
    // at all.
    m_bancoExibido = {m_edtDatabase->text(), m_edtDatabaseUser->text(), m_edtDatabasePassword->text()};
    m_chkBackupAutomatico->setChecked(TConfig::BackupAutomatico());

    // Checks the matching button too, so the bar shows the page the caller asked for.
    setPagina(pagina);
    // The dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TdlgConfig::criarPaginaEnvio()
{
    auto* pagina = new QWidget(this);

    auto* grpServidor = new QGroupBox(QStringLiteral("Servidor de envio (SMTP)"), pagina);
    auto* fServidor = new QFormLayout(grpServidor);
    m_edtSMTP_Host = edit("edtSMTP_Host", grpServidor);
    m_edtSMTP_Port = edit("edtSMTP_Port", grpServidor);
    // Five characters are enough for 65535; portaDigitada still rejects larger five-digit numbers.
    m_edtSMTP_Port->setMaxLength(5);
    m_edtSMTP_UserId = edit("edtSMTP_UserId", grpServidor);
    m_edtSMTP_Password = edit("edtSMTP_Password", grpServidor);
    m_edtSMTP_Password->setEchoMode(QLineEdit::Password);
    fServidor->addRow(QStringLiteral("Endereço do Servidor"), m_edtSMTP_Host);
    fServidor->addRow(QStringLiteral("Porta"), m_edtSMTP_Port);
    fServidor->addRow(QStringLiteral("Usuário"), m_edtSMTP_UserId);
    fServidor->addRow(QStringLiteral("Senha"), m_edtSMTP_Password);
    m_chkSMTP_ExigirTls = new QCheckBox(QStringLiteral("Exigir conexão segura (TLS)"), grpServidor);
    m_chkSMTP_ExigirTls->setObjectName(QStringLiteral("chkSMTP_ExigirTls"));
    m_chkSMTP_ExigirTls->setToolTip(QStringLiteral("Sem esta opção a conexão é protegida sempre que o servidor "
                                                   "oferece; com ela, nada é enviado sem proteção."));
    fServidor->addRow(QString(), m_chkSMTP_ExigirTls);
    // clicked fires only on the user's click, not on setChecked from the port editor or the
    // constructor, so those programmatic changes don't count as a choice.
    connect(m_chkSMTP_ExigirTls, &QCheckBox::clicked, this, [this] { m_exigirTlsEscolhido = true; });
    // Until the user decides, the choice follows the port: only plain port 25
    // goes without.
    connect(m_edtSMTP_Port, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // textEdited, unlike textChanged, ignores setText, so filling the editor at start leaves
        // the loaded checkbox alone; text that is not a valid port changes nothing.
        if (!m_exigirTlsEscolhido)
            if (const std::optional<int> porta = portaDigitada(texto))
                m_chkSMTP_ExigirTls->setChecked(TConfig::ExigirTlsPadrao(*porta));
    });

    auto* grpPessoal = new QGroupBox(QStringLiteral("Minhas Informações Pessoais"), pagina);
    auto* fPessoal = new QFormLayout(grpPessoal);
    m_edtSMTP_FromName = edit("edtSMTP_FromName", grpPessoal);
    m_edtSMTP_FromAddress = edit("edtSMTP_FromAddress", grpPessoal);
    fPessoal->addRow(QStringLiteral("Meu Nome"), m_edtSMTP_FromName);
    fPessoal->addRow(QStringLiteral("Meu E-Mail"), m_edtSMTP_FromAddress);

    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(grpServidor);
    layout->addWidget(grpPessoal);
    layout->addStretch();
    pagina->setMinimumWidth(380);
    return pagina;
}

QWidget* TdlgConfig::criarPaginaIndices()
{
    auto* pagina = new QWidget(this);
    m_edtCotDolar = new QDoubleSpinBox(pagina);
    m_edtCotDolar->setObjectName(QStringLiteral("edtCotDolar"));
    m_edtCotDolar->setDecimals(2);
    // The bounds come from TConfig; the constructor may lower the minimum for an unreadable rate.
    m_edtCotDolar->setRange(TConfig::CotDolarMin, TConfig::CotDolarMax);
    m_edtCotDolar->setSingleStep(0.01);
    m_edtCotDolar->setPrefix(QStringLiteral("R$ "));
    m_edtCotDolar->setAlignment(Qt::AlignRight);

    auto* form = new QFormLayout(pagina);
    form->addRow(QStringLiteral("Cotação do Dolar"), m_edtCotDolar);
    return pagina;
}

QWidget* TdlgConfig::criarPaginaBanco()
{
    auto* pagina = new QWidget(this);
    m_edtDatabase = edit("edtDatabase", pagina);
    m_edtDatabase->setToolTip(QStringLiteral("Um arquivo deste computador (/pasta/Kavenor.fdb) ou um banco de um "
                                             "servidor Firebird (servidor:/pasta/Kavenor.fdb ou "
                                             "servidor/porta:/pasta/Kavenor.fdb)"));
    m_edtDatabaseUser = edit("edtDatabaseUser", pagina);
    m_edtDatabasePassword = edit("edtDatabasePassword", pagina);
    m_edtDatabasePassword->setEchoMode(QLineEdit::Password);
    auto* aviso = new QLabel(QStringLiteral("As alterações valem a partir da próxima abertura do programa."), pagina);
    aviso->setWordWrap(true);

    auto* form = new QFormLayout(pagina);
    form->addRow(QStringLiteral("Banco de Dados"), m_edtDatabase);
    form->addRow(QStringLiteral("Usuário"), m_edtDatabaseUser);
    form->addRow(QStringLiteral("Senha"), m_edtDatabasePassword);
    form->addRow(aviso);
    m_chkBackupAutomatico =
        new QCheckBox(QStringLiteral("Fazer backup automático do banco de dados ao fechar o Kavenor"), pagina);
    m_chkBackupAutomatico->setObjectName(QStringLiteral("chkBackupAutomatico"));
    auto* explicacao = new QLabel(QStringLiteral("Um backup por dia, na pasta \"%1\"; ficam guardados os %2 mais "
                                                 "recentes.")
                                      .arg(QDir::toNativeSeparators(Pastas::DirDB() + QStringLiteral("backup")))
                                      .arg(BackupAutomatico::Manter),
                                  pagina);
    explicacao->setWordWrap(true);
    form->addRow(m_chkBackupAutomatico);
    form->addRow(explicacao);
    return pagina;
}

TPagConfig TdlgConfig::pagina() const
{
    // Relies on the stack indices equalling the TPagConfig values.
    return static_cast<TPagConfig>(m_paginas->currentIndex());
}

void TdlgConfig::setPagina(TPagConfig pagina)
{
    m_paginas->setCurrentIndex(pagina);
    // button(id) is null for an id outside the group, so pagina must be one of the three values.
    m_botoesPagina->button(pagina)->setChecked(true);
}

void TdlgConfig::accept()
{
    // When gravar fails, the dialog stays open on the page with the problem.
    if (gravar())
        QDialog::accept();
}

bool TdlgConfig::gravar()
{
    // The port is checked first; on failure the Envio page is shown with the port focused, and
    // nothing is stored.
    const std::optional<int> porta = portaDigitada(m_edtSMTP_Port->text());
    if (!porta) {
        setPagina(pgcfgMail);
        m_edtSMTP_Port->setFocus();
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("A porta do servidor de envio deve ser um número de 1 a 65535 "
                                            "(deixe em branco para usar a porta %1).")
                                 .arg(TConfig::PortaPadrao));
        return false;
    }

    fb::ConnectionParams banco;
    banco.database = m_edtDatabase->text().trimmed();
    // An empty path is accepted without a check; any other path goes to problemaNoCaminho, and a
    // non-empty result is the reason shown to the user.
    const QString problema = banco.database.isEmpty() ? QString() : banco.problemaNoCaminho();
    if (!problema.isEmpty()) {
        setPagina(pgcfgBanco);
        m_edtDatabase->setFocus();
        QMessageBox::warning(this, windowTitle(), problema);
        return false;
    }
    // Written only when changed: the defaults stay defaults, the keyring is not asked for nothing.
    const bool bancoMudou =
        m_bancoExibido != QStringList{m_edtDatabase->text(), m_edtDatabaseUser->text(), m_edtDatabasePassword->text()};

    // Built after validation, so it reflects TConfig as it stands now; novos starts as a copy of
    // it and only the edited fields change.
    const ValoresConfig anteriores;
    ValoresConfig novos = anteriores;
    // The editor shows two decimals: a rate with more that the user did not
    // touch is kept as it was, not rounded.
    // (An unreadable rate is shown as 0, so any rate typed over it counts.)
    if (std::abs(m_edtCotDolar->value() - m_cotExibida) > 1e-9)
        novos.cot = m_edtCotDolar->value();
    novos.host = m_edtSMTP_Host->text().trimmed();
    novos.porta = *porta;
    novos.usuario = m_edtSMTP_UserId->text().trimmed();
    // The password is kept exactly as typed, while the other text fields are trimmed.
    novos.senha = m_edtSMTP_Password->text();
    novos.nome = m_edtSMTP_FromName->text().trimmed();
    novos.email = m_edtSMTP_FromAddress->text().trimmed();
    novos.exigirTls = m_chkSMTP_ExigirTls->isChecked();
    novos.backupAutomatico = m_chkBackupAutomatico->isChecked();

    // Any EUserException from applying, saving or writing the database settings lands in the catch
    // below, which reapplies the previous values.
    try {
        novos.aplicar();
        TConfig::Salvar();
        if (bancoMudou)
            TConfig::SalvarBanco(banco.database, m_edtDatabaseUser->text(), m_edtDatabasePassword->text());
    } catch (const EUserException& e) {
        // Reapplying the snapshot can itself throw on the rate; that is swallowed so the user
        // still sees the first error.
        try {
            anteriores.aplicar();
        } catch (const EUserException&) {
            // a rate from the file outside the editor's range: nothing to restore it with
        }
        // Returning false keeps the dialog open.
        QMessageBox::warning(this, windowTitle(), e.mensagem());
        return false;
    }
    return true;
}

bool TdlgConfig::Exb(TPagConfig pagina, QWidget* parent)
{
    // Modal; the dialog is destroyed on return, and when it was accepted its values have already
    // been stored.
    TdlgConfig dlg(pagina, parent);
    return dlg.exec() == QDialog::Accepted;
}
