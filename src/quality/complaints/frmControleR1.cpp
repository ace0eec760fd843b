/*
 * Shows the complaints grouped by site and lets the user change a site's reference, add a site or
 * open its complaints. The first show runs Form_Load, which checks the right, upgrades the file
 * and only then sets m_aberta and loads. CarregaReclamacoes rebuilds m_linhas and the grid
 * together, and grid row r stands for m_linhas[r - 1]. Changes are written to the file first and
 * the grid is then reloaded from it, so the screen is not patched by hand.
 */
#include "quality/complaints/frmControleR1.h"

#include "common/Cores.h"
#include "common/CommandB.h"
#include "common/registos/EmailsGestao.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/Direitos.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "quality/complaints/AvisosReclamacoes.h"
#include "quality/tasks/AvisosTarefas.h"
#include "platform/ui/KeyCodes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace tw = ui::twips;

namespace {

constexpr int kSairR1 = 204;
constexpr int kCinzentoR1 = RGB(160, 160, 160);
constexpr int kPretoR1 = RGB(0, 0, 0);
constexpr int kVermelhoR1 = RGB(255, 0, 0);
constexpr int kSeleccaoAberta = RGB(128, 128, 0);
constexpr int kSeleccaoFechada = RGB(128, 128, 128);
// Shares of the grid's width in the order of the Coluna enum, adding up to 1. A share of 0 hides a
// column that still holds text, such as ColId and ColNC.
const double largurasR1[frmControleR1::NumeroColunas] = {0, 0.10, 0.50, 0.08, 0.08, 0.08, 0, 0.08, 0.08, 0};

} // namespace

frmControleR1::frmControleR1(QWidget *parent) : JanelaGrelha(QStringLiteral("frmControleR1"), parent)
{
    setWindowTitle(Linguagens2::Traduz(7185));
    MSFG->setCols(NumeroColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    // First and last editable column are the same, so typing is confined to the reference. The 255
    // below stands at index 1, which is ColRef.
    PrimeiraColunaEditavel = ColRef;
    UltimaColunaEditavel = ColRef;
    GravaApenasLinhaEdicao = true;
    ComprimentoMaximo = {0, 255};

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Check1 = new QCheckBox(Linguagens2::Traduz(8618), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Ticked before the connection is made, so this does not trigger a reload. The lambda also
    // tests m_aberta, since the file may not have been opened yet.
    Check1->setChecked(true);
    connect(Check1, &QCheckBox::toggled, this, [this] { if (m_aberta) Actualizar(); });
    Inserir = BotaoTarefas(this, "Inserir", Linguagens2::Traduz(8619));
    connect(Inserir, &CommandB::Click, this, [this] { Inserir_Click(); });
    // The e-mail of sites in complaint is built and sent by the management reports, when present.
    UserControl11 = BotaoTarefas(this, "UserControl11", Linguagens2::Traduz(8134));
    UserControl11->setEnabled(EmailReclamacoes::Disponivel());
    UserControl11->setToolTip(EmailReclamacoes::Disponivel() ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    connect(UserControl11, &CommandB::Click, this, [this] { UserControl11_Click(); });
    Ok = BotaoTarefas(this, "Ok", Linguagens2::Traduz(kSairR1));
    connect(Ok, &CommandB::Click, this, [this] { close(); });

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Inserir);
    botoes->addWidget(UserControl11);
    botoes->addWidget(Check1);
    botoes->addStretch();
    botoes->addWidget(Ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSFG, 1);
    layout->addWidget(Label1);
    layout->addLayout(botoes);
    MSFG->setMinimumSize(480, 160);
    resize(size().expandedTo(minimumSizeHint()));
}

// A window can be shown more than once; m_iniciada keeps the loading to the first time.
void frmControleR1::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_iniciada)
        Form_Load();
}

void frmControleR1::Form_Load()
{
    // Set before the checks, so a load that ends early is not started again by another show event.
    m_iniciada = true;
    // Every opener (menu, keyword, the indicators, the works record) comes through here.
    if (!Direitos::TemAutorizacao(QStringLiteral("Reclamacoes"))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5135), MsgBoxCentrada::Aviso);
        // The window is still inside its show event, so the close is queued for the event loop
        // instead of being done here.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // An opener that wants another month must set estadata before the first show: the title and
    // the first load both use it.
    if (!estadata.isValid())
        estadata = Relogio::Hoje();
    setWindowTitle(Linguagens2::Traduz(8620)
                   + FuncoesPublicas::regionalSettings().monthName(estadata.month(), QLocale::LongFormat) + QLatin1Char('/')
                   + QString::number(estadata.year()));
    // The upgrade runs on the folder the window opened with, before the settings are read again.
    QStringList mensagens;
    // A failure here leaves m_aberta false, so Actualizar does nothing and closeEvent stores no
    // size.
    try {
        db::Database ficheiro = Reclamacoes::Abre(PastaControlo);
        mensagens = Reclamacoes::ActualizaCampos(ficheiro);
    } catch (const std::exception &e) {
        AvisaFalhaReclamacoes(e);
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // The fields the upkeep added are the program's business: the log keeps them.
    for (const QString &m : mensagens)
        qInfo().noquote() << "Complaints file upkeep:" << m;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    PastaDadosEmpresa = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDados"));
    // From this line on, the loads and writes of this window open the file in the folder just
    // read.
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    static const int titulos[NumeroColunas] = {3006, 431, 7237, 8621, 8622,
                                               8623, 8624,
                                               8625, 8626, 0};
    for (int c = 0; c < NumeroColunas; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(titulos[c]));
    for (int c = ColRef; c <= ColActual; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    // Must follow the loop above, which has centred this column along with the others.
    MSFG->setColAlignment(ColObra, ui::FlexGrid::flexAlignLeftCenter);
    // The cast gives null when the window is not inside an MDI frame, and then its size is left
    // alone.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->showMaximized();
    // Set before the load, once the file has been opened and upgraded without error.
    m_aberta = true;
    CarregaReclamacoes();
    Form_Resize();
}

void frmControleR1::Actualizar()
{
    if (!m_aberta)
        return;
    CarregaReclamacoes();
    MSFG->setFocus(Qt::OtherFocusReason);
}

// Rebuilds everything from the file: rows, m_linhas, styles and the mean under the grid. Callers
// that want to keep the current row must select it again afterwards.
void frmControleR1::CarregaReclamacoes()
{
    CargaGrelha carga(*MSFG);
    EsqueceRealce();
    MSFG->setRows(1);
    m_linhas.clear();
    std::vector<Reclamacoes::Reclamacao> lista;
    try {
        db::Database ficheiro = Reclamacoes::Abre(PastaControlo);
        // The conversion is retried on every load until it succeeds; its failure is no reason to stop.
        try {
            Reclamacoes::ConverteDataComunicacao(ficheiro);
        } catch (const std::exception &e) {
            qWarning() << "The communication dates were left as text:" << e.what();
        }
        lista = Reclamacoes::AteMes(ficheiro, estadata);
    } catch (const std::exception &e) {
        // There is no return here: the code carries on with an empty list after the warning, so no
        // rows from the earlier load stay on screen.
        AvisaFalhaReclamacoes(e);
    }
    // The rows are worked out for estadata, while the mean below is taken from the single
    // complaints as of today. With an earlier month chosen, the two therefore rest on different
    // days.
    m_linhas = Reclamacoes::PorObra(lista, estadata);
    MSFG->setRows(1 + int(m_linhas.size()));
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const Reclamacoes::LinhaObra &l = m_linhas[size_t(r - 1)];
        MSFG->setTextMatrix(r, ColId, QString::number(l.id));
        MSFG->setTextMatrix(r, ColRef, l.obraref);
        MSFG->setTextMatrix(r, ColObra, l.obra);
        MSFG->setTextMatrix(r, ColUltima, l.ultimaData.toString(QStringLiteral("dd/MM/yyyy")));
        MSFG->setTextMatrix(r, ColTotal, QString::number(l.total));
        MSFG->setTextMatrix(r, ColAbertas, QString::number(l.abertas));
        MSFG->setTextMatrix(r, ColNC, l.naoConformidade ? QStringLiteral("True") : QStringLiteral("False"));
        MSFG->setTextMatrix(r, ColPonderado, FuncoesPublicas::FormataNumero(l.tempoPonderado, 0));
        // A site without a current time gets an empty cell, which keeps it distinct from a time of
        // 0.
        MSFG->setTextMatrix(r, ColActual, l.tempoActual ? FuncoesPublicas::FormataNumero(*l.tempoActual, 0) : QString());
        MarcaLinha(r, l);
    }
    Label1->setText(Reclamacoes::TextoTempoMedio(Reclamacoes::MediaPonderada(lista, Relogio::Hoje())));
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

// Styles one row by its state. No open complaints gives grey and struck through; open ones with a
// non-conformity give red; other rows keep the default look. Styling starts at ColRef, so the id
// column is left out.
void frmControleR1::MarcaLinha(int r, const Reclamacoes::LinhaObra &l)
{
    auto &modelo = MSFG->model();
    const int ultima = MSFG->Cols() - 1;
    if (l.abertas == 0) {
        modelo.changeStyles(r, ColRef, r, ultima, [](ui::FlexCellStyle &s) {
            s.backColor = kCinzentoR1;
            s.foreColor = kPretoR1;
            s.strikethrough = 1;
        });
        // The row is hidden by giving it no height, not by leaving it out, so row numbers still
        // match m_linhas.
        if (Check1->isChecked())
            MSFG->setRowHeight(r, 0);
    } else if (l.naoConformidade) {
        modelo.changeStyles(r, ColRef, r, ultima, [](ui::FlexCellStyle &s) { s.foreColor = kVermelhoR1; });
    }
}

void frmControleR1::UserControl11_Click()
{
    // The button is already disabled in this case, but the method is public and can be called
    // without it.
    if (!EmailReclamacoes::Disponivel())
        return;
    // The mail says itself whether it went.
    MSFG->setCursor(Qt::WaitCursor);
    EmailReclamacoes::Envia();
    MSFG->unsetCursor();
}

void frmControleR1::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColObra, ColObra);
}

// Returns false for a cell that may not be written or a file error, and true when the text is
// unchanged or the write was attempted and reported. A refused write therefore also ends in true,
// with the stored values reloaded.
bool frmControleR1::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (coluna != ColRef || linha < 1 || linha >= MSFG->Rows())
        return false;
    // Only a changed reference is written, on every complaint of the site's name.
    if (texto == MSFG->TextMatrix(linha, ColRef))
        return true;
    // Taken from the grid before the reload, which replaces the rows. The reference still shown
    // goes along with the new one, so the change is told both the old and the new value.
    const QString obra = MSFG->TextMatrix(linha, ColObra);
    try {
        db::Database ficheiro = Reclamacoes::Abre(PastaControlo);
        // Refused or gone, the sites are shown again as stored.
        MensagemGravacao::Avisa(Reclamacoes::MudaReferencia(ficheiro, obra, MSFG->TextMatrix(linha, ColRef), texto),
                                {{QStringLiteral("obraref"), MSFG->TextMatrix(0, ColRef) + QStringLiteral(" - ") + obra, {}}});
    } catch (const std::exception &e) {
        AvisaFalhaReclamacoes(e);
        return false;
    }
    CarregaReclamacoes();
    // The reload may bring fewer rows than before, so the position is only restored while it
    // exists. It goes by row number, not by site.
    if (linha < MSFG->Rows()) {
        MSFG->setRow(linha);
        MSFG->setCol(ColRef);
    }
    return true;
}

void frmControleR1::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        // KeyCode is passed by reference; zero tells the caller that the key has been used up.
        KeyCode = 0;
        close();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmControleR1::Inserir_Click()
{
    // Both questions are asked before anything is written.
    const QString referencia = MsgBoxCentrada::PedeTexto(Linguagens2::Traduz(8627));
    const QString nome = MsgBoxCentrada::PedeTexto(Linguagens2::Traduz(8628));
    // An empty answer to either question drops the whole insertion.
    if (referencia.isEmpty() || nome.isEmpty())
        return;
    try {
        db::Database ficheiro = Reclamacoes::Abre(PastaControlo);
        Reclamacoes::InsereObra(ficheiro, referencia, nome, Relogio::Hoje());
    } catch (const std::exception &e) {
        AvisaFalhaReclamacoes(e);
        return;
    }
    CarregaReclamacoes();
    MSFG->setRow(MSFG->Rows() - 1);
}

// Opens the complaints of the chosen site in a modal window and reloads when it closes, because
// totals, times and colours may have changed there. Row 0 is the header and is ignored.
void frmControleR1::MSFG_DblClick()
{
    const int r = MSFG->Row();
    if (r < 1 || r >= MSFG->Rows() || m_linhas.empty())
        return;
    const QString forma = QStringLiteral("frmControleR2");
    if (!WindowRegistry::isRegistered(forma))
        return;
    MSFG->setBackColorSel(kSeleccaoAberta);
    MSFG->setCol(0);
    MSFG->setColSel(MSFG->Cols() - 1);
    // A QPointer turns null if the window is destroyed while it runs modally, hence the second
    // test before deleteLater.
    QPointer<ChildWindow> janela = WindowRegistry::create(forma);
    if (janela) {
        // These must be set before runModal, since the opened window reads them when it is first
        // shown.
        janela->setProperty("obraref", MSFG->TextMatrix(r, ColRef));
        janela->setProperty("obra", MSFG->TextMatrix(r, ColObra));
        ui::dialogHost().runModal(*janela);
        if (janela)
            janela->deleteLater();
    }
    MSFG->setBackColorSel(kSeleccaoFechada);
    CarregaReclamacoes();
    if (r < MSFG->Rows()) {
        MSFG->setRow(r);
        MSFG->setCol(0);
        MSFG->setColSel(MSFG->Cols() - 1);
    }
}

void frmControleR1::Form_Resize()
{
    // The shares apply to the width less 320 twips. A grid of 10320 twips leaves 10000: ColRef
    // gets 1000, ColObra 5000 and each 0.08 column 800.
    const int w = tw::width(*MSFG) - 320;
    for (int c = 0; c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, c < NumeroColunas ? int(std::lround(largurasR1[c] * w)) : 0);
    MSFG->setRowHeight(0, 1000);
    JanelaGrelha::Form_Resize();
}

void frmControleR1::closeEvent(QCloseEvent *evento)
{
    // Only a window that got through Form_Load stores its size, measured in twips.
    if (m_aberta) {
        const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
        settings::SaveSetting(app, seccao, QStringLiteral("ControleR1W"), QString::number(tw::width(*this)));
        settings::SaveSetting(app, seccao, QStringLiteral("ControleR1H"), QString::number(tw::height(*this)));
    }
    JanelaGrelha::closeEvent(evento);
}
