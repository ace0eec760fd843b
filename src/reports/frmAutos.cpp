/*
 * Runs the window that edits the measurement reports kept in a file of their own. Form_Load
 * settles which file to use, opens it as DbAutos and has CarregaFlexGrid read its lines into
 * m_linhas, from which the grid and the totals are written. Actualizar repeats the reading for the
 * report in AutoActual. The window keeps its own report number and path, because the globals are
 * shared, and PublicaAuto copies them back out. m_carregada tells whether a file is loaded, and
 * most steps do nothing without it.
 */
#include "reports/frmAutos.h"

#include "budget/quantities/FicheiroAutos.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "reports/FicheiroAutosMedicao.h"
#include "reports/GrelhaAutos.h"
#include "reports/TabelaAutos.h"
#include "reports/frmAutosFicheiro.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QShowEvent>

#include <memory>
#include <tuple>

#include <algorithm>
#include <utility>

namespace {

namespace tw = ui::twips;

// Numbers of texts for Linguagens2::Traduz. Those used here with arg() take the file's path, and
// kSemFicheiroAutos takes the menu command instead.
constexpr int kFicheiroNaoEAutos = 5745;
constexpr int kFicheiroSoLeitura = 5746;
constexpr int kFicheiroNaoLido = 5747;
constexpr int kFicheiroNaoCriado = 5748;
constexpr int kFicheiroNaoRegistado = 5749;
constexpr int kSemOrcamento = 5750;
constexpr int kSemFicheiroAutos = 6934;

void frmAutosMensagem(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Informacao);
}

QString frmAutosNaoAbre(const QString &caminho)
{
    return Linguagens2::Traduz(1008) + QStringLiteral(" ") + QDir::toNativeSeparators(caminho);
}

// The menu command of the reports kept in the budget file, as its menu captions read.
QString frmAutosComandoOrcamento()
{
    return Linguagens2::Traduz(326) + QStringLiteral(" › ") + Linguagens2::Traduz(134);
}

} // namespace

frmAutos::frmAutos(QWidget *parent)
    : JanelaAutos(QStringLiteral("frmAutos"), parent)
{
    // Only the controls are made here; no file is touched until Form_Load.
    ConstroiControlos();
}

frmAutos::~frmAutos() = default;

void frmAutos::ConstroiControlos()
{
    connect(Check1, &QCheckBox::toggled, this, [this] {
        // Changes of the box before a file is loaded, or while Form_Load runs, are not treated as
        // the user's.
        if (m_carregada && !m_aCarregar)
            Check1_Click();
    });
    // The sum of a selected column range stands where the filter box stands.
    soma = new QLabel(this);
    soma->setObjectName(QStringLiteral("soma"));
    soma->hide();
    auto botao = [this](const char *nome) {
        auto *b = new CommandB(this);
        b->setObjectName(QString::fromLatin1(nome));
        // A provisional place shared by the new buttons; Form_Resize gives them their columns.
        ui::twips::move(*b, 30, 0, 1500, 300);
        return b;
    };
    Resumo = botao("Resumo");
    Exportar = botao("Exportar");
    CarregarDados = botao("CarregarDados");
    // Larger than the others because its caption runs over several lines. It stays hidden until
    // CarregaFlexGrid finds a file with no lines.
    ui::twips::move(*CarregarDados, 0, 0, 4200, 1500);
    CarregarDados->hide();
    connect(NovoArtigo, &CommandB::Click, this, [this](int) { NovoArtigo_Click(); });
    connect(InserirArtigo, &CommandB::Click, this, [this](int) { InserirArtigo_Click(); });
    connect(Remover, &CommandB::Click, this, [this](int) { Remover_Click(); });
    connect(CarregarDados, &CommandB::Click, this, [this](int) { CarregarDados_Click(); });
    connect(Resumo, &CommandB::Click, this, [this](int) { Resumo_Click(); });
    connect(Exportar, &CommandB::Click, this, [this](int) { Exportar_Click(); });
}

void frmAutos::PublicaAuto()
{
    // A window whose load failed must not overwrite the globals with its own unset or old values.
    if (!m_carregada)
        return;
    AutoActual = m_auto;
    UltimoAuto = m_ultimoAuto;
    CaminhoAutos = m_caminho;
}

void frmAutos::Desiste()
{
    DbAutos.close();
    // AbreFicheiro takes an empty path to mean that no file was named, so a path that failed is
    // not left behind for the next opening.
    CaminhoAutos.clear();
}

void frmAutos::Form_Load()
{
    // While this is set, the filter's handler and Form_Resize hold back. Every way out of this
    // method has to clear it, or the window would never lay itself out.
    m_aCarregar = true;
    // An earlier file is never shown under this one's name.
    DbAutos.close();
    // Only a window left to find its own file looks it up for the reference in works mode.
    const bool obra = ModoObras && m_ficheiroDado.isEmpty();
    if (!m_ficheiroDado.isEmpty())
        CaminhoAutos = m_ficheiroDado;
    // The search goes first because it sets CaminhoAutos, which AbreFicheiro reads; if it fails,
    // no opening is tried. Outside works mode the path given to the window, or else the global as
    // it stands, is used directly.
    const bool pronto = (!obra || ProcuraFicheiroObra()) && AbreFicheiro();
    if (!pronto) {
        Desiste();
        m_aCarregar = false;
        return;
    }
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(Linguagens2::Traduz(135));
    CarregarDados->setCaption(Linguagens2::Traduz(5086) + QStringLiteral("\r\n\r\n") + Linguagens2::Traduz(5087)
                              + QStringLiteral("\r\n") + Linguagens2::Traduz(5088));
    GrelhaAutos::EscreveCabecalhos(*MSFG, *MSFG2);
    EscreveCabecalhosFicheiro();
    // In works mode the header over the descriptions carries the reference's name, so this must
    // follow the writing of the headings or it would be overwritten.
    if (obra) {
        MSFG2->setTextMatrix(0, GrelhaAutos::ColDescricao, EstaReferenciaNome);
        MSFG2->model().changeStyles(0, GrelhaAutos::ColDescricao, 0, GrelhaAutos::ColDescricao,
                                    [](ui::FlexCellStyle &s) { s.foreColor = RGB(0, 0, 255); });
    }
    // The data grid's heading rows are collapsed, since MSFG2 shows the headings.
    MSFG->setRowHeight(0, 0);
    MSFG->setRowHeight(1, 0);
    MSFG2->setRowHeight(2, 0);
    Ok->setCaption(Linguagens2::Traduz(204));
    NovoArtigo->setCaption(Linguagens2::Traduz(214));
    InserirArtigo->setCaption(Linguagens2::Traduz(213));
    Remover->setCaption(Linguagens2::Traduz(212));
    Exportar->setCaption(Linguagens2::Traduz(4118));
    Check1->setText(Linguagens2::Traduz(4119));
    // A main window size of zero or less falls back to 15000 by 9000 twips.
    ui::twips::move(*this, 0, 0, LarguraPrincipal > 0 ? LarguraPrincipal : 15000,
                    AlturaPrincipal > 0 ? AlturaPrincipal : 9000);

    m_auto = 1;
    AutoActual = 1;
    // Set before the call because CarregaFlexGrid returns at once without it. The call clears it
    // again when the file can't be read, and that is what the next test looks for.
    m_carregada = true;
    CarregaFlexGrid();
    if (!m_carregada) {
        Desiste();
        m_aCarregar = false;
        return;
    }
    // A file without lines has no data row to select.
    if (MSFG->Rows() > GrelhaAutos::PrimeiraLinha)
        MSFG->select(GrelhaAutos::PrimeiraLinha, GrelhaAutos::ColDescricao, GrelhaAutos::PrimeiraLinha,
                     GrelhaAutos::ColDescricao);
    m_aCarregar = false;
    // Last, because the number of the file's last report is known only after the lines have been
    // read.
    PublicaAuto();
}

void frmAutos::AvisaAoAbrir()
{
    MsgBoxCentrada::MostraMensagem(
        Linguagens2::Traduz(13722) + QStringLiteral("\r\n\r\n") + Linguagens2::Traduz(13723) + QStringLiteral("\r\n\r\n")
            + Linguagens2::Traduz(13724),
        MsgBoxCentrada::Informacao, Linguagens2::Traduz(13721));
}

bool frmAutos::ProcuraFicheiroObra()
{
    if (!DbOrcamento.isOpen()) {
        frmAutosMensagem(Linguagens2::Traduz(kSemOrcamento));
        return false;
    }
    // Stays empty when the budget can't be read; that case is then handled like a file never
    // recorded, and the user is asked.
    std::optional<QString> registado;
    try {
        registado = FicheiroAutosMedicao::FicheiroRegistado(DbOrcamento, estareferencia);
    } catch (const std::exception &e) {
        qWarning() << "frmAutos: the budget's measurement files could not be read:" << e.what();
    }
    if (registado && !registado->isEmpty() && QFileInfo(*registado).isFile()) {
        CaminhoAutos = *registado;
        return true;
    }
    // None recorded, or the file recorded is gone: create one or pick one. Cancel records nothing.
    bool criar = false;
    if (!PerguntaFicheiro(criar))
        return false;
    EscolheFicheiroAutos(criar);
    // Empty when the user cancelled the choice or the file could not be opened or made; nothing is
    // recorded then.
    if (CaminhoAutos.isEmpty())
        return false;
    // The outcome of the recording doesn't matter to the caller: the chosen file is opened even if
    // the budget keeps no note of it.
    RegistaFicheiroObra();
    return true;
}

bool frmAutos::PerguntaFicheiro(bool &criar)
{
    auto dialogo = std::make_unique<frmAutosFicheiro>();
    ui::dialogHost().runModal(*dialogo);
    // The answers are read from the dialog once runModal has returned and before it is closed.
    // criar is filled on a cancel too, so it counts only when the result is true.
    criar = dialogo->CriarNovoFicheiroAutos;
    const bool aceite = !dialogo->CancelouFicheiroAutos;
    dialogo->close();
    return aceite;
}

void frmAutos::EscolheFicheiroAutos(bool criar)
{
    const QString titulo = Linguagens2::Traduz(criar ? 5890 : 17766);
    // The search starts in the budget's folder, or with no folder given when no budget path is
    // set.
    const QString pasta = CaminhoOrcamento.isEmpty() ? QString() : QFileInfo(CaminhoOrcamento).absolutePath();
    QString escolhido = Modulo_BrowseforFIle::ProcurarFicheiro(criar, pasta, Linguagens2::Traduz(13632), titulo);
    // Cleared before the first return, so that each failure below leaves an empty path, the sign
    // the caller tests.
    CaminhoAutos.clear();
    if (escolhido.isEmpty())
        return;
    // Done before the test for an existing file, so that the test is made on the name that would
    // really be created.
    if (criar)
        escolhido = BasesDeDados::ComExtensaoAutos(escolhido);
    // An existing file is opened as it is, whichever way it was chosen.
    if (QFileInfo::exists(escolhido)) {
        CaminhoAutos = escolhido;
        return;
    }
    if (!criar) {
        frmAutosMensagem(frmAutosNaoAbre(escolhido));
        return;
    }
    try {
        BasesDeDados::CriarFicheiroAutos(escolhido);
        // Set only once the file has been made, and before the lines are added, as that call is
        // given no path. It also tells the handler below how far things got: if the creation
        // itself threw, the path is still empty and nothing on disk is removed.
        CaminhoAutos = escolhido;
        BasesDeDados::AdicionarDadosOrcamento();
        ActualizarIconesResumo = true;
    } catch (const std::exception &e) {
        qWarning() << "frmAutos: the measurement file" << escolhido << "could not be made:" << e.what();
        // A file without the budget's lines is not left behind as if it were complete.
        if (CaminhoAutos == escolhido)
            QFile::remove(escolhido);
        CaminhoAutos.clear();
        frmAutosMensagem(Linguagens2::Traduz(kFicheiroNaoCriado).arg(QDir::toNativeSeparators(escolhido)));
    }
}

void frmAutos::RegistaFicheiroObra()
{
    // A locked budget keeps no record of the file: it is opened all the same.
    if (OrcamentoBloqueado || DbOrcamento.isReadOnly()) {
        frmAutosMensagem(Linguagens2::Traduz(506));
        return;
    }
    try {
        FicheiroAutosMedicao::RegistaFicheiro(DbOrcamento, estareferencia, CaminhoAutos);
    } catch (const std::exception &e) {
        // The file is still opened; only the budget will not find it by itself next time.
        qWarning() << "frmAutos: the measurement file could not be recorded in the budget:" << e.what();
        frmAutosMensagem(Linguagens2::Traduz(kFicheiroNaoRegistado));
    }
}

bool frmAutos::AbreFicheiro()
{
    // No file named: the opener closes the window, after the user is told what is missing and
    // where the reports are kept now (the budget itself), rather than how to make another file of
    // the kind the program then calls obsolete.
    if (CaminhoAutos.isEmpty()) {
        frmAutosMensagem(Linguagens2::Traduz(kSemFicheiroAutos).arg(frmAutosComandoOrcamento()));
        return false;
    }
    // The result is kept because Abre needs it too, after the two refusals below.
    const FicheiroAutosMedicao::Verificacao v = FicheiroAutosMedicao::Verifica(CaminhoAutos);
    if (v.estado == FicheiroAutosMedicao::Estado::NaoExiste) {
        frmAutosMensagem(frmAutosNaoAbre(CaminhoAutos));
        return false;
    }
    if (v.estado == FicheiroAutosMedicao::Estado::NaoEFicheiro) {
        frmAutosMensagem(Linguagens2::Traduz(kFicheiroNaoEAutos).arg(QDir::toNativeSeparators(CaminhoAutos)));
        return false;
    }
    try {
        DbAutos = FicheiroAutosMedicao::Abre(CaminhoAutos, v);
    } catch (const std::exception &e) {
        qWarning() << "frmAutos: the measurement file" << CaminhoAutos << "could not be opened:" << e.what();
        frmAutosMensagem(frmAutosNaoAbre(CaminhoAutos));
        return false;
    }
    m_soLeitura = DbAutos.isReadOnly();
    // The window's own copy of the path. CaminhoAutos may later name another file, and PublicaAuto
    // and CarregarDados_Click restore it from here.
    m_caminho = CaminhoAutos;
    return true;
}

void frmAutos::CarregaFlexGrid()
{
    if (!m_carregada)
        return;
    GrelhaAutos::Carga carga(*MSFG);
    try {
        // The lines and the change mark are read together, so the mark belongs to the lines held.
        m_linhas = LinhasAutos::LeFicheiro(DbAutos);
        m_marcaLida = BaseLinhas().changeMark();
    } catch (const std::exception &e) {
        qWarning() << "frmAutos: the measurement file could not be read:" << e.what();
        frmAutosMensagem(Linguagens2::Traduz(kFicheiroNaoLido).arg(QDir::toNativeSeparators(m_caminho)));
        // After a failed read no old lines may stay on show: the lists are emptied, the grid keeps
        // only its heading rows, and m_carregada goes false for Form_Load and Actualizar to act
        // on.
        m_linhas.clear();
        m_mostradas.clear();
        MSFG->setRows(GrelhaAutos::PrimeiraLinha);
        m_carregada = false;
        return;
    }
    // The last report is the file's, whatever the filter shows.
    m_ultimoAuto = MostraLinhas(m_auto);
    // After MostraLinhas, because the legends written with the totals use m_ultimoAuto.
    CalculaTotais();
    GrelhaAutos::ColoreColunasAuto(*MSFG);
    GrelhaAutos::EscreveTituloAuto(*MSFG, *MSFG2, m_auto);
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    // The offer to load the budget's lines goes by the file's own lines, so a filter that hides
    // them all doesn't bring it up.
    CarregarDados->setVisible(m_linhas.empty());
}

void frmAutos::PreencheLinha(int r)
{
    // A row with no line behind it is left as it is.
    if (const LinhaAuto *l = linha(r))
        GrelhaAutos::PreencheLinha(*MSFG, r, *l, m_auto);
}

void frmAutos::EscreveCabecalhosFicheiro()
{
    using namespace GrelhaAutos;
    // Hidden columns keep names of their own in the header grid; the data grid's heading row,
    // never seen, keeps the short forms.
    const QString saldo = Linguagens2::Traduz(4114);
    // Each entry holds a column, its heading in MSFG2 and its heading in MSFG; both go into row 1.
    const std::tuple<int, QString, QString> cabecalhos[] = {
        {ColTotal, Linguagens2::Traduz(3012), Linguagens2::Traduz(3011)},
        {ColBold, QStringLiteral("Bold"), QStringLiteral("Bold")},
        {ColCapitulo, QStringLiteral("Capitulo"), QStringLiteral("Capitulo")},
        {ColSaldoEsteAuto, QStringLiteral("Saldo Este Auto"), saldo},
        {ColPercentagemSaldo, QStringLiteral("%\nSaldo"), saldo},
        {ColObs, QStringLiteral("tem obs"), QStringLiteral("tem obs")}};
    for (const auto &[c, cabecalho, oculto] : cabecalhos) {
        MSFG2->setTextMatrix(1, c, cabecalho);
        MSFG->setTextMatrix(1, c, oculto);
    }
}

void frmAutos::EscreveLegendas()
{
    // A file with no report yet gives 0, which is shown as 1. Label4 and Resumo name the report on
    // show instead, so with report 2 of 5 open they say 2 while Label5 and Label7 say 5.
    const QString ultimo = QString::number(std::max(1, m_ultimoAuto));
    Label2->setText(Linguagens2::Traduz(215));
    Label5->setText(Linguagens2::Traduz(4120) + ultimo + QStringLiteral("):"));
    Label7->setText(Linguagens2::Traduz(4121) + ultimo + QStringLiteral("):"));
    Label4->setText(Linguagens2::Traduz(430) + QLatin1Char(' ') + QString::number(m_auto) + QLatin1Char(':'));
    Resumo->setCaption(Linguagens2::Traduz(4117) + QString::number(m_auto));
}

void frmAutos::CalculaTotais()
{
    // Over every line of the file, the hidden ones too; the legends name the reports the
    // figures cover, which a write may have just raised.
    EscreveLegendas();
    // The sums are kept as well as the totals, so that AjustaTotais can later correct them for one
    // line.
    m_somas = LinhasAutos::SomaLinhas(m_linhas, m_auto);
    m_totais = m_somas.totais();
    GrelhaAutos::EscreveTotais(m_totais, Check1->isChecked(), *Label1, *Label6, *Label8, *Label3);
}

void frmAutos::AjustaTotais(const LinhasAutos::Somas &parteAntes, const LinhaAuto &l)
{
    // parteAntes is the line's share taken before its change, and l is the line after it. Sums
    // that don't serve the report on show can't be corrected, so everything is added up again.
    if (!m_somas.servem(m_auto) || !parteAntes.servem(m_auto)) {
        CalculaTotais();
        return;
    }
    EscreveLegendas();
    // The old share goes out and the new one comes in, without visiting the other lines: a total
    // of 1000 with a line going from 100 to 130 becomes 1000 - 100 + 130 = 1030.
    m_somas.acrescenta(parteAntes, -1);
    m_somas.acrescenta(LinhasAutos::ParteLinha(l, m_auto), 1);
    m_totais = m_somas.totais();
    GrelhaAutos::EscreveTotais(m_totais, Check1->isChecked(), *Label1, *Label6, *Label8, *Label3);
}

void frmAutos::Actualizar()
{
    if (!m_carregada)
        return;
    // The global may hold any number: 0 becomes 1 and 60 becomes 50.
    m_auto = std::clamp(AutoActual, 1, TabelaAutos::MaximoAutos);
    // Noted before the reload, which fills the grid anew.
    const int linhaAntes = MSFG->Row(), topo = MSFG->TopRow(), coluna = MSFG->Col();
    CarregaFlexGrid();
    if (!m_carregada) {
        // The file cannot be read any more: the window goes, holding nothing.
        Desiste();
        Ok_Click();
        return;
    }
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, GrelhaAutos::ColDescricao, *Label, &m_alturas);
    MSFG->setRowHeight(0, 0);
    MSFG->setRowHeight(1, 0);
    if (MSFG->Rows() > GrelhaAutos::PrimeiraLinha) {
        const int ultima = MSFG->Rows() - 1;
        // The reload may have left fewer rows: if row 40 was current and the last is now 30, row
        // 30 is selected.
        const int r = std::clamp(linhaAntes, GrelhaAutos::PrimeiraLinha, ultima);
        MSFG->setTopRow(std::clamp(topo, GrelhaAutos::PrimeiraLinha, ultima));
        LinhaAnterior = r;
        MSFG->select(r, coluna, r, coluna);
        // A window not on show must not take the focus.
        if (MSFG->isVisible())
            MSFG->setFocus(Qt::OtherFocusReason);
    }
    TXT->hide();
    PublicaAuto();
}

void frmAutos::CarregarDados_Click()
{
    if (RecusaEscrita())
        return;
    try {
        // The call below is given no path, so the global is first pointed back at this window's
        // file in case another one was opened since.
        CaminhoAutos = m_caminho;
        BasesDeDados::AdicionarDadosOrcamento();
    } catch (const std::exception &e) {
        qWarning() << "frmAutos: the budget's lines could not be added:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    // Done after a failure too, so that the grid shows what the file really holds.
    ActualizarIconesResumo = true;
    Actualizar();
}

void frmAutos::Form_Resize()
{
    // The load itself may resize the window before there is anything to lay out.
    if (m_aCarregar || !m_carregada)
        return;
    MSFG->setRedraw(false);
    Check1->hide();
    const int largura = tw::scaleWidth(*this), altura = tw::scaleHeight(*this);
    // The header grid shows the two heading rows; the data rows begin right under them.
    PosicionaGrelhas(0, 70);

    const int baixo = altura - AlturaBarraModo1, cima = altura - AlturaBarraModo2;
    for (QWidget *w : std::initializer_list<QWidget *>{Remover, NovoArtigo, Ok, Label1, Label6, Label8, Label3})
        tw::setTop(*w, baixo);
    for (QWidget *w : std::initializer_list<QWidget *>{Resumo, Exportar, InserirArtigo, Label2, Label5, Label7, Label4})
        tw::setTop(*w, cima);
    // Two rows of buttons in columns, each column as wide as its longer caption.
    for (auto [cima, baixo] : {std::pair{InserirArtigo, Remover}, std::pair{Resumo, NovoArtigo}, std::pair{Exportar, Ok}}) {
        // The upper button's present width counts as well, so a column can grow but not shrink
        // from one resize to the next. With 1500 now and captions needing 1800 and 2100, both
        // buttons get 2100.
        const int largura = std::max({tw::width(*cima), tw::fromPixelsX(cima->sizeHint().width()),
                                      tw::fromPixelsX(baixo->sizeHint().width())});
        tw::setWidth(*cima, largura);
        tw::setWidth(*baixo, largura);
    }
    tw::setLeft(*InserirArtigo, 30);
    tw::setLeft(*Remover, 30);
    // Each column starts 60 twips after the end of the one before, so the order of these lines
    // matters: with InserirArtigo 1500 wide, Resumo stands at 30 + 1500 + 60 = 1590.
    tw::setLeft(*Resumo, tw::left(*InserirArtigo) + tw::width(*InserirArtigo) + 60);
    tw::setLeft(*NovoArtigo, tw::left(*Resumo));
    tw::setLeft(*Exportar, tw::left(*Resumo) + tw::width(*Resumo) + 60);
    tw::setLeft(*Ok, tw::left(*Exportar));
    tw::setLeft(*Check1, tw::left(*Exportar) + tw::width(*Exportar) + 120);
    tw::setTop(*Check1, baixo);
    Check1->resize(std::max(Check1->width(), Check1->sizeHint().width()), Check1->height());
    // The sum takes the filter's place and reaches 2000 twips further right. It has to be placed
    // again whenever the filter moves.
    soma->setGeometry(Check1->geometry().adjusted(0, 0, tw::toPixelsX(2000), 0));
    // The shorter caption stands until the next load writes the long one again.
    Label2->setText(Linguagens2::Traduz(426) + QLatin1Char(':'));
    // The filter's right edge plus a gap of 100: at 5000 and 2000 wide this is 7100, so totals
    // starting at 6800 would run into it.
    const int fimFiltro = tw::left(*Check1) + tw::width(*Check1) + 100;
    if (PosicionaTotais(largura - 180, fimFiltro) < fimFiltro) {
        // No room beside the totals: the filter stands on a line of its own over the commands,
        // which the grid gives up.
        const int linha = tw::height(*Check1) + 60;
        // The grid is shortened first, because the filter's new top is taken from the grid's
        // height. A filter 300 high costs the grid 360: 30 above it and 30 below. In a very low
        // window the height stops at 0.
        tw::setHeight(*MSFG, std::max(0, tw::height(*MSFG) - linha));
        tw::move(*Check1, 30, tw::top(*MSFG) + tw::height(*MSFG) + 30, tw::width(*Check1), tw::height(*Check1));
        soma->setGeometry(Check1->geometry().adjusted(0, 0, tw::toPixelsX(2000), 0));
    }

    // Columns before rows: the row heights depend on how the descriptions fit their column.
    GrelhaAutos::AjustaColunas(*MSFG, *MSFG2);
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, GrelhaAutos::ColDescricao, *Label, &m_alturas);
    MSFG->setRowHeight(0, 0);
    MSFG->setRowHeight(1, 0);
    // Centred over the grid, so it waits until the grid has its final size: in a grid at 0 and
    // 12000 wide, a button of 4200 stands at 6000 - 2100 = 3900.
    tw::setLeft(*CarregarDados, tw::left(*MSFG) + tw::width(*MSFG) / 2 - tw::width(*CarregarDados) / 2);
    tw::setTop(*CarregarDados, tw::top(*MSFG) + tw::height(*MSFG) / 2 - tw::height(*CarregarDados) / 2);
    CarregarDados->raise();
    MSFG->setRedraw(true);
    DesenhaMoldura();
    // The filter and the sum share one place, so the filter returns only when the sum isn't
    // showing.
    Check1->setVisible(!soma->isVisible());
    JanelaGrelha::Form_Resize();
}
