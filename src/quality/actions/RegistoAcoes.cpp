/*
 * Runs a register of actions in a grid, leaving what differs between registers to virtual methods
 * of the derived window. The first show triggers Form_Load, which writes the headings, tries the
 * file and loads the rows. CarregaFlexGrid reads the actions, has ModeloRegistoAcoes turn them
 * into lines and passes these to PreencheLinha. The lines stay in m_linhas, two positions behind
 * their grid rows, and opening or deleting takes the id from there, not from cell text. Both end
 * in a new load, as the grid is not patched in place.
 */
#include "quality/actions/RegistoAcoes.h"

#include "common/BarraBotoes.h"
#include "common/Cores.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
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
#include "quality/tasks/AvisosTarefas.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kSairAcoes = 204;
constexpr int kJaEliminado = 6754;
constexpr int kFixas = 2;
constexpr int kMarcaAberta = RGB(128, 128, 0);
constexpr int kMarcaFechada = RGB(128, 128, 128);

// The width in twips in which no word of a bold header text is cut.
int larguraCabecalho(const ui::FlexGrid &grelha, const QString &texto)
{
    // Measured in bold because the derived windows set their headings bold. Words of 40 and 65
    // pixels give 65 + 12 = 77 pixels, converted to twips; an empty text gives the 12 alone.
    QFont negrito = grelha.font();
    negrito.setBold(true);
    const QFontMetrics letra(negrito);
    int maior = 0;
    for (const QString &palavra : texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        maior = std::max(maior, letra.horizontalAdvance(palavra));
    return ui::twips::fromPixelsX(maior + 12);
}

} // namespace

// Nothing is loaded here: Plano, Bandas and the other hooks are pure virtual and the derived
// object is not built yet. colunas must match the number of cells the derived PreencheLinha
// writes.
RegistoAcoes::RegistoAcoes(const QString &forma, EsquemaQualidade::Ficheiro ficheiro, ModeloRegistoAcoes::Regras regras, int colunas,
                           const QString &textoInserir, const QString &textoEliminar, QWidget *parent)
    : JanelaGrelha(forma, parent), m_ficheiro(ficheiro), m_regras(regras)
{
    MSFG->setCols(colunas);
    MSFG->setRows(kFixas);
    MSFG->setFixedRows(kFixas);
    MSFG->setFixedCols(1);
    MSFG->setMergeCells(ui::FlexGrid::flexMergeRestrictRows);
    MSFG->setMergeRow(0, true);
    MSFG->setWordWrap(true);
    UltimaColunaEditavel = 0; // the cases are changed in their editor only

    Inserir = BotaoTarefas(this, "Inserir", textoInserir);
    Eliminar = BotaoTarefas(this, "Eliminar", textoEliminar);
    Ok = BotaoTarefas(this, "Ok", Linguagens2::Traduz(kSairAcoes));
    connect(Inserir, &CommandB::Click, this, [this] { Inserir_Click(); });
    connect(Eliminar, &CommandB::Click, this, [this] { Eliminar_Click(); });
    connect(Ok, &CommandB::Click, this, [this] { close(); });
    auto *botoes = BarraBotoes::Linha({Eliminar, Inserir, Ok});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSFG, 1);
    layout->addLayout(botoes);
    MSFG->setMinimumSize(480, 160);
    resize(size().expandedTo(minimumSizeHint()));
}

void RegistoAcoes::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_iniciada)
        Form_Load();
}

void RegistoAcoes::Form_Load()
{
    // Set first, so that another show event during the load cannot start a second one.
    m_iniciada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    PastaDadosEmpresa = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDados"));
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    // Must precede the hooks below, which may depend on what it settles, as frmAcoes does with
    // tipoacao.
    Inicia();
    const QStringList bandas = Bandas();
    const QStringList titulos = Titulos();
    for (int c = 0; c < MSFG->Cols(); ++c) {
        MSFG->setTextMatrix(0, c, bandas.value(c));
        MSFG->setTextMatrix(1, c, titulos.value(c));
    }
    try {
        DadosAcoes::Acoes acoes(PastaControlo, m_ficheiro);
        Abertura(acoes);
        // Reached only if Abertura succeeded too; an exception from either step leaves the
        // register closed, and the buttons go off even if Inicia enabled them.
        m_aberta = true;
    } catch (const std::exception &e) {
        AvisaFalhaTarefas(e, m_ficheiro);
    }
    if (!m_aberta)
        for (CommandB *b : {Inserir, Eliminar})
            b->setEnabled(false);
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->showMaximized();
    CarregaFlexGrid();
    Form_Resize();
}

void RegistoAcoes::Actualizar()
{
    CarregaFlexGrid();
    MSFG->setFocus(Qt::OtherFocusReason);
}

void RegistoAcoes::CarregaFlexGrid()
{
    CargaGrelha carga(*MSFG);
    EsqueceRealce();
    MSFG->setRows(kFixas);
    // Emptied together with the grid rows before anything can fail, so a failed read leaves the
    // headings and no row pointing at an old action.
    m_linhas.clear();
    if (!m_aberta)
        return;
    std::vector<DadosAcoes::Acao> acoes;
    try {
        acoes = DadosAcoes::Acoes(PastaControlo, m_ficheiro).Lista(Plano());
    } catch (const std::exception &e) {
        AvisaFalhaTarefas(e, m_ficheiro);
        return;
    }
    // Counted before the move below, after which the vector's content cannot be relied on.
    const int lidas = int(acoes.size());
    m_linhas = ModeloRegistoAcoes::Linhas(std::move(acoes), m_regras, Relogio::Hoje());
    MSFG->setRows(kFixas + int(m_linhas.size()));
    auto &modelo = MSFG->model();
    for (int r = kFixas; r < MSFG->Rows(); ++r) {
        const ModeloRegistoAcoes::Linha &l = m_linhas[size_t(r - kFixas)];
        PreencheLinha(r, l);
        const int fundo = fromQColor(l.fundo);
        const int texto = l.texto ? fromQColor(*l.texto) : -1;
        const bool riscado = l.riscado;
        modelo.changeStyles(r, 1, r, 24, [=](ui::FlexCellStyle &s) {
            s.backColor = fundo;
            s.foreColor = texto;
            s.strikethrough = riscado ? 1 : -1;
        });
        MSFG->setRowHeight(r, 450);
    }
    // Skipped by the early returns above, so a failed read is not reported as zero rows.
    Carregado(lidas);
    // After the rows, because a derived window may paint down to the last row and the progress
    // colours would cover it.
    if (!m_linhas.empty())
        FormataCabecalho();
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

void RegistoAcoes::PintaCabecalho(int primeira, int ultima, int fundo, bool todasLinhas)
{
    MSFG->model().changeStyles(0, primeira, todasLinhas ? MSFG->Rows() - 1 : 1, ultima,
                               [fundo](ui::FlexCellStyle &s) { s.backColor = fundo; });
}

QString RegistoAcoes::TextoData(const QDate &d, bool marcaSemData)
{
    if (!d.isValid() || (marcaSemData && !DadosAcoes::DataDefinida(d)))
        return {};
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Code 3 at position 0 gives 3 + 2 / 10000 = 3.0002, and at position 11 gives 3.0013: rows sort by
// code, then by load order, for positions below 9998. The decimal sign follows the regional
// settings.
QString RegistoAcoes::Chave(int codigo, int posicao)
{
    // The first row read is row 2 of the grid.
    return FuncoesPublicas::regionalSettings().toString(codigo + (posicao + kFixas) / 10000.0, 'f', 4);
}

void RegistoAcoes::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, 2, 0);
}

// Runs the editor on a new action or on the current row. The callers ask PodeAbrir first and
// reload the grid afterwards; an unregistered editor or a row outside the data ends it silently.
void RegistoAcoes::AbrirRegisto(bool novo)
{
    const QString forma = Editor();
    if (!WindowRegistry::isRegistered(forma))
        return;
    const int r = MSFG->Row();
    qint64 id = 0;
    if (!novo) {
        if (r < kFixas || r >= MSFG->Rows())
            return;
        id = m_linhas[size_t(r - kFixas)].acao.id;
        MSFG->model().changeStyles(r, 1, r, 8, [](ui::FlexCellStyle &s) { s.backColor = kMarcaAberta; });
    }
    // A guarded pointer, since the window may be destroyed while it runs modally; the test after
    // runModal then skips deleteLater.
    QPointer<ChildWindow> janela = WindowRegistry::create(forma);
    if (!janela)
        return;
    // The context goes by property name and has to be set before the window runs. A new action
    // carries id 0.
    janela->setProperty("processo", processo);
    janela->setProperty("NovoRegisto", novo);
    janela->setProperty("Id", id);
    // Invalid for a register that declares no tipoacao, and then nothing is passed on.
    if (const QVariant tipo = property("tipoacao"); tipo.isValid())
        janela->setProperty("tipoacao", tipo);
    ui::dialogHost().runModal(*janela);
    if (janela)
        janela->deleteLater();
    if (!novo && r < MSFG->Rows())
        MSFG->model().changeStyles(r, 1, r, 8, [](ui::FlexCellStyle &s) { s.backColor = kMarcaFechada; });
}

void RegistoAcoes::Inserir_Click()
{
    if (!m_aberta || !PodeAbrir())
        return;
    AbrirRegisto(true);
    CarregaFlexGrid();
}

void RegistoAcoes::MSFG_DblClick()
{
    // No case, nothing to open; without the right, nothing opens either.
    if (m_linhas.empty() || MSFG->Row() < kFixas || !PodeAbrir())
        return;
    const int r = MSFG->Row();
    const int c = MSFG->Col();
    AbrirRegisto(false);
    CarregaFlexGrid();
    // The load rebuilds the rows, so the cell is selected again if it still exists. The position
    // is kept, not the action, which may have moved if its stage changed.
    if (r < MSFG->Rows() && c < MSFG->Cols()) {
        MSFG->setRow(r);
        MSFG->setCol(c);
    }
}

// Deleting has a right of its own, apart from PodeAbrir, and a refusal is told to the user.
void RegistoAcoes::Eliminar_Click()
{
    if (!Direitos::TemAutorizacao(QStringLiteral("Eliminaracoes"))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9042), MsgBoxCentrada::Ok);
        return;
    }
    const int r = MSFG->Row();
    if (!m_aberta || r < kFixas || r >= MSFG->Rows() || m_linhas.empty())
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9043), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    const qint64 id = m_linhas[size_t(r - kFixas)].acao.id;
    try {
        // Zero means no row was deleted, as when the action had gone since the last load. The
        // reload below runs in this case and after an exception too.
        if (DadosAcoes::Acoes(PastaControlo, m_ficheiro).Elimina(id) == 0)
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kJaEliminado), MsgBoxCentrada::Aviso);
    } catch (const std::exception &e) {
        AvisaFalhaTarefas(e, m_ficheiro);
    }
    Actualizar();
}

void RegistoAcoes::closeEvent(QCloseEvent *evento)
{
    // A window that never loaded has not read the folder name, and saving it could overwrite the
    // stored one.
    if (m_iniciada) {
        const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
        const auto [altura, largura] = ChavesTamanho();
        settings::SaveSetting(app, seccao, QStringLiteral("NomePastaDados"), PastaDadosEmpresa);
        settings::SaveSetting(app, seccao, altura, QString::number(ui::twips::height(*this)));
        settings::SaveSetting(app, seccao, largura, QString::number(ui::twips::width(*this)));
    }
    JanelaGrelha::closeEvent(evento);
}

void RegistoAcoes::Form_Resize()
{
    const int w = ui::twips::width(*MSFG) - 320;
    const std::vector<double> larguras = Larguras();
    // Each shown column is its share of the width, never so narrow that a word of its title is
    // cut; a band over several columns widens its last one until the band's own title fits. A
    // narrow window scrolls instead.
    for (int c = 0; c < MSFG->Cols(); ++c) {
        // With w at 10000 twips, a share of 0.10 gives 1000, raised to 1200 if the longest title
        // word needs that. A share of zero, or one missing from the list, hides the column.
        const int parte = c < int(larguras.size()) ? int(std::lround(larguras[size_t(c)] * w)) : 0;
        MSFG->setColWidth(c, parte > 0 ? std::max(parte, larguraCabecalho(*MSFG, MSFG->TextMatrix(1, c))) : 0);
    }
    // Neighbours with the same text in row 0 form one band. If its shown columns add up to 2000
    // twips and the band title needs 2600, the last shown one grows by 600. Bands that are empty
    // or wholly hidden are left alone.
    for (int c = 1; c < MSFG->Cols();) {
        const QString banda = MSFG->TextMatrix(0, c);
        int fim = c, soma = 0, ultima = -1;
        for (; fim < MSFG->Cols() && MSFG->TextMatrix(0, fim) == banda; ++fim)
            if (MSFG->ColWidth(fim) > 0) {
                soma += MSFG->ColWidth(fim);
                ultima = fim;
            }
        if (ultima >= 0 && !banda.isEmpty())
            MSFG->setColWidth(ultima, MSFG->ColWidth(ultima) + std::max(0, larguraCabecalho(*MSFG, banda) - soma));
        c = fim;
    }
    MSFG->setRowHeight(0, 450);
    MSFG->setRowHeight(1, 700);
    JanelaGrelha::Form_Resize();
}
