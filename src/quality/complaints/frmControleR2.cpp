/*
 * Lists the complaints of one site, given by the obraref and obra properties, and offers adding,
 * deleting, changing the claimant and opening a single complaint. Form_Load runs at the first show
 * and CarregaFlexGrid then fills m_lista and the grid, with grid row r standing for m_lista[r -
 * 1]. Each action opens the file anew, writes, and reloads the list, so ids are taken from m_lista
 * and not from cell text.
 */
#include "quality/complaints/frmControleR2.h"

#include "common/Cores.h"
#include "common/CommandB.h"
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
#include "firm/Direitos.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "quality/complaints/AvisosReclamacoes.h"
#include "quality/tasks/AvisosTarefas.h"
#include "platform/ui/KeyCodes.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tw = ui::twips;

namespace {

constexpr int kSairR2 = 204;
// Shares of the grid's width, one per column, adding up to 1. The columns with 0 are filled but
// not visible.
const double largurasR2[frmControleR2::NumeroColunas] = {0.04, 0.08, 0, 0.09, 0.3, 0, 0.1, 0.1, 0.08, 0.07, 0.07, 0.07, 0};

// The description on one line: each line break a separator, runs of empty lines one.
QString umaLinha(const QString &texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("| "));
    t.replace(QStringLiteral("| | "), QStringLiteral("| "));
    return t;
}

// A missing date becomes an empty cell.
QString textoDia(const std::optional<QDate> &d) { return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

// Sets up an empty grid with its header row and the buttons. The title, column captions and data
// wait for Form_Load, because the site is not known yet at this point.
frmControleR2::frmControleR2(QWidget *parent) : JanelaGrelha(QStringLiteral("frmControleR2"), parent)
{
    MSFG->setCols(NumeroColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    // With no fixed columns, column 0 is an ordinary one and can take part in a selection.
    MSFG->setFixedCols(0);
    MSFG->setWordWrap(true);
    // Only the claimant is typed in place; the rest is edited in the complaint record.
    PrimeiraColunaEditavel = ColReclamante;
    UltimaColunaEditavel = ColReclamante;
    ComprimentoMaximo = {0, 0, 0, 255};

    Label2 = new QLabel(Linguagens2::Traduz(8629), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Inserir = BotaoTarefas(this, "Inserir", Linguagens2::Traduz(318));
    Eliminar = BotaoTarefas(this, "Eliminar", Linguagens2::Traduz(315));
    Ok = BotaoTarefas(this, "Ok", Linguagens2::Traduz(kSairR2));
    connect(Inserir, &CommandB::Click, this, [this] { Inserir_Click(); });
    connect(Eliminar, &CommandB::Click, this, [this] { Eliminar_Click(); });
    connect(Ok, &CommandB::Click, this, [this] { close(); });
    // "Sair" closes the list, and so do Esc and the close box: nothing waits to be saved.
    DefineBotoesDialogo(Ok, nullptr);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Label2, 1);
    botoes->addWidget(Inserir);
    botoes->addWidget(Eliminar);
    botoes->addWidget(Ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSFG, 1);
    layout->addLayout(botoes);
    MSFG->setMinimumSize(640, 200);
    resize(size().expandedTo(minimumSizeHint()));
}

// Only the first show loads the data; later ones find m_iniciada set.
void frmControleR2::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_iniciada)
        Form_Load();
}

// The opener must have set obraref and obra before the first show, as the title and the query both
// use them here.
void frmControleR2::Form_Load()
{
    m_iniciada = true;
    // Every opener (menu, keyword, the indicators, the works record) comes through here.
    if (!Direitos::TemAutorizacao(QStringLiteral("Reclamacoes"))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5135), MsgBoxCentrada::Aviso);
        // Queued, because the window is still handling its show event.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    const int altura = int(settings::GetSettingNumber(app, seccao, QStringLiteral("ControleR2H"), 2700));
    const int largura = int(settings::GetSettingNumber(app, seccao, QStringLiteral("ControleR2W"), 4000));
    // Stored sizes are in twips and are limited before conversion, so a damaged setting cannot
    // give a negative or enormous window. The minimum size then applies: at 96 dpi a pixel is 15
    // twips, so the default width of 4000 is about 267 pixels and the 640 of the grid prevails.
    const QSize lembrado(tw::toPixelsX(std::clamp(largura, 0, 60000)), tw::toPixelsY(std::clamp(altura, 0, 40000)));
    resize(lembrado.expandedTo(minimumSizeHint()));
    setWindowTitle(Linguagens2::Traduz(8630) + obraref + QLatin1Char('-') + obra + Linguagens2::Traduz(8631));
    static const int titulos[NumeroColunas] = {3006, 3020, 7237, 8632, 3021, 420,
                                               8633, 8634,
                                               8635, 8636, 8637,
                                               8638, 8639};
    for (int c = 0; c < NumeroColunas; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(titulos[c]));
    // Columns 3, 4 and 5, which hold claimant, description and remarks, are left out and keep the
    // default alignment.
    for (int c : {0, 1, 2, 6, 7, 8, 9, 10, 11, 12})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    // The captions must be in place first, since GravaCelula takes the name of the field from the
    // header; the widths are set last.
    CarregaFlexGrid();
    Form_Resize();
}

// Reloads and returns the keyboard to the grid, which matters after a button or another window has
// had the focus.
void frmControleR2::Actualizar()
{
    CarregaFlexGrid();
    MSFG->setFocus(Qt::OtherFocusReason);
}

// Empties grid and m_lista together before reading, so that after a failure the window shows only
// the header and no row points at an old entry.
void frmControleR2::CarregaFlexGrid()
{
    CargaGrelha carga(*MSFG);
    EsqueceRealce();
    MSFG->setRows(1);
    m_lista.clear();
    try {
        db::Database ficheiro = Reclamacoes::Abre(PastaControlo);
        m_lista = Reclamacoes::DaObra(ficheiro, obraref);
    } catch (const std::exception &e) {
        AvisaFalhaReclamacoes(e);
        return;
    }
    const QDate hoje = Relogio::Hoje();
    qint64 soma = 0;
    MSFG->setRows(1 + int(m_lista.size()));
    auto &modelo = MSFG->model();
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const Reclamacoes::Reclamacao &q = m_lista[size_t(r - 1)];
        // The days are counted up to today's date as given by Relogio, read once above so that all
        // rows use the same day.
        const qint64 dias = Reclamacoes::DiasResposta(q, hoje);
        soma += dias;
        // The order must match the column numbers, as the loop below copies by index. The two S/N
        // fields are stored differently: naoconformidade is compared as a number, acaocorretiva as
        // text after trimming, so \" 1 \" gives S and an empty text gives N.
        const QString textos[NumeroColunas] = {QString::number(q.id), q.data.toString(QStringLiteral("dd/MM/yyyy")), q.obra,
                                               q.reclamante, umaLinha(q.descricao), q.observacoes, q.dataconclusao,
                                               textoDia(q.datacomunicacao), q.naoconformidade == 1 ? "S" : "N",
                                               q.acaocorretiva.trimmed() == QLatin1String("1") ? "S" : "N",
                                               q.refacaocorretiva, QString::number(dias), QString()};
        for (int c = 0; c < NumeroColunas; ++c)
            MSFG->setTextMatrix(r, c, textos[c]);
        const int ultima = MSFG->Cols() - 1;
        // Suspension is tested first, so a suspended complaint that also has a communication date
        // is light grey and not struck through. Complaints with neither keep the default style.
        if (q.suspensa)
            modelo.changeStyles(r, 0, r, ultima, [](ui::FlexCellStyle &s) {
                s.backColor = RGB(222, 222, 222);
                s.foreColor = RGB(0, 0, 0);
            });
        else if (q.datacomunicacao)
            modelo.changeStyles(r, 0, r, ultima, [](ui::FlexCellStyle &s) {
                s.backColor = RGB(160, 160, 160);
                s.foreColor = RGB(0, 0, 0);
                s.strikethrough = 1;
            });
    }
    // The test avoids a division by zero. The mean covers every row, suspended ones included: 3, 5
    // and 10 days give 18 / 3 = 6.
    if (!m_lista.empty())
        Label2->setText(Linguagens2::Traduz(8640)
                        + FuncoesPublicas::FormataNumero(double(soma) / double(m_lista.size()), 0) + Linguagens2::Traduz(8641));
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

// The search is given the site column and 0, the first column.
void frmControleR2::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColObra, 0);
}

void frmControleR2::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        // Zero marks the key as handled, and the base class does not see Esc at all.
        KeyCode = 0;
        close();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

// Writes the claimant for one row or for the whole selection, then reloads. It returns false even
// after a successful write, so false does not mean failure here.
bool frmControleR2::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (coluna != ColReclamante)
        return false;
    // The kit would write row by row; the whole selection is written here at once, so the rows
    // are changed together or not at all, and the kit's walk stops after this first call.
    const int ate = GravaSeleccao() ? LinhaSeleccao : linha;
    // Each row with the claimant it shows: one another user changed meanwhile is not overwritten.
    std::vector<std::pair<qint64, QString>> mostrados;
    // The selection may run in either direction, hence min and max. Dragging from row 5 up to row
    // 2 gives linha 5 and ate 2, and rows 2 to 5 are collected from m_lista[1] to m_lista[4]. Rows
    // outside the list, such as the header, are passed over.
    for (int r = std::min(linha, ate); r <= std::max(linha, ate); ++r)
        if (r >= 1 && r <= int(m_lista.size()))
            mostrados.emplace_back(m_lista[size_t(r - 1)].id, m_lista[size_t(r - 1)].reclamante);
    try {
        db::Database ficheiro = Reclamacoes::Abre(PastaControlo);
        MensagemGravacao::Avisa(Reclamacoes::DefineReclamante(ficheiro, mostrados, obraref, texto),
                                {{QStringLiteral("reclamante"), MSFG->TextMatrix(0, ColReclamante), {}}});
    } catch (const std::exception &e) {
        AvisaFalhaReclamacoes(e);
    }
    // Done after a failure too, so the typed text does not stay on screen unless it was stored.
    CarregaFlexGrid();
    return false;
}

void frmControleR2::Inserir_Click()
{
    try {
        db::Database ficheiro = Reclamacoes::Abre(PastaControlo);
        Reclamacoes::AdicionaReclamacao(ficheiro, obraref, obra, Relogio::Hoje());
    } catch (const std::exception &e) {
        AvisaFalhaReclamacoes(e);
        // After an error the list is left as it is, and no row is selected.
        return;
    }
    Actualizar();
    MSFG->setRow(MSFG->Rows() - 1);
}

void frmControleR2::Eliminar_Click()
{
    // Anything other than Yes leaves file and list untouched.
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6330), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    const int r = MSFG->Row();
    if (r < 1 || r > int(m_lista.size()))
        return;
    try {
        db::Database ficheiro = Reclamacoes::Abre(PastaControlo);
        // A count of 0 means that no record matched this id and site, for instance because it has
        // already been deleted. The user is told, and the reload below brings the list up to date.
        if (Reclamacoes::EliminaReclamacao(ficheiro, m_lista[size_t(r - 1)].id, obraref) == 0)
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6754), MsgBoxCentrada::Aviso);
    } catch (const std::exception &e) {
        AvisaFalhaReclamacoes(e);
    }
    Actualizar();
}

// Opens the chosen complaint in a modal window and reloads afterwards, whether or not anything was
// changed there.
void frmControleR2::MSFG_DblClick()
{
    const int r = MSFG->Row();
    if (r < 1 || r > int(m_lista.size()))
        return;
    const QString forma = QStringLiteral("frmControleR3");
    if (!WindowRegistry::isRegistered(forma))
        return;
    MSFG->setBackColorSel(RGB(128, 128, 0));
    MSFG->setCol(0);
    MSFG->setColSel(MSFG->Cols() - 1);
    // The pointer becomes null if the window is deleted during runModal, so it is tested again
    // before deleteLater.
    QPointer<ChildWindow> janela = WindowRegistry::create(forma);
    if (janela) {
        // Both properties are set before the window is shown; the id comes from m_lista, as the
        // reload has not yet replaced it.
        janela->setProperty("Id", m_lista[size_t(r - 1)].id);
        janela->setProperty("obraref", obraref);
        ui::dialogHost().runModal(*janela);
        if (janela)
            janela->deleteLater();
    }
    Actualizar();
    // The reload has rebuilt the rows, so the selection is made again, by position and only if
    // that row still exists.
    if (r < MSFG->Rows()) {
        MSFG->setRow(r);
        MSFG->setCol(0);
        MSFG->setColSel(MSFG->Cols() - 1);
    }
    MSFG->setBackColorSel(RGB(128, 128, 128));
}

void frmControleR2::Form_Resize()
{
    // The shares apply to the width less 320 twips. With 10000 left, the claimant column gets 900
    // and the description 3000; a column beyond the table would get 0.
    const int w = tw::width(*MSFG) - 320;
    for (int c = 0; c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, c < NumeroColunas ? int(std::lround(largurasR2[c] * w)) : 0);
    MSFG->setRowHeight(0, 1000);
    JanelaGrelha::Form_Resize();
}

void frmControleR2::closeEvent(QCloseEvent *evento)
{
    // A window that was never shown has no size worth keeping. Form_Load reads the same two
    // settings back, in twips.
    if (m_iniciada) {
        const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
        settings::SaveSetting(app, seccao, QStringLiteral("ControleR2H"), QString::number(tw::height(*this)));
        settings::SaveSetting(app, seccao, QStringLiteral("ControleR2W"), QString::number(tw::width(*this)));
    }
    JanelaGrelha::closeEvent(evento);
}
