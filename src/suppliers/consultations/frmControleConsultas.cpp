/*
 * Keeps the open budget's register of price consultations in a grid, beside a view of its
 * quotations folder. The first show checks that the register's table exists, loads the grid and
 * works out the folder's root in m_pastaCotacoes; until then that root is empty and a named folder
 * is not found. A press on a specialty or supplier cell hands its text to CarregaPasta, which sets
 * the file list, the label, the button and m_pastaSeleccionada together. Double clicks afterwards
 * move the file list alone. After a line is inserted the grid is loaded again, so that its rows
 * and m_linhas keep matching.
 */
#include "suppliers/consultations/frmControleConsultas.h"

#include "common/CommandB.h"
#include "common/controls/FileLV.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "storage/BasesDeDados.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tw = ui::twips;
namespace RC = RegistoConsultas;

namespace {

constexpr int kConsultasSemTabela = 6308;
constexpr int kConsultasNenhuma = 9660;
constexpr int kConsultasSemPastaCotacoes = 9661;
const QString kConsultasCotacoes = QStringLiteral("3.Cotações");

// A cell's text names one folder: never a path, never a step up.
bool consultasNomeSimples(const QString &nome)
{
    // The dot tests compare the whole name, so "Silva.." passes and ".." alone is refused, while
    // "Betão/Aço" is refused for its slash. An empty name would pass, so CarregaPasta deals with
    // that case first.
    return !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) && nome != QLatin1String(".") &&
           nome != QLatin1String("..");
}

} // namespace

frmControleConsultas::frmControleConsultas(QWidget *parent)
    : JanelaConsultas(QStringLiteral("frmControleConsultas"), RC::Fonte{}, parent)
{
    setWindowTitle(Linguagens2::Traduz(8195));
    FileLV1 = new FileLV(this);
    FileLV1->setObjectName(QStringLiteral("FileLV1"));
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setWordWrap(true);
    pasta = CommandB::Novo(Linguagens2::Traduz(8049), "pasta", this, true);
    // Stays off until CarregaPasta has found a folder for it to open.
    pasta->setEnabled(false);
    const QString nome = objectName();
    // The handlers keep nome by value because the connections outlive this constructor's locals.
    connect(pasta, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "pasta_Click", [&] { pasta_Click(); }); });
    connect(FileLV1, &FileLV::DblClick, this, [this, nome] { GuardaEvento(nome, "FileLV1_DblClick", [&] { FileLV1_DblClick(); }); });

    // The register at the left, the folder at the right; the commands below both.
    auto *janela = new QVBoxLayout(this);
    auto *meio = new QHBoxLayout;
    meio->addWidget(MSFG, 3);
    auto *lado = new QVBoxLayout;
    lado->addWidget(Label7);
    lado->addWidget(FileLV1, 1);
    lado->addWidget(pasta, 0, Qt::AlignLeft);
    meio->addLayout(lado, 1);
    janela->addLayout(meio, 1);
    janela->addLayout(FaixaBotoes());
    // At 15 twips to the pixel this asks for 1000 by 600 pixels; expandedTo raises whichever side
    // the layout's minimum exceeds.
    resize(QSize(tw::toPixelsX(15000), tw::toPixelsY(9000)).expandedTo(minimumSizeHint()));
}

void frmControleConsultas::showEvent(QShowEvent *evento)
{
    JanelaConsultas::showEvent(evento);
    if (m_carregada)
        return;
    // Set before the loading starts, so that another show event arriving meanwhile does not begin
    // it again.
    m_carregada = true;
    // An older budget gets the register here; a locked one, only read, cannot.
    bool temRegisto = DbOrcamento.isOpen();
    if (temRegisto && BasesDeDados::FaltaControleConsultas(DbOrcamento)) {
        if (OrcamentoBloqueado || DbOrcamento.isReadOnly()) {
            // Nothing can be created in this budget, so it is enough that the table is already
            // there to be read.
            temRegisto = DbOrcamento.hasTable(QStringLiteral("ControleConsultas"));
        } else {
            try {
                BasesDeDados::CriarTabelaControleConsultas(DbOrcamento);
            } catch (const std::exception &) {
                temRegisto = false;
            }
        }
    }
    if (!temRegisto) {
        // With the flag cleared, showing the window again repeats the whole check. The close is
        // queued so that this show event finishes before the window goes.
        m_carregada = false;
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kConsultasSemTabela), MsgBoxCentrada::Aviso);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    FuncoesPublicas::PintaCabecalhoEmpresa(*MSFG);
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    PastaModelosFornecimentos = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaModelofornecimentos"));
    MSFG->setRowHeight(0, 1000);
    Ok->setCaption(Linguagens2::Traduz(204));
    CarregaFlexGrid();
    // The quotations folder: beside the folder that holds the budget file.
    QDir dono = QFileInfo(CaminhoOrcamento).absoluteDir();
    // For a budget at /obras/Casa/casa.db, dono starts as /obras/Casa, cdUp makes it /obras, and
    // the root becomes /obras/3.Cotações. The condition runs cdUp before filePath reads dono, so
    // the order matters. The folder itself need not exist; CarregaPasta checks that.
    m_pastaCotacoes = !CaminhoOrcamento.isEmpty() && dono.cdUp() ? dono.filePath(kConsultasCotacoes) : QString();
    CarregaPasta(QString());
    // The font applied above changes the width a header needs, so the columns are shared out again
    // after it.
    Form_Resize();
}

void frmControleConsultas::Form_Resize()
{
    // One share per column, in column order, adding up to 1: of a width of 1000, the second column
    // is given 400 and the third 280 before the headers' minimums are applied.
    DistribuiColunas({0, 0.40, 0.28, 0.06, 0.06, 0.15, 0, 0.05});
    JanelaConsultas::Form_Resize();
}

void frmControleConsultas::Inserir_Click()
{
    if (RecusaEscrita())
        return;
    const int linha = std::max(MSFG->Row(), 1);
    const int topo = MSFG->TopRow();
    try {
        // With five lines and row 3 current, antes is m_linhas[2]; with no lines it is null, there
        // being none to insert before. It points into m_linhas, so it must be used before
        // CarregaFlexGrid fills that again.
        const RC::Linha *antes = linha <= int(m_linhas.size()) ? &m_linhas[std::size_t(linha - 1)] : nullptr;
        RC::InsereLinhas(DbOrcamento, m_fonte, antes, 1);
    } catch (const std::exception &erro) {
        falha(erro);
        return;
    }
    CarregaFlexGrid();
    if (linha < MSFG->Rows()) {
        MSFG->setTopRow(topo);
        MSFG->setRow(linha);
    }
    MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

RC::Colocacao frmControleConsultas::ColocaPedido(const PedidoCotacao::ResultadoConsulta &resultado) const
{
    // The two lists run in parallel: entry i of each comes from grid row i + 1, blank lines
    // included, so that positions counted in them are positions in the register.
    QStringList rotulos, fornecedores;
    for (const RC::Linha &l : m_linhas) {
        rotulos << l.especialidade;
        fornecedores << l.fornecedor;
    }
    return RC::Coloca(rotulos, fornecedores, resultado.especialidade, resultado.count());
}

QString frmControleConsultas::AvisoSemLinhas() const
{
    return Linguagens2::Traduz(kConsultasNenhuma).arg(Inserir->LblCAPTION()->text());
}

void frmControleConsultas::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    // The base class handles the press first, and the current cell is read after it. A blank cell
    // gives an empty name, which brings back the quotations folder.
    JanelaConsultas::MSFG_MouseDown(Button, Shift, x, y);
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if ((coluna == RC::colEspecialidade || coluna == RC::colFornecedor) && linha >= 1 && linha < MSFG->Rows())
        CarregaPasta(MSFG->TextMatrix(linha, coluna));
}

void frmControleConsultas::CarregaPasta(const QString &nome)
{
    QString caminho = m_pastaCotacoes;
    if (!nome.isEmpty()) {
        // Cleared first, so that a refused name, or a budget without a root, ends as "no folder"
        // and not as the root.
        caminho.clear();
        if (!m_pastaCotacoes.isEmpty() && consultasNomeSimples(nome)) {
            const QDir cotacoes(m_pastaCotacoes);
            caminho = cotacoes.filePath(nome);
            // Not directly below: the folder of that name one level further down, the last
            // first-level folder holding one winning.
            if (!QFileInfo(caminho).isDir() && cotacoes.exists())
                for (const QString &primeiro : cotacoes.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                    const QDir nivel(cotacoes.filePath(primeiro));
                    for (const QString &segundo : nivel.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                        if (segundo.compare(nome, Qt::CaseInsensitive) == 0) {
                            caminho = nivel.filePath(segundo);
                            // Leaves the inner loop alone: with A/Silva and B/silva the second
                            // replaces the first. If nothing matches, caminho is still the direct
                            // path, which then fails the folder test below.
                            break;
                        }
                }
        }
    }
    const bool existe = !caminho.isEmpty() && QFileInfo(caminho).isDir();
    if (existe) {
        FileLV1->setPath(caminho);
        QString mostrado = QDir::toNativeSeparators(caminho);
        // Both sides use native separators, or the root would not be found in the text. The root's
        // part gives way to a translated text and the rest, such as /Silva, stays.
        mostrado.replace(QDir::toNativeSeparators(m_pastaCotacoes), Linguagens2::Traduz(8196));
        Label7->setText(Linguagens2::Traduz(8144) + mostrado);
    } else {
        FileLV1->setPath(QString());
        // The list of files stays empty: it says where they would be.
        if (nome.isEmpty())
            Label7->setText(Linguagens2::Traduz(kConsultasSemPastaCotacoes));
        else
            Label7->clear();
    }
    m_pastaSeleccionada = caminho;
    pasta->setEnabled(existe);
}

void frmControleConsultas::pasta_Click()
{
    // Tested again because the folder may have gone since the cell was pressed. The folder opened
    // is the one the cell named, even when the list has moved elsewhere.
    if (QFileInfo(m_pastaSeleccionada).isDir())
        shell::openFolder(m_pastaSeleccionada);
}

void frmControleConsultas::FileLV1_DblClick()
{
    const QTreeWidgetItem *item = FileLV1->SelectedItem();
    // An empty path means no folder is shown; a QDir made from it would stand for the program's
    // current directory.
    if (!item || FileLV1->Path().isEmpty())
        return;
    const QString tag = FileLV::Tag(item);
    const QDir actual(FileLV1->Path());
    if (tag == QLatin1String(FileLV::TagSobe)) {
        // The list goes up no further than the quotations folder.
        if (QFileInfo(actual.absolutePath()) == QFileInfo(m_pastaCotacoes))
            return;
        QDir acima = actual;
        if (acima.cdUp())
            FileLV1->setPath(acima.absolutePath());
        return;
    }
    // Any entry that is neither the way up nor a folder is opened as a document.
    const QString caminho = actual.filePath(item->text(0));
    if (tag == QLatin1String(FileLV::TagPasta))
        FileLV1->setPath(caminho);
    else
        shell::openDocument(caminho);
}
