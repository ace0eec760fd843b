/*
 * Shows supplier consultations in a grid and saves what is typed, pasted, deleted or brought back
 * by the supplier selector. Grid row r shows m_linhas[r - 1], below the heading in row 0, and both
 * have to change together. Each save hands RC::Grava the line as last read and the line as wanted,
 * and keeps the line it returns. Pastes and supplier requests write several lines in one
 * transaction, after adding the lines they need. When a save is refused, the grid is loaded again
 * from the budget, because the lines in memory may no longer match it.
 */
#include "suppliers/consultations/JanelaConsultas.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/grid/AvisoGrelhaVazia.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "storage/PropriedadesOrcamento.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tw = ui::twips;
namespace RC = RegistoConsultas;

namespace {

// Text numbers for Linguagens2::Traduz: the warning for a block that does not fit the editable
// columns, and the failure message, whose %1 takes the cause.
constexpr int kConsultasBlocoLargo = 6307;
constexpr int kConsultasFalha = 6310;

} // namespace

// Builds the buttons and an empty grid with its headings; the lines come with CarregaFlexGrid. The
// parameter fonte is moved into m_fonte, so the body has to read m_fonte.
JanelaConsultas::JanelaConsultas(const QString &formName, RC::Fonte fonte, QWidget *parent)
    : JanelaGrelha(formName, parent)
    , m_fonte(std::move(fonte))
{
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    Inserir = CommandB::Novo(Linguagens2::Traduz(588), "Inserir", this, true);
    Consulta = CommandB::Novo(Linguagens2::Traduz(589), "Consulta", this, true);
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(Consulta, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Consulta_Click", [&] { Consulta_Click(); }); });

    MSFG->setCols(RC::NumeroColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    // One text number per column, in column order; the captions of the Id and order columns are
    // replaced just below.
    const int cabecalhos[RC::NumeroColunas] = {0, 590, 591, 592, 593, 420, 0, 594};
    for (int c = 0; c < RC::NumeroColunas; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(cabecalhos[c]));
    MSFG->setTextMatrix(0, RC::colId, QStringLiteral("Id"));
    MSFG->setTextMatrix(0, RC::colOrdem, Linguagens2::Traduz(8155));
    for (int c = RC::colEspecialidade; c <= RC::colRecebido; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(RC::colObs, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(RC::colUtilizador, ui::FlexGrid::flexAlignLeftCenter);
    // With a map as the source the speciality cannot be edited and the editable range starts at
    // the supplier.
    PrimeiraColunaEditavel = m_fonte.mapa ? RC::colFornecedor : RC::colEspecialidade;
    UltimaColunaEditavel = RC::colObs;
    ComprimentoMaximo.assign(RC::NumeroColunas, 150);
    GravaApenasLinhaEdicao = true;
}

// True means the write must not go on and the user has already been told, so callers just leave. A
// locked budget, a closed one and a read-only one are refused alike.
bool JanelaConsultas::RecusaEscrita() const
{
    if (!OrcamentoBloqueado && DbOrcamento.isOpen() && !DbOrcamento.isReadOnly())
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
    return true;
}

// Answers whether the caller may go on. On false CarregaFlexGrid has replaced m_linhas, so
// references into it and row numbers taken before the call no longer hold.
bool JanelaConsultas::avisaGravacao(const db::SaveResult &resultado)
{
    // Pairs each field name with its column heading, so the message can name a field as the user
    // sees it.
    std::vector<MensagemGravacao::Campo> campos;
    for (int c = RC::colEspecialidade; c <= RC::colObs; ++c)
        campos.push_back({RC::NomeCampo(c), MSFG->TextMatrix(0, c), {}});
    if (MensagemGravacao::Avisa(resultado, campos))
        return true;
    // The register shows what is stored now.
    CarregaFlexGrid();
    return false;
}

void JanelaConsultas::falha(const std::exception &erro)
{
    qWarning() << "supplier consultations:" << erro.what();
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kConsultasFalha).arg(Linguagens2::CausaTraduzida(erro)), MsgBoxCentrada::Aviso);
}

// linha is a grid row from 1 and must exist both in the grid and in m_linhas; nothing is checked
// here. A map's lines show no order number.
void JanelaConsultas::mostraLinha(int linha)
{
    const RC::Linha &l = m_linhas[std::size_t(linha - 1)];
    for (int c = 0; c < RC::NumeroColunas; ++c)
        MSFG->setTextMatrix(linha, c, c == RC::colOrdem && m_fonte.mapa ? QString() : l.texto(c));
    MSFG->setRowData(linha, l.id);
}

void JanelaConsultas::CarregaFlexGrid()
{
    {
        // The guard lives for this block and is gone before the grid is made visible.
        const CargaGrelha carga(*MSFG);
        try {
            m_linhas = RC::Carrega(DbOrcamento, m_fonte);
        } catch (const std::exception &erro) {
            // After a failed read the grid is left with its heading alone, instead of lines that
            // no longer come from the budget.
            m_linhas.clear();
            falha(erro);
        }
        MSFG->setRows(1 + int(m_linhas.size()));
        for (int r = 1; r < MSFG->Rows(); ++r)
            mostraLinha(r);
        FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    }
    MSFG->setVisible(true);
    // The register comes with its lines made and blank: it is empty while none holds a word.
    const bool vazio = std::all_of(m_linhas.cbegin(), m_linhas.cend(), [](const RC::Linha &l) {
        for (const int c : {RC::colEspecialidade, RC::colFornecedor, RC::colPedido, RC::colRecebido, RC::colObs})
            if (!l.texto(c).trimmed().isEmpty())
                return false;
        return true;
    });
    FuncoesPublicas::AvisoGrelhaVazia(*MSFG, AvisoSemLinhas(), vazio);
}

void JanelaConsultas::Actualizar()
{
    CarregaFlexGrid();
    MSFG->setRedraw(true);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void JanelaConsultas::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, RC::colFornecedor, RC::colFornecedor);
}

void JanelaConsultas::Copiar()
{
    CopiaSeleccao();
}

void JanelaConsultas::Ok_Click()
{
    close();
}

// Saves one line and redraws it from what RC::Grava returns, which may differ from what was typed,
// as with the user stamp. A row outside m_linhas is refused without a message.
bool JanelaConsultas::gravaLinha(int linha, const RC::Linha &depois)
{
    if (linha < 1 || linha > int(m_linhas.size()))
        return false;
    if (RecusaEscrita()) {
        // Puts the stored texts back in the grid, so a refused entry does not stay on screen as if
        // it had been saved.
        mostraLinha(linha);
        return false;
    }
    db::SaveResult resultado;
    try {
        m_linhas[std::size_t(linha - 1)] =
            RC::Grava(DbOrcamento, m_fonte, m_linhas[std::size_t(linha - 1)], depois, FuncoesPublicas::UtilizadorActual(), resultado);
    } catch (const std::exception &erro) {
        falha(erro);
    }
    if (!avisaGravacao(resultado))
        return false;
    mostraLinha(linha);
    return true;
}

bool JanelaConsultas::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (linha < 1 || linha > int(m_linhas.size()) || coluna < PrimeiraColunaEditavel || coluna > UltimaColunaEditavel)
        return false;
    // Works on a copy: m_linhas keeps the line as read, which RC::Grava needs beside the changed
    // one.
    RC::Linha depois = m_linhas[std::size_t(linha - 1)];
    depois.defineTexto(coluna, texto);
    return gravaLinha(linha, depois);
}

// Makes sure line number ultima exists: with 20 lines and ultima 23, three are added. m_linhas is
// read again, so take references to its elements after this call; the grid is not resized here.
// Both callers run it inside their transaction, so the added lines go if the write is given up.
void JanelaConsultas::garanteLinhas(int ultima)
{
    const int faltam = ultima - int(m_linhas.size());
    if (faltam <= 0)
        return;
    RC::AcrescentaLinhas(DbOrcamento, m_fonte, faltam);
    m_linhas = RC::Carrega(DbOrcamento, m_fonte);
}

bool JanelaConsultas::Colar(const std::vector<QStringList> &bloco, int linha, int coluna)
{
    if (bloco.empty() || linha < 1)
        return false;
    // The last column reached is coluna + width - 1: a block 3 wide pasted at column 4 ends at 6.
    // A block that passes the editable range is refused whole, not cut.
    if (coluna < PrimeiraColunaEditavel || coluna + RC::LarguraBloco(bloco) - 1 > UltimaColunaEditavel) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kConsultasBlocoLargo), MsgBoxCentrada::Aviso);
        return false;
    }
    if (RecusaEscrita())
        return false;
    db::SaveResult recusada;
    try {
        db::Transaction t(DbOrcamento);
        // A block of 3 rows pasted at row 5 needs lines up to 7.
        garanteLinhas(linha + int(bloco.size()) - 1);
        const QString utilizador = FuncoesPublicas::UtilizadorActual();
        for (std::size_t i = 0; i < bloco.size() && recusada.saved(); ++i) {
            RC::Linha &l = m_linhas[std::size_t(linha - 1) + i];
            RC::Linha depois = l;
            // Runs over this row's own cells, so a row shorter than the block leaves the remaining
            // columns as they are.
            for (int k = 0; k < bloco[i].size(); ++k)
                depois.defineTexto(coluna + k, bloco[i].at(k));
            l = RC::Grava(DbOrcamento, m_fonte, l, depois, utilizador, recusada);
        }
        // A line another user changed meanwhile stops the whole paste, which then writes nothing.
        if (recusada.saved())
            t.commit();
    } catch (const std::exception &erro) {
        falha(erro);
        // m_linhas may already hold added lines or new texts that the uncommitted transaction took
        // back, so it is read again.
        CarregaFlexGrid();
        return false;
    }
    if (!avisaGravacao(recusada))
        return false;
    {
        const CargaGrelha carga(*MSFG);
        // garanteLinhas may have added lines, so the grid is resized before they are drawn.
        MSFG->setRows(1 + int(m_linhas.size()));
        for (int r = 1; r < MSFG->Rows(); ++r)
            mostraLinha(r);
    }
    return true;
}

void JanelaConsultas::colaDaAreaTransferencia()
{
    Colar(RC::LeBloco(QApplication::clipboard()->text()), MSFG->Row(), MSFG->Col());
}

// Setting KeyCode to 0 marks the key as dealt with. Shift is compared whole, so Ctrl+Shift+V is
// not taken as a paste. Keys not handled here go on to JanelaGrelha.
void JanelaConsultas::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyC && Shift == ui::vbCtrlMask) {
        Copiar();
        return;
    }
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        Ok_Click();
        return;
    }
    if (KeyCode == ui::vbKeyV && Shift == ui::vbCtrlMask) {
        colaDaAreaTransferencia();
        KeyCode = 0;
        return;
    }
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if (KeyCode == ui::vbKeyDelete) {
        // Delete empties a typed cell, or the user cell, which the save then stamps again.
        if (linha >= 1 && linha <= int(m_linhas.size()) &&
            ((coluna >= PrimeiraColunaEditavel && coluna <= UltimaColunaEditavel) || coluna == RC::colUtilizador)) {
            // Goes straight to gravaLinha, because GravaCelula accepts the editable range alone
            // and the user cell is allowed here too.
            RC::Linha depois = m_linhas[std::size_t(linha - 1)];
            depois.defineTexto(coluna, QString());
            gravaLinha(linha, depois);
        }
        KeyCode = 0;
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void JanelaConsultas::MSFG_EnterCell()
{
    // The cursor never rests on a hidden column: it goes on in the direction it came from.
    const int coluna = MSFG->Col();
    if (coluna >= MSFG->FixedCols() && MSFG->ColWidth(coluna) <= 0) {
        // The direction comes from the last column the cursor rested on: coming from 3 onto a
        // hidden 4, the search goes on to 5 and beyond.
        const int passo = coluna >= m_colunaAnterior ? 1 : -1;
        // The second attempt searches the other way, for a hidden column with no visible one
        // beyond it. If neither finds one, the cursor stays and the entry is handled as usual.
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            const int p = tentativa == 0 ? passo : -passo;
            for (int c = coluna + p; c >= MSFG->FixedCols() && c < MSFG->Cols(); c += p)
                if (MSFG->ColWidth(c) > 0) {
                    // Recorded before setCol, so an EnterCell raised by that call already compares
                    // with the new column.
                    m_colunaAnterior = c;
                    MSFG->setCol(c);
                    return;
                }
        }
    }
    m_colunaAnterior = coluna;
    JanelaGrelha::MSFG_EnterCell();
}

// Asks the supplier selector for a request and writes its suppliers into the register, one per
// line. The work's name and place must be filled in first; if either is empty the properties
// window opens and the user has to press the button again.
void JanelaConsultas::Consulta_Click()
{
    if (RecusaEscrita())
        return;
    QString nome, localidade;
    try {
        nome = PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaObra).toText();
        localidade = PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaLocalObra).toText();
    } catch (const std::exception &erro) {
        falha(erro);
        return;
    }
    if (nome.isEmpty() || localidade.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17757), MsgBoxCentrada::Ok);
        if (QPointer<ChildWindow> propriedades = WindowRegistry::create(QStringLiteral("frmPropriedades"))) {
            propriedades->setProperty("Imprimir", false);
            ui::dialogHost().runModal(*propriedades);
            delete propriedades.data();
        }
        return;
    }
    const QString seletor = QStringLiteral("frmControleListaFornecEspec");
    if (!WindowRegistry::isRegistered(seletor)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    PedidoCotacao::ResultadoConsulta &resultado = PedidoCotacao::Resultado();
    // The result object is shared, so it is emptied before the selector runs; an earlier request
    // would otherwise be placed again if the user chose nothing.
    resultado.limpa();
    // A QPointer becomes null if the window is destroyed while it runs modally, and deleting null
    // does nothing.
    QPointer<ChildWindow> janela(WindowRegistry::create(seletor, WindowRegistry::Policy::New));
    if (!janela)
        return;
    janela->setProperty("orcamento_nome", nome);
    janela->setProperty("orcamento_localidade", localidade);
    janela->setProperty("ConsultaDeObra", false);
    ui::dialogHost().runModal(*janela);
    delete janela.data();
    if (resultado.count() == 0)
        return;
    // The placement is worked out on the lines as they stand before the insertion; primeira and
    // inserirAntes are line numbers from 1.
    const RC::Colocacao colocacao = ColocaPedido(resultado);
    db::SaveResult recusada;
    try {
        db::Transaction t(DbOrcamento);
        if (colocacao.quantas > 0) {
            RC::InsereLinhas(DbOrcamento, m_fonte, &m_linhas[std::size_t(colocacao.inserirAntes - 1)], colocacao.quantas);
            // Read again at once, so that primeira is looked up among the lines as they stand
            // after the insertion.
            m_linhas = RC::Carrega(DbOrcamento, m_fonte);
        }
        garanteLinhas(colocacao.primeira + resultado.count() - 1);
        const QString utilizador = FuncoesPublicas::UtilizadorActual();
        for (int i = 0; i < resultado.count(); ++i) {
            RC::Linha &l = m_linhas[std::size_t(colocacao.primeira - 1 + i)];
            RC::Linha depois = l;
            // The speciality goes on the first line of the request, and just when the placement
            // asks for it; the other lines keep the one they have.
            if (i == 0 && colocacao.rotulo)
                depois.especialidade = resultado.especialidade;
            depois.fornecedor = resultado.linhas[std::size_t(i)].fornecedor();
            depois.pedido = resultado.linhas[std::size_t(i)].data;
            l = RC::Grava(DbOrcamento, m_fonte, l, depois, utilizador, recusada);
            // A line another user changed meanwhile stops the whole request, which then writes nothing.
            if (!recusada.saved())
                break;
        }
        if (recusada.saved())
            t.commit();
    } catch (const std::exception &erro) {
        falha(erro);
    }
    if (!avisaGravacao(recusada))
        return;
    CarregaFlexGrid();
    // The reload may have left fewer lines, or none if it failed, so the row is checked before the
    // cursor moves to it.
    if (colocacao.primeira < MSFG->Rows()) {
        MSFG->setRow(colocacao.primeira);
        MSFG->setCol(RC::colFornecedor);
        if (!MSFG->RowIsVisible(colocacao.primeira))
            MSFG->setTopRow(colocacao.primeira);
    }
    DesenhaMoldura();
}

QHBoxLayout *JanelaConsultas::FaixaBotoes()
{
    auto *fundo = BarraBotoes::Linha({Ok}, {Inserir, Consulta});
    return fundo;
}

// Shares the grid's width, in twips, among the columns by the fractions in partes. A column with a
// share of 0 or less gets width 0, which hides it and makes MSFG_EnterCell step over it.
void JanelaConsultas::DistribuiColunas(const std::array<double, RC::NumeroColunas> &partes)
{
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    std::array<int, RC::NumeroColunas> larguras{};
    std::array<int, RC::NumeroColunas> minimos{};
    int total = 0;
    for (int c = 0; c < RC::NumeroColunas; ++c) {
        if (partes[std::size_t(c)] <= 0)
            continue;
        minimos[std::size_t(c)] = FuncoesPublicas::LarguraMinimaColuna(*MSFG, c);
        // A column never starts below its minimum, so the total can exceed the width even when the
        // shares add up to 1.
        larguras[std::size_t(c)] = std::max(int(std::lround(partes[std::size_t(c)] * w)), minimos[std::size_t(c)]);
        total += larguras[std::size_t(c)];
    }
    // Takes the excess from the widest column still above its minimum. With a width of 1000,
    // columns 500, 300 and 200 and a minimum of 400 for the third, the total is 1200; the first
    // gives up 200 and the result is 300, 300 and 400. Each pass ends the excess or brings a
    // column to its minimum, so the loop finishes; with all at their minimum the grid stays wider
    // than w.
    for (int excesso = total - int(w); excesso > 0;) {
        int maior = -1;
        for (int c = 0; c < RC::NumeroColunas; ++c)
            if (larguras[std::size_t(c)] > minimos[std::size_t(c)] && (maior < 0 || larguras[std::size_t(c)] > larguras[std::size_t(maior)]))
                maior = c;
        if (maior < 0)
            break;
        const int tira = std::min(excesso, larguras[std::size_t(maior)] - minimos[std::size_t(maior)]);
        larguras[std::size_t(maior)] -= tira;
        excesso -= tira;
    }
    for (int c = 0; c < RC::NumeroColunas; ++c)
        MSFG->setColWidth(c, larguras[std::size_t(c)]);
}

// The sizes are stored in twips, and the register that closes last overwrites the other's.
void JanelaConsultas::GravaTamanho()
{
    // Both registers leave their size under the same keys.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("HFcontroleconsultas"),
                          QString::number(tw::height(*this)));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("WFcontroleconsultas"),
                          QString::number(tw::width(*this)));
}

void JanelaConsultas::closeEvent(QCloseEvent *evento)
{
    // The base class goes first because it may refuse the close, and then no size is stored.
    JanelaGrelha::closeEvent(evento);
    if (evento->isAccepted() && m_carregada) {
        // Cleared so that a second close event does not store the size again.
        m_carregada = false;
        GravaTamanho();
    }
}
