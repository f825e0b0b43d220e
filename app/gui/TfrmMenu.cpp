/*
 * Main window: the constructor registers the record and formulation types, builds the ribbon from
 * the Comandos table, and places the logo with a version label in the middle and the company in
 * the status bar. criarComandos turns each table entry into an action and enables only those that
 * have a handler in acoesProntas. Work that may need the database waits for the first show, in
 * aoMostrar. The constructor installs callbacks in Tdtm and TfchEmp that capture this, and the
 * destructor clears them. Closing the window runs the automatic backup first.
 */
#include "app/gui/TfrmMenu.h"

#include "app/gui/ComandosBancoDados.h"
#include "app/gui/LogoKavenor.h"
#include "app/gui/Ribbon.h"
#include "app/gui/RibbonGrupo.h"
#include "masterdata/TfchEmp.h"
#include "masterdata/TfchGrpNutr.h"
#include "masterdata/TfchUsr.h"
#include "formulation/TfchCli.h"
#include "masterdata/TfchGrpProd.h"
#include "masterdata/TfchForn.h"
#include "masterdata/TfchNutr.h"
#include "masterdata/TfchProd.h"
#include "masterdata/ui/RegistroCadastros.h"
#include "masterdata/ui/TdlgConvUnid.h"
#include "formulation/TfchForm.h"
#include "formulation/ui/RegistroFormulacao.h"
#include "formulation/ui/TfchSelCliProdDlg.h"
#include "reports/ui/TdlgRptCliProd.h"
#include "reports/ui/PlanilhaCliSol.h"
#include "reports/ui/TdlgRptForm.h"
#include "reports/ui/TdlgRptForn.h"
#include "reports/ui/TdlgRptLstForm.h"
#include "reports/ui/TdlgRptProd.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNConfig.h"
#include "data/Formatacao.h"
#include "data/Interacao.h"
#include "data/Pastas.h"
#include "data/RelatoErro.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/VersaoPrograma.h"
#include "data/backup/BackupAutomatico.h"
#include "ui/Ajuda.h"
#include "ui/AtalhoAjuda.h"
#include "ui/TdlgConfig.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>

namespace {

// Appended in italics to the tip of each disabled command.
const QString EmDesenvolvimento = QStringLiteral("Em desenvolvimento");

enum class Botao { Grande, Pequeno, Separador, Menu };

// Entries of the ribbon table. A Separador has no nome or caption, and a Menu entry has no aba or
// grupo and goes to the application menu.
struct Comando {
    const char* nome;
    const char* aba;
    const char* grupo;
    const char* caption;
    const char* hint;
    Botao botao;
    QStyle::StandardPixmap icone;
};

// Tab, group and order as the ribbon shows them.
const Comando Comandos[] = {
    {"actCli", "Principal", "Principal", "&Clientes / Grupos", "Cadastro de clientes e grupos de soluções",
     Botao::Pequeno, QStyle::SP_DirHomeIcon},
    {"actForm", "Principal", "Principal", "&Soluções", "Cadastro de soluções", Botao::Pequeno,
     QStyle::SP_FileDialogDetailedView},
    {"actNutr", "Principal", "Matérias Primas e Nutrientes", "&Nutrientes", "Cadastro de nutrientes", Botao::Pequeno,
     QStyle::SP_FileIcon},
    {"actGrpNutr", "Principal", "Matérias Primas e Nutrientes", "&Grupos de Nutrientes",
     "Cadastro de grupos de nutrientes", Botao::Pequeno, QStyle::SP_DirIcon},
    {nullptr, "Principal", "Matérias Primas e Nutrientes", nullptr, nullptr, Botao::Separador, {}},
    {"actForn", "Principal", "Matérias Primas e Nutrientes", "&Fornecedores",
     "Cadastro de fornecedores de matérias-primas", Botao::Pequeno, QStyle::SP_DriveNetIcon},
    {"actMatPrm", "Principal", "Matérias Primas e Nutrientes", "&Matérias Primas", "Cadastro de matérias-primas",
     Botao::Pequeno, QStyle::SP_FileIcon},
    {"actGrpMatPrm", "Principal", "Matérias Primas e Nutrientes", "G&rupos de Matérias Primas",
     "Cadastro de grupos de matérias-primas", Botao::Pequeno, QStyle::SP_DirIcon},
    {"actUsr", "Principal", "Outros", "&Usuários", "Cadastro de usuários", Botao::Pequeno, QStyle::SP_DirHomeIcon},
    {"actEmp", "Principal", "Outros", "&Empresa", "Cadastro da empresa", Botao::Pequeno, QStyle::SP_ComputerIcon},
    {"actCot", "Principal", "Cotação", "&Atualizar Cotação", "Atualizar a cotação do dólar", Botao::Grande,
     QStyle::SP_BrowserReload},
    {"actRptForn", "Relatórios", "Fornecedores", "&Fornecedores", "Listagem de Fornecedores", Botao::Pequeno,
     QStyle::SP_FileDialogListView},
    {"actRptForn_Prod", "Relatórios", "Fornecedores", "F&ornecedores e Matérias Primas",
     "Listagem de Fornecedores e Matérias Primas", Botao::Pequeno, QStyle::SP_FileDialogListView},
    {"actRptProd", "Relatórios", "Matérias Primas", "&Matérias Primas da Biblioteca",
     "Listagem de Matérias Primas da Biblioteca", Botao::Pequeno, QStyle::SP_FileDialogListView},
    {"actRptCliProd", "Relatórios", "Matérias Primas", "M&atérias Primas do Cliente",
     "Listagem de Matérias Primas do Cliente", Botao::Pequeno, QStyle::SP_FileDialogListView},
    {"actRptForm", "Relatórios", "Soluções", "&Relatório de Soluções", "", Botao::Pequeno,
     QStyle::SP_FileDialogContentsView},
    {"actXlsCliSol", "Relatórios", "Soluções", "&Soluções do Cliente", "Planilha de Soluções do Cliente",
     Botao::Pequeno, QStyle::SP_FileDialogDetailedView},
    {"actXlsCliSol_Dulmar", "Relatórios", "Soluções", "Soluções do Cliente - Dulmar", "", Botao::Pequeno,
     QStyle::SP_FileDialogDetailedView},
    {nullptr, "Relatórios", "Soluções", nullptr, nullptr, Botao::Separador, {}},
    {"actRptLstForm_Nutr", "Relatórios", "Soluções", "S&oluções com Composição Nutricional",
     "Listagem de Soluções com Composição Nutricional", Botao::Pequeno, QStyle::SP_FileDialogListView},
    {"actRptLstForm_Prod", "Relatórios", "Soluções", "So&luções com Composição de Matérias Primas",
     "Listagem de Soluções com Composição de Matérias Primas", Botao::Pequeno, QStyle::SP_FileDialogListView},
    {"actConfig", "Ferramentas e Ajuda", "Ferramentas", "&Configurações", "Configurações do Kavenor", Botao::Grande,
     QStyle::SP_FileDialogInfoView},
    {"actConvUnid", "Ferramentas e Ajuda", "Ferramentas", "C&onversão de Unidades", "Tabela de conversão de unidades",
     Botao::Pequeno, QStyle::SP_ArrowRight},
    {"actBackupDB", "Ferramentas e Ajuda", "Banco de Dados", "&Backup", "Backup do Banco de Dados", Botao::Grande,
     QStyle::SP_DialogSaveButton},
    {"actRestoreDB", "Ferramentas e Ajuda", "Banco de Dados", "&Restaurar", "Restaurar Banco de Dados", Botao::Pequeno,
     QStyle::SP_DialogOpenButton},
    {"actAjuda", "Ferramentas e Ajuda", "Ajuda", "&Ajuda do Kavenor", "Ajuda do Kavenor", Botao::Grande,
     QStyle::SP_DialogHelpButton},
    {"actSobre", "Ferramentas e Ajuda", "Ajuda", "&Sobre", "Sobre os autores do Kavenor", Botao::Pequeno,
     QStyle::SP_MessageBoxInformation},
    {"actSair", nullptr, nullptr, "&Sair", "", Botao::Menu, QStyle::SP_DialogCloseButton},
};

// Removes single '&' accelerator marks but keeps "&&" as one literal '&', which is parked as \x01
// while the singles are removed: "F&ornecedores" gives "Fornecedores", and "A && B" gives "A & B".
QString semAcelerador(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

QString fonteDaJanela()
{
    // Liberation Sans when it is installed, Arial otherwise.
    return QFontDatabase::families().contains(QStringLiteral("Liberation Sans")) ? QStringLiteral("Liberation Sans")
                                                                                 : QStringLiteral("Arial");
}

}  // namespace

TfrmMenu::TfrmMenu(Tdtm& dtm, QWidget* parent) : QMainWindow(parent), m_dtm(dtm)
{
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("Kavenor"));
    RegistrarCadastros();
    RegistrarFormulacao();
    // Lets the product-selection dialog open the raw-material list without depending on this
    // window.
    TfchSelCliProdDlg::AbrirCadastroProdutos = [] { TfchProdTipo::instancia().List(); };
    // The grids' colours and fonts: the first instance is the shared one.
    auto* config = new TNConfig(this);
    config->setObjectName(QStringLiteral("NConfig"));

    // Installed once, with the main window, before any record window opens.
    AtalhoAjuda::instalar();

    m_ribbon = new Ribbon(this);
    setMenuWidget(m_ribbon);

    auto* logo = new LogoKavenor(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    setCentralWidget(logo);
    m_stxVersao = new QLabel(logo);
    m_stxVersao->setObjectName(QStringLiteral("stxVersao"));
    QFont fonteVersao(fonteDaJanela());
    fonteVersao.setPixelSize(16);
    fonteVersao.setBold(true);
    m_stxVersao->setFont(fonteVersao);
    m_stxVersao->move(8, 8);

    m_stbEmpresa = new QLabel(this);
    m_stbEmpresa->setObjectName(QStringLiteral("stbEmpresa"));
    m_stbEmpresa->setMinimumWidth(50);
    statusBar()->addWidget(m_stbEmpresa, 1);

    criarComandos();
    // Tabs are created in the order of their first entry in Comandos, so Principal is 0,
    // Relatórios 1 and Ferramentas e Ajuda 2.
    m_ribbon->abas()->setCurrentIndex(1);  // "Relatórios"

    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(600, 570);
    resize(892, 532);
    // Moves the window so that its centre falls on the centre of the screen's available area.
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());

    // Both callbacks capture this and are set to null in the destructor, so neither can reach a
    // destroyed window.
    m_dtm.setAjusteCaption([this] { AjusteCaption(); });
    // A failure while refreshing the company after an edit is handled here and does not reach the
    // company's record window.
    TfchEmp::AoAlterar = [this] { TratadorErros::executar([this] { Mostrar_Empresa(); }); };
}

TfrmMenu::~TfrmMenu()
{
    m_dtm.setAjusteCaption(nullptr);
    TfchEmp::AoAlterar = nullptr;
}

void TfrmMenu::criarComandos()
{
    // The returned handler captures the type by reference, so the type must outlive the action; a
    // failure while listing goes to TratadorErros.
    const auto lista = [](const TNFichaTipo& tipo) {
        return [&tipo] { TratadorErros::executar([&tipo] { tipo.List(); }); };
    };
    // What each working command does; the others wait for their windows.
    const QHash<QString, std::function<void()>> acoesProntas{
        {QStringLiteral("actConfig"), [this] { configurar(pgcfgMail); }},
        {QStringLiteral("actCot"), [this] { configurar(pgcfgIndFin); }},
        {QStringLiteral("actCli"), lista(TfchCliTipo::instancia())},
        {QStringLiteral("actForm"), lista(TfchFormTipo::instancia())},
        {QStringLiteral("actUsr"), lista(TfchUsrTipo::instancia())},
        {QStringLiteral("actEmp"), lista(TfchEmpTipo::instancia())},
        {QStringLiteral("actNutr"), lista(TfchNutrTipo::instancia())},
        {QStringLiteral("actGrpNutr"), lista(TfchGrpNutrTipo::instancia())},
        {QStringLiteral("actGrpMatPrm"), lista(TfchGrpProdTipo::instancia())},
        {QStringLiteral("actMatPrm"), lista(TfchProdTipo::instancia())},
        {QStringLiteral("actForn"), lista(TfchFornTipo::instancia())},
        {QStringLiteral("actConvUnid"), [] { TdlgConvUnid::Exb(false); }},
        {QStringLiteral("actRptForm"), [this] { TdlgRptForm::Exb(this); }},
        {QStringLiteral("actRptForn"), [] { TdlgRptForn::exbRelatorio(false, 0); }},
        {QStringLiteral("actRptForn_Prod"), [this] { TdlgRptForn::Exb(this); }},
        {QStringLiteral("actRptProd"), [this] { TdlgRptProd::Exb(this); }},
        {QStringLiteral("actRptCliProd"), [this] { TdlgRptCliProd::Exb(0, this); }},
        {QStringLiteral("actRptLstForm_Nutr"), [this] { TdlgRptLstForm_Nutr::Exb(this); }},
        {QStringLiteral("actRptLstForm_Prod"), [this] { TdlgRptLstForm_Prod::Exb(this); }},
        {QStringLiteral("actXlsCliSol"), [this] { PlanilhaCliSol::Exb(this); }},
        {QStringLiteral("actXlsCliSol_Dulmar"), [this] { PlanilhaCliSol::Exb_Dulmar(this); }},
        {QStringLiteral("actBackupDB"),
         [this] { TratadorErros::executar([this] { ComandosBancoDados::Backup(m_dtm, this); }); }},
        {QStringLiteral("actRestoreDB"), [this] { restaurar(); }},
        {QStringLiteral("actAjuda"), [this] { ajuda(); }},
        {QStringLiteral("actSobre"), [this] { sobre(); }},
        {QStringLiteral("actSair"), [this] { close(); }},
    };
    // Tab captions map to their index. Groups are keyed by "tab/group", so a group name repeated
    // on another tab, such as "Fornecedores" under Relatórios, becomes a group of its own.
    QHash<QString, int> abas;
    QHash<QString, RibbonGrupo*> grupos;
    for (const Comando& c : Comandos) {
        RibbonGrupo* grupo = nullptr;
        // A Menu entry has no tab, so grupo stays null and the entry reaches the switch's default
        // branch.
        if (c.aba) {
            const QString aba = QString::fromUtf8(c.aba);
            if (!abas.contains(aba))
                abas.insert(aba, m_ribbon->addAba(aba));
            const QString chave = aba + QLatin1Char('/') + QString::fromUtf8(c.grupo);
            grupo = grupos.value(chave);
            if (!grupo) {
                grupo = m_ribbon->addGrupo(abas.value(aba), QString::fromUtf8(c.grupo));
                grupos.insert(chave, grupo);
            }
        }
        // A separator goes into the group of its own table entry, so it must come after at least
        // one button of that group.
        if (c.botao == Botao::Separador) {
            grupo->addSeparador();
            continue;
        }

        const QString nome = QString::fromLatin1(c.nome);
        auto* a = new QAction(style()->standardIcon(c.icone), QString(), this);
        a->setObjectName(nome);
        // The status tip and the enabled state are set before setCaption, because the tooltip is
        // built from both.
        a->setStatusTip(QString::fromUtf8(c.hint));
        // A command without its window yet stays visible, disabled.
        const auto acaoDoComando = acoesProntas.constFind(nome);
        // An entry whose name has no handler becomes a disabled action; the tooltip then marks it
        // as in development.
        a->setEnabled(acaoDoComando != acoesProntas.constEnd());
        if (a->isEnabled())
            connect(a, &QAction::triggered, this, *acaoDoComando);
        setCaption(a, QString::fromUtf8(c.caption));
        // Kept by name for acao(), which later passes change the caption or visibility through.
        m_acoes.insert(nome, a);

        switch (c.botao) {
        case Botao::Grande:
            grupo->addGrande(a);
            break;
        case Botao::Pequeno:
            grupo->addPequeno(a);
            break;
        default:
            m_ribbon->addMenuAplicacao(a);
            break;
        }
    }

    // Shown only once the window is: hidden by default for other customers.
    m_acoes.value(QStringLiteral("actXlsCliSol_Dulmar"))->setVisible(false);

    // The help button in the corner triggers the same action as "Ajuda do Kavenor".
    m_ribbon->setAcaoAjuda(acao(QStringLiteral("actAjuda")));
}

// The button shows the caption with its accelerator; the tip repeats the
// caption as header above the hint.
void TfrmMenu::setCaption(QAction* a, const QString& caption)
{
    // Text and icon text keep the accelerator, so the button underlines it and the shortcut works.
    a->setText(caption);
    a->setIconText(caption);
    // Line breaks in the caption become <br>, so the two-line rate caption shows as a two-line
    // header.
    QString dica = QStringLiteral("<b>%1</b>")
                       .arg(semAcelerador(caption).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    if (!a->statusTip().isEmpty())
        dica += QStringLiteral("<br>") + a->statusTip().toHtmlEscaped();
    // Disabled actions get the "Em desenvolvimento" line.
    if (!a->isEnabled())
        dica += QStringLiteral("<br><i>%1</i>").arg(EmDesenvolvimento);
    a->setToolTip(dica);
}

QString TfrmMenu::TextoCot(double cotDolar)
{
    // The rate is formatted with the pattern "0.0000"; the newline puts "Atualizar Cotação" on the
    // large button's second line.
    return QStringLiteral("Dolar: R$ ") + FormatarFloat(QStringLiteral("0.0000"), cotDolar) + QLatin1Char('\n')
           + QStringLiteral("Atualizar Cotação");
}

void TfrmMenu::AtualizarCaptionCot()
{
    // A non-empty CotDolarIlegivel makes the button show the rate as "inválida" instead of a
    // number.
    if (TConfig::CotDolarIlegivel().isEmpty())
        setCaption(acao(QStringLiteral("actCot")), TextoCot(TConfig::CotDolar()));
    else
        setCaption(acao(QStringLiteral("actCot")), QStringLiteral("Dolar: inválida\nAtualizar Cotação"));
}

void TfrmMenu::Mostrar_Empresa()
{
    // Without a company the panel shows the separators with empty parts.
    m_stbEmpresa->setText(m_dtm.TextoEmpresa().value_or(QStringLiteral(" -  - ")));
}

QString TfrmMenu::textoEmpresa() const
{
    // Returns exactly what the status bar panel shows.
    return m_stbEmpresa->text();
}

void TfrmMenu::AjusteCaption()
{
    // While disconnected the title is empty, and the Ribbon then shows just "Kavenor".
    m_ribbon->setTitulo(m_dtm.conectado() ? QDir::toNativeSeparators(m_dtm.database()) : QString());
}

void TfrmMenu::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show runs aoMostrar, after the base class has handled the event.
    if (!m_mostrado) {
        m_mostrado = true;
        aoMostrar();
    }
}

void TfrmMenu::aoMostrar()
{
    // The Dulmar spreadsheet command becomes visible here.
    acao(QStringLiteral("actXlsCliSol_Dulmar"))->setVisible(true);
    m_stxVersao->setText(QStringLiteral("Versão: ") + VersaoPrograma());
    m_stxVersao->adjustSize();
    // Without a database the window still opens, so that the settings and
    // the help can be reached.
    try {
        // A user-type error is shown as a plain error message, and any other error goes to
        // TratadorErros. Either way the window goes on to set its title and rate caption.
        Mostrar_Empresa();
    } catch (...) {
        const RelatoErro r = RelatoErro::de(std::current_exception());
        if (r.tipo == RelatoErro::Tipo::Usuario)
            m_dtm.interacao().erro(r.texto());
        else
            TratadorErros::tratar(std::current_exception());
    }
    AjusteCaption();
    AtualizarCaptionCot();
    // Nothing is priced until the rate is corrected; once the window is up.
    if (!TConfig::CotDolarIlegivel().isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_dtm.interacao().avisar(TConfig::MsgCotDolarIlegivel());
                configurar(pgcfgIndFin);
            },
            Qt::QueuedConnection);
}

void TfrmMenu::restaurar(const QString& arquivo)
{
    TratadorErros::executar([this, &arquivo] {
        // The restored database may belong to another company.
        if (ComandosBancoDados::Restaurar(m_dtm, this, arquivo) && m_dtm.conectado())
            Mostrar_Empresa();
    });
}

// The automatic backup never keeps the window open: it tells its own failure.
void TfrmMenu::closeEvent(QCloseEvent* event)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor covers the backup. The base class then accepts the event, so the window
    // closes whatever the backup's result.
    BackupAutomatico::aoFechar(m_dtm, m_dtm.interacao());
    QApplication::restoreOverrideCursor();
    QMainWindow::closeEvent(event);
}

void TfrmMenu::configurar(int pagina)
{
    // The page number is cast to TPagConfig, and the rate caption is refreshed only when the
    // dialog returns true.
    if (TdlgConfig::Exb(static_cast<TPagConfig>(pagina), this))
        AtualizarCaptionCot();
}

void TfrmMenu::ajuda()
{
    Ajuda::abrir(Ajuda::Indice, this);
}

void TfrmMenu::abrirArquivo(const QString& arquivo)
{
    // Shown in messages as an absolute path with native separators.
    const QString caminho = QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
    // The suffix is compared case-insensitively; any other file is refused with a warning.
    if (!arquivo.endsWith(QLatin1String(".kv1dbz"), Qt::CaseInsensitive)) {
        m_dtm.interacao().avisar(QStringLiteral("O Kavenor não abre o arquivo \"%1\": só abre arquivos de backup "
                                                "do banco de dados (.kv1dbz).")
                                     .arg(caminho));
        return;
    }
    // Nothing is restored here: the window switches to the tab that holds "Restaurar" and tells
    // the user how to use it.
    m_ribbon->abas()->setCurrentIndex(2);  // "Ferramentas e Ajuda", where "Restaurar" is
    m_dtm.interacao().informar(QStringLiteral("O arquivo \"%1\" é um backup do banco de dados. Para restaurá-lo, use o "
                                              "comando \"Restaurar\" da guia \"Ferramentas e Ajuda\" e escolha esse "
                                              "arquivo.")
                                   .arg(caminho));
}

void TfrmMenu::sobre()
{
    // The about box shows the version from VersaoPrograma inside the HTML text.
    QMessageBox::about(this, QStringLiteral("Sobre o Kavenor"),
                       QStringLiteral("<h2>Kavenor</h2><p>Versão %1</p>"
                                      "<p>Formulação de fertilizantes a custo mínimo.</p>")
                           .arg(VersaoPrograma()));
}
