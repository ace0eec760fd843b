/*
 * Shows the comparison maps of the open budget in a grid and runs the commands on them: create,
 * copy, remove, rename, change group, choose a folder and open the window behind an icon column.
 * CarregaRegisto is the centre: it reads groups and maps into m_grupos and m_linhas, fills the
 * grid so that row r shows m_linhas[r - 1], and recomputes the totals. Commands find their map
 * through linhaActual, write through RegistoMapasComparativos, then reload or patch the row. Save
 * results pass through gravou and exceptions through falhou. The tag set in the constructor
 * decides between works mode, with its icon columns, and the plainer budget mode.
 */
#include "purchasing/maps/frmMapasComparativos.h"

#include "common/grid/AvisoGrelhaVazia.h"
#include "common/grid/ColunasValores.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/fs/StoredPath.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "common/FuncoesPublicasJanelas.h"
#include "storage/ModuleCriarTabelasECamposMC.h"
#include "purchasing/orders/ComumEncomenda.h"

#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

using EstadoRegisto = RegistoMapasComparativos::Estado;
using RegistoMapasComparativos::LinhaRegisto;

// Text numbers for Linguagens2::Traduz. Some of the texts are completed with arg: the open-map
// refusal takes the map's name, and the two empty-register notices take the caption of Inserir.
constexpr int kRegistoTextoEncomenda = 5812;
constexpr int kRegistoTextoDataConsulta = 5813;
constexpr int kRegistoTextoDataAdjudicacao = 5814;
constexpr int kRegistoTextoTituloOrcamento = 5815;
constexpr int kRegistoTextoNomeLongo = 5816;
constexpr int kRegistoTextoRemocaoRecusada = 5817;
constexpr int kRegistoTextoSufixoInvalido = 5818;
constexpr int kRegistoTextoMarcadorFalhou = 5819;
constexpr int kRegistoTextoAutosObras = 5820;
constexpr int kRegistoTextoPastaNaoGuardada = 5821;
constexpr int kRegistoTextoMapaAberto = 6901;

// The state marks: an installed font's symbols at the sizes and colours the marks always had.
const QString kRegistoFonteMarcas = QStringLiteral("DejaVu Sans");
// Not every font carries these three characters, so marca sets the font of the cell together with
// the mark.
const QString kRegistoCruz = QString(QChar(0x2717));
const QString kRegistoRelogio = QString(QChar(0x25F7));
const QString kRegistoVisto = QString(QChar(0x2713));
constexpr int kRegistoCorEmCurso = RGB(190, 150, 25);
constexpr int kRegistoCorFeito = RGB(84, 130, 53);
constexpr int kRegistoCorConcluido = RGB(220, 220, 180);
constexpr int kRegistoCorArquivado = RGB(180, 180, 180);
constexpr int kRegistoCorAdjudicada = RGB(245, 250, 190);

// Bands around an icon column's centre line, in twips: the hand shows in the wider one, a press
// runs the command in the narrower one.
constexpr double kRegistoBandaMao = 300;
constexpr double kRegistoBandaComando = 200;
constexpr int kRegistoTextoSemCompras = 6932;
constexpr int kRegistoTextoSemMapas = 6933;

// The window each icon column opens.
QString registoJanelaDaColuna(int coluna)
{
    // The three money columns share one window. A column that opens no window gives an empty name,
    // which ColunaDisponivel reads as available; that is how the folder column stays usable.
    switch (coluna) {
    case frmMapasComparativos::colConsultas: return QStringLiteral("frmControleConsultasObra");
    case frmMapasComparativos::colMapa: return QStringLiteral("frmMapaCompEmpresas");
    case frmMapasComparativos::colEncomenda: return QStringLiteral("frmNotaEncomenda2");
    case frmMapasComparativos::colAutos: return QStringLiteral("frmAutos2");
    case frmMapasComparativos::colFaturas:
    case frmMapasComparativos::colAdjudicacao:
    case frmMapasComparativos::colOrcamentado: return QStringLiteral("frmMapaCompEmpresasFaturacao");
    default: return {};
    }
}

// Whether the register holds maps the archived filter hides.
bool registoTemArquivados(bool obras)
{
    // Loads the register again with the archived maps included. The caller asks after a load
    // without them came back empty, so a row found here must be an archived one.
    try {
        return !RegistoMapasComparativos::Carrega(DbOrcamento, true, obras).empty();
    } catch (const std::exception &) {
        // When the register cannot be read, the answer is that something is hidden, so the grid
        // does not claim to be empty on the strength of a failed query.
        return true;
    }
}

QString registoMoeda(double valor)
{
    return FuncoesPublicas::FormataNumero(valor, DecimaisMoeda) + SimboloMoeda;
}

// Turns an amount into whole cents, so 12.34 becomes 1234. An amount that gives no result counts
// as zero in the totals.
qint64 registoCentimos(double valor)
{
    return FuncoesPublicas::EmUnidades(valor, 2).value_or(0);
}

} // namespace

// Builds the controls, then the headings for the chosen mode, then checks the tables and loads.
// The load comes last because it uses Check1, Combo1, the grid's columns and the tag.
frmMapasComparativos::frmMapasComparativos(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmMapasComparativos"), parent)
{
    // The mode is fixed here, once: every behaviour after follows Tag.
    const bool obras = ModoObras;
    // modoObras() separates the two modes from here on, so the tag must be set before the first
    // load, which fills the rows according to it.
    setTag(QString::fromLatin1(obras ? TagGestaoObras : TagOrcamento));
    setWindowTitle(obras ? Linguagens2::Traduz(347) : Linguagens2::Traduz(kRegistoTextoTituloOrcamento));

    // Passing this as parent makes the window own the button; nothing here deletes it.
    auto botao = [this](const char *nome, int texto) {
        auto *b = new QPushButton(Linguagens2::Traduz(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    Remover = botao("Remover", 315);
    Inserir = botao("Inserir", 364);
    CopiarMC = botao("CopiarMC", 151);
    Ok = botao("Ok", 414);
    Check1 = new QCheckBox(Linguagens2::Traduz(365), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMaxVisibleItems(40);
    Combo1->hide();
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Inserir, &QPushButton::clicked, this, [this] { Inserir_Click(); });
    connect(Remover, &QPushButton::clicked, this, [this] { Remover_Click(); });
    connect(CopiarMC, &QPushButton::clicked, this, [this] { CopiarMC_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    // activated fires for a choice made by the user, not for changes made in code. Filling the
    // list in CarregaRegisto or preselecting a group in MSFG_EnterCell therefore does not write a
    // group to the map.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });

    // First and last editable column are the same, so typing is limited to the name. The group is
    // changed through Combo1 or by pasting.
    PrimeiraColunaEditavel = colNome;
    UltimaColunaEditavel = colNome;
    ComprimentoMaximo = {0, 100};

    MSFG->setRows(1);
    MSFG->setCols(NumeroColunas);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setRowHeight(0, 600);
    MSFG->setColAlignment(colGrupo, 1);
    MSFG->setColAlignment(colNome, 1);
    MSFG->setColAlignment(colFornecedor, 1);
    MSFG->setColAlignment(colPropostas, 4);
    // These headings are the same in both modes. The name column gets a different text in each
    // branch below, and the works columns get theirs in works mode.
    const std::pair<int, int> cabecalhos[] = {{colID, 3006},       {colGrupo, 3007},      {colPropostas, 366},
                                              {colConcluido, 367}, {colFornecedor, 368}, {colArquivado, 369}};
    for (const auto &[c, t] : cabecalhos)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(t));
    if (obras) {
        const std::pair<int, int> obrasCab[] = {{colNome, 370},         {colPasta, 371},          {colConsultas, 321},
                                                {colMapa, 372},         {colEncomenda, kRegistoTextoEncomenda}, {colAutos, 373},
                                                {colFaturas, 374},      {colAdjudicacao, 375},    {colOrcamentado, 376},
                                                {colDataConsulta, kRegistoTextoDataConsulta}, {colDataAdjudicacao, kRegistoTextoDataAdjudicacao}};
        for (const auto &[c, t] : obrasCab)
            MSFG->setTextMatrix(0, c, Linguagens2::Traduz(t));
        MSFG->setTextMatrix(0, colGrupoID, QStringLiteral("GrupoID"));
        for (int c : {int(colPasta), int(colConsultas), int(colMapa), int(colEncomenda), int(colAutos), int(colFaturas),
                      int(colAdjudicacao), int(colOrcamentado), int(colDataConsulta), int(colDataAdjudicacao)})
            MSFG->setColAlignment(c, 4);
    } else {
        MSFG->setTextMatrix(0, colNome, Linguagens2::Traduz(351));
    }
    // Cell formatting acts on the current cell, so the loop has to move through the heading row to
    // make it bold.
    for (int c = 0; c < NumeroColunas; ++c) {
        MSFG->setRow(0);
        MSFG->setCol(c);
        MSFG->setCellFontBold(true);
    }

    // The map tables come first; a locked file lacking them cannot show the register.
    MsgBoxCentrada::Mensagens avisos;
    // m_aberto stays false when the tables cannot be made ready. The register then stays empty,
    // and Actualizar, Inserir_Click and the reload on activation do nothing.
    m_aberto = ModuleCriarTabelasECamposMC::VerificaTabelasECamposParaAbrir(avisos);
    MsgBoxCentrada::MostraMensagens(avisos);
    if (m_aberto)
        CarregaRegisto();
}

// Tells a map that no longer exists apart from other failures, which get the general message. It
// does not reload; callers whose grid may be out of date do that themselves.
void frmMapasComparativos::falhou(const std::exception &e)
{
    if (dynamic_cast<const RegistoMapasComparativos::MapaDesaparecido *>(&e))
        MensagemGravacao::AvisaEliminado();
    else
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
}

// Reports the outcome of a save and returns true when it went through. The grid's own headings
// serve as field names in the message, and a group ID is shown by its name, since the number would
// mean nothing to the user.
bool frmMapasComparativos::gravou(const db::SaveResult &resultado)
{
    const std::vector<MensagemGravacao::Campo> campos = {
        {QStringLiteral("MapaComparativo"), MSFG->TextMatrix(0, colNome), {}},
        {QStringLiteral("Grupo"), MSFG->TextMatrix(0, colGrupo),
         [this](const db::Value &v) { return nomeGrupo(v.isNull() ? std::nullopt : std::optional<qint64>(v.toLong())); }},
        {QStringLiteral("Pasta"), MSFG->TextMatrix(0, colPasta), {}}};
    if (MensagemGravacao::Avisa(resultado, campos))
        return true;
    // A save that did not go through reloads the stored values. This replaces m_linhas, so after
    // false the caller must not touch a reference or pointer into it.
    CarregaRegisto();
    return false;
}

// True means the write must not happen and the user has already been told. Both the budget's lock
// and a database opened read-only count. Call it before writing, and simply return on true.
bool frmMapasComparativos::recusaBloqueado() const
{
    if (!OrcamentoBloqueado && !DbOrcamento.isReadOnly())
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
    return true;
}

QString frmMapasComparativos::nomeGrupo(const std::optional<qint64> &grupo) const
{
    // A map without a group and an ID that is not in m_grupos both give an empty name, so the cell
    // stays blank.
    if (grupo)
        for (const auto &[id, nome] : m_grupos)
            if (id == *grupo)
                return nome;
    return {};
}

// Writes a state as a symbol with its size and colour. It moves the current cell, so a caller that
// needs another cell afterwards must set row and column again.
void frmMapasComparativos::marca(int linha, int coluna, EstadoRegisto estado)
{
    MSFG->setRow(linha);
    MSFG->setCol(coluna);
    MSFG->setCellFontName(kRegistoFonteMarcas);
    switch (estado) {
    // The cross gets no colour of its own and keeps the one the cell already has.
    case EstadoRegisto::Nada:
        MSFG->setTextMatrix(linha, coluna, kRegistoCruz);
        MSFG->setCellFontSize(10);
        break;
    case EstadoRegisto::EmCurso:
        MSFG->setTextMatrix(linha, coluna, kRegistoRelogio);
        MSFG->setCellFontSize(14);
        MSFG->setCellForeColor(kRegistoCorEmCurso);
        break;
    case EstadoRegisto::Feito:
        MSFG->setTextMatrix(linha, coluna, kRegistoVisto);
        MSFG->setCellFontSize(14);
        MSFG->setCellForeColor(kRegistoCorFeito);
        break;
    }
}

// Fills row r from one record. Zero amounts, missing groups and zero proposal counts are not
// written, so the row must be blank on entry; CarregaRegisto ensures this by dropping the old rows
// first.
void frmMapasComparativos::preencheLinha(int r, const LinhaRegisto &l)
{
    MSFG->setTextMatrix(r, colID, QString::number(l.id));
    MSFG->setTextMatrix(r, colGrupo, nomeGrupo(l.grupo));
    MSFG->setTextMatrix(r, colNome, l.nome);
    MSFG->setTextMatrix(r, colConcluido, l.concluido ? QStringLiteral("True") : QStringLiteral("False"));
    MSFG->setTextMatrix(r, colArquivado, l.arquivado ? QStringLiteral("True") : QStringLiteral("False"));
    if (l.grupo)
        MSFG->setTextMatrix(r, colGrupoID, QString::number(*l.grupo));
    if (l.faturas != 0)
        MSFG->setTextMatrix(r, colFaturas, registoMoeda(l.faturas));
    // The supplier cell is coloured once there are proposals: one colour when the map is awarded,
    // the configured background when it is not.
    if (l.propostas > 0) {
        MSFG->setTextMatrix(r, colPropostas, QString::number(l.propostas));
        MSFG->setRow(r);
        MSFG->setCol(colFornecedor);
        MSFG->setCellBackColor(l.adjudicada ? kRegistoCorAdjudicada : RGB(CorFundoR, CorFundoG, CorFundoB));
    }
    MSFG->setTextMatrix(r, colFornecedor, l.fornecedor);
    // Runs after the supplier colour and paints over it from column 1 on. Archived wins over
    // concluded, so a map with both flags shows the archived grey.
    if (l.concluido || l.arquivado) {
        MSFG->setRow(r);
        for (int c = 1; c < NumeroColunas; ++c) {
            MSFG->setCol(c);
            MSFG->setCellBackColor(l.arquivado ? kRegistoCorArquivado : kRegistoCorConcluido);
        }
    }
    // The columns filled below have headings in works mode only, so in budget mode the row is
    // finished here.
    if (!modoObras())
        return;
    marca(r, colMapa, l.estadoMapa());
    if (l.adjudicacao != 0)
        MSFG->setTextMatrix(r, colAdjudicacao, registoMoeda(l.adjudicacao));
    if (l.orcamentado != 0)
        MSFG->setTextMatrix(r, colOrcamentado, registoMoeda(l.orcamentado));
    marca(r, colEncomenda, l.estadoEncomenda());
    marca(r, colAutos, l.estadoAutos());
    // A count replaces the mark: 3 enquiries show as "( 3 )" in the colour of a finished step,
    // while none shows the cross.
    if (l.consultas > 0) {
        MSFG->setTextMatrix(r, colConsultas, QStringLiteral("( ") + QString::number(l.consultas) + QStringLiteral(" )"));
        MSFG->setRow(r);
        MSFG->setCol(colConsultas);
        MSFG->setCellForeColor(kRegistoCorFeito);
    } else {
        marca(r, colConsultas, EstadoRegisto::Nada);
    }
    marca(r, colPasta, l.estadoPasta());
}

// Rebuilds the whole view from the database. Pointers and references into m_linhas are invalid
// afterwards, and the selection goes to the name of the first map; callers that want another row
// select it after the call.
void frmMapasComparativos::CarregaRegisto()
{
    // Moving the current cell while filling may raise MSFG_EnterCell, which would place the group
    // list and draw the frame over a half-filled grid. The flag makes it return at once.
    m_aCarregar = true;
    Combo1->hide();
    EsqueceRealce();
    try {
        m_grupos = RegistoMapasComparativos::Grupos(DbOrcamento);
        m_linhas = RegistoMapasComparativos::Carrega(DbOrcamento, Check1->isChecked(), modoObras());
    } catch (const std::exception &e) {
        // Old records must not stay behind a failed read: with the list empty, linhaActual gives
        // null and the row commands stop there.
        m_linhas.clear();
        falhou(e);
    }
    Combo1->clear();
    // The group's ID travels as item data, and Combo1_Click reads it back from there, so the
    // choice does not depend on the name being unique.
    for (const auto &[id, nome] : m_grupos)
        Combo1->addItem(nome, id);
    // Shrinking to the heading row first discards the old rows with their texts, marks and
    // colours. Going straight to the new count would leave them under cells that preencheLinha
    // skips.
    MSFG->setRows(1);
    MSFG->setRows(int(m_linhas.size()) + 1);
    for (size_t i = 0; i < m_linhas.size(); ++i)
        preencheLinha(int(i) + 1, m_linhas[i]);
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    if (MSFG->Rows() > 1) {
        MSFG->setRow(1);
        MSFG->setCol(colNome);
        MSFG->setRowSel(1);
        MSFG->setColSel(colNome);
    }
    // An empty register says so, and which command starts it; hidden archived maps are not none.
    QString vazio;
    if (m_linhas.empty() && (Check1->isChecked() || !registoTemArquivados(modoObras())))
        vazio = Linguagens2::Traduz(modoObras() ? kRegistoTextoSemCompras : kRegistoTextoSemMapas)
                    .arg(Inserir->text().remove(QLatin1Char('&')));
    FuncoesPublicas::AvisoGrelhaVazia(*MSFG, vazio);
    m_aCarregar = false;
    calculaTotais();
}

void frmMapasComparativos::calculaTotais()
{
    // Whole cents, so that many maps add up exactly.
    qint64 faturas = 0, adjudicacoes = 0, orcamentado = 0;
    // The invoices of each listed map count, but award and budgeted value are added only for maps
    // with an award, so those two totals compare the same maps. With A awarded at 100 against 120
    // budgeted, and B not awarded with 50 budgeted, the totals are 100 and 120, not 170. In budget
    // mode both stay zero.
    for (const LinhaRegisto &l : m_linhas) {
        faturas += registoCentimos(l.faturas);
        if (!modoObras() || l.adjudicacao == 0)
            continue;
        adjudicacoes += registoCentimos(l.adjudicacao);
        orcamentado += registoCentimos(l.orcamentado);
    }
    TotalFaturas = FuncoesPublicas::DeUnidades(faturas, 2);
    TotalAdjudicacoes = FuncoesPublicas::DeUnidades(adjudicacoes, 2);
    TotalOrcamentado = FuncoesPublicas::DeUnidades(orcamentado, 2);
}

// Reloads and goes back to the cell of the last mouse press. That cell is a grid position, not a
// map ID, so it is checked against the new size: after a removal the grid may have fewer rows.
void frmMapasComparativos::Actualizar()
{
    if (!m_aberto)
        return;
    CarregaRegisto();
    if (m_linhaRato >= 1 && m_linhaRato < MSFG->Rows() && m_colunaRato >= 0 && m_colunaRato < MSFG->Cols()) {
        MSFG->setRow(m_linhaRato);
        MSFG->setCol(m_colunaRato);
        MSFG->setRowSel(m_linhaRato);
        MSFG->setColSel(m_colunaRato);
    }
}

// Gives the record of the current row, or null on the heading row and in an empty register. The
// pointer goes into m_linhas and lasts until the next CarregaRegisto, which can also come from the
// window being activated again when a message box closes. Copy the record before showing one.
const LinhaRegisto *frmMapasComparativos::linhaActual() const
{
    const int r = MSFG->Row();
    if (r < 1 || r > int(m_linhas.size()))
        return nullptr;
    return &m_linhas[size_t(r - 1)];
}

void frmMapasComparativos::Inserir_Click()
{
    if (!m_aberto || recusaBloqueado())
        return;
    try {
        const QString nome = RegistoMapasComparativos::NomeNovoMapa(DbOrcamento, Linguagens2::Traduz(modoObras() ? 384 : 383));
        // A new map starts in the first group of the list, or without a group when there are none.
        const std::optional<qint64> grupo = m_grupos.empty() ? std::nullopt : std::optional<qint64>(m_grupos.front().first);
        const qint64 id = RegistoMapasComparativos::CriaMapa(DbOrcamento, nome, grupo);
        CarregaRegisto();
        // The position of the new map is decided by the load, so its row is found by ID and then
        // selected and scrolled to the top.
        for (size_t i = 0; i < m_linhas.size(); ++i)
            if (m_linhas[i].id == id) {
                MSFG->setRow(int(i) + 1);
                MSFG->setCol(colNome);
                MSFG->setRowSel(int(i) + 1);
                MSFG->setColSel(colNome);
                MSFG->setTopRow(int(i) + 1);
            }
        MSFG->setFocus(Qt::OtherFocusReason);
        DesenhaMoldura();
    } catch (const std::exception &e) {
        falhou(e);
    }
}

void frmMapasComparativos::Remover_Click()
{
    const LinhaRegisto *l = linhaActual();
    if (!l || recusaBloqueado())
        return;
    // A copy, because the question below may lead to a reload that replaces m_linhas while the
    // map's ID is still needed.
    const LinhaRegisto mapa = *l;
    // Its open editor would go on writing prices for a map that is gone.
    if (WindowRegistry::find(registoJanelaDaColuna(colMapa), "MapaComparativoID", QVariant(qlonglong(mapa.id)))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kRegistoTextoMapaAberto).arg(mapa.nome), MsgBoxCentrada::Informacao);
        return;
    }
    // Extends the selection over the full row in strong colours, so the user sees which map the
    // question is about.
    MSFG->setCol(0);
    MSFG->setColSel(MSFG->Cols() - 1);
    MSFG->setBackColorSel(RGB(128, 128, 0));
    MSFG->setForeColorSel(RGB(255, 255, 255));
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(385) + QStringLiteral(" '") + mapa.nome + QStringLiteral("'\n")
                                           + Linguagens2::Traduz(378),
                                       MsgBoxCentrada::SimNao)
        != MsgBoxCentrada::Sim)
        return;
    try {
        // A map with movements is refused and stays as it is. A map that someone else already
        // removed is reported and then handled like a successful removal: the reload takes it off
        // the grid.
        switch (RegistoMapasComparativos::Remove(DbOrcamento, mapa.id)) {
        case RegistoMapasComparativos::Remocao::ComMovimento:
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kRegistoTextoRemocaoRecusada), MsgBoxCentrada::Informacao);
            return;
        case RegistoMapasComparativos::Remocao::Desaparecido:
            MensagemGravacao::AvisaEliminado();
            break;
        case RegistoMapasComparativos::Remocao::Removido:
            break;
        }
    } catch (const std::exception &e) {
        falhou(e);
    }
    // Also reached after an exception, so the grid shows what is really stored whatever the
    // outcome.
    Combo1->hide();
    Actualizar();
    MSFG->setCol(colNome);
    DesenhaMoldura();
}

void frmMapasComparativos::CopiarMC_Click()
{
    const LinhaRegisto *l = linhaActual();
    if (!l)
        return;
    // Copied before the question is shown, for the same reason as in Remover_Click.
    const LinhaRegisto mapa = *l;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(377) + QStringLiteral(" '") + mapa.nome + QStringLiteral("'\n")
                                           + Linguagens2::Traduz(378),
                                       MsgBoxCentrada::SimNao)
        != MsgBoxCentrada::Sim)
        return;
    if (recusaBloqueado())
        return;
    const QString sufixo = QStringLiteral(" (cópia) ");
    // The check reserves one character beyond name and suffix. The suffix has 9 characters, so a
    // name of 40 counts as 40 + 1 + 9 = 50 against the limit. Refusing here avoids starting a copy
    // whose name would not fit.
    if (mapa.nome.size() + 1 + sufixo.size() > RegistoMapasComparativos::ComprimentoNome) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kRegistoTextoNomeLongo), MsgBoxCentrada::Informacao);
        return;
    }
    if (!RegistoMapasComparativos::SufixoValido(sufixo)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kRegistoTextoSufixoInvalido), MsgBoxCentrada::Informacao);
        return;
    }
    RegistoMapasComparativos::ResultadoCopia r;
    // The starting marker stands for one map of one budget: another budget opened since may hold
    // a map of the same ID, which must not get a marker there.
    const bool doMarcador = MapaComparativoInicial != 0 && !OrcamentoMapaComparativo.isEmpty()
                            && QFileInfo(DbOrcamento.path()) == QFileInfo(OrcamentoMapaComparativo);
    try {
        // When the starting marker does not belong to this budget, an empty path and ID 0 are
        // passed in its place.
        r = RegistoMapasComparativos::CopiarMapaComparativo(DbOrcamento, mapa.id, mapa.grupo, mapa.nome, sufixo,
                                                            doMarcador ? FicheiroMapaComparativo : QString(),
                                                            doMarcador ? MapaComparativoInicial : 0);
    } catch (const std::exception &e) {
        falhou(e);
        CarregaRegisto();
        return;
    }
    CarregaRegisto();
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].id == r.novoId) {
            const int linha = int(i) + 1;
            MSFG->setRow(linha);
            MSFG->setRowSel(linha);
            // Scrolls only when the new row is out of sight, leaving five rows above it for
            // context: row 20 puts row 15 at the top. Up to row 6 the position is left alone.
            if (linha >= 7 && !MSFG->RowIsVisible(linha))
                MSFG->setTopRow(linha - 5);
        }
    // The copy itself exists at this point; the message concerns the marker alone, which is why it
    // comes after the new row has been shown.
    if (r.marcadorFalhou)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kRegistoTextoMarcadorFalhou), MsgBoxCentrada::Informacao);
}

void frmMapasComparativos::Ok_Click()
{
    close();
}

void frmMapasComparativos::MSFG_EnterCell()
{
    if (m_aCarregar)
        return;
    // The group list floats over the current group cell and is hidden on leaving that column. The
    // heading row and an empty register do not get it.
    if (MSFG->Col() == colGrupo && MSFG->Row() >= 1 && linhaActual()) {
        // Cell positions are in twips and widget positions in pixels, at 15 twips to the pixel: a
        // cell at 1500 lies 100 pixels from the grid's left edge.
        Combo1->move(MSFG->x() + MSFG->CellLeft() / 15, MSFG->y() + MSFG->CellTop() / 15);
        // A map without a group usually finds no entry, which gives index -1 and an empty list
        // box; Combo1_Click ignores that index.
        Combo1->setCurrentIndex(Combo1->findText(MSFG->TextMatrix(MSFG->Row(), colGrupo)));
        Combo1->show();
    } else if (Combo1->isVisible()) {
        Combo1->hide();
    }
    DesenhaMoldura();
}

void frmMapasComparativos::Combo1_Click()
{
    const LinhaRegisto *l = linhaActual();
    if (m_aCarregar || !l || Combo1->currentIndex() < 0)
        return;
    if (recusaBloqueado()) {
        // The list already shows the refused choice. Reloading hides it and brings the stored
        // group back.
        CarregaRegisto();
        return;
    }
    mudaGrupo(Combo1->currentData().toLongLong(), Combo1->currentText());
}

// Writes the group of the current row, then updates record and cell without a full reload. The
// current row must be a map row: the index is not checked here, and both callers test linhaActual
// first.
void frmMapasComparativos::mudaGrupo(qint64 grupo, const QString &nome)
{
    const int r = MSFG->Row();
    LinhaRegisto &l = m_linhas[size_t(r - 1)];
    try {
        // On false, gravou has already reloaded and l refers to a replaced list, so the method
        // must leave at once.
        if (!gravou(RegistoMapasComparativos::MudaGrupo(DbOrcamento, l, grupo)))
            return;
        l.grupo = grupo;
        MSFG->setTextMatrix(r, colGrupo, nome);
    } catch (const std::exception &e) {
        falhou(e);
        CarregaRegisto();
    }
}

// Ends the editing of a name. The same text goes to each map in the selected rows, in a single
// call to Renomeia. Texts that are empty or too long, and locked budgets, lead to a reload that
// restores the stored names.
void frmMapasComparativos::TXT_LostFocus()
{
    // The event can arrive while the box still has the focus; the edit is then not over.
    if (TXT->hasFocus())
        return;
    TXT->hide();
    const QString texto = TXT->text().trimmed();
    // Esc writes nothing.
    if (!EdicaoCancelada && ColunaEdicao == colNome) {
        // The selection may run upwards or downwards from the edited cell. Editing row 5 with the
        // selection ending at row 3 gives 3 to 5, which are m_linhas[2] to m_linhas[4]. The loops
        // also cut off the heading row and rows past the last map.
        const int de = std::min(LinhaEdicao, LinhaSeleccao), ate = std::max(LinhaEdicao, LinhaSeleccao);
        std::vector<LinhaRegisto> mapas;
        for (int r = std::max(de, 1); r <= ate && r <= int(m_linhas.size()); ++r)
            mapas.push_back(m_linhas[size_t(r - 1)]);
        if (!mapas.empty()) {
            if (!FuncoesPublicas::NomeEscrito(texto)) {
                CarregaRegisto();
            } else if (texto.size() > RegistoMapasComparativos::ComprimentoNome) {
                MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kRegistoTextoNomeLongo), MsgBoxCentrada::Informacao);
                CarregaRegisto();
            } else if (recusaBloqueado()) {
                CarregaRegisto();
            } else {
                try {
                    // Records and cells change only after the save went through. Otherwise gravou
                    // has reloaded, and writing the text here would show a name that is not
                    // stored.
                    if (gravou(RegistoMapasComparativos::Renomeia(DbOrcamento, mapas, texto)))
                        for (int r = std::max(de, 1); r <= ate && r <= int(m_linhas.size()); ++r) {
                            m_linhas[size_t(r - 1)].nome = texto;
                            MSFG->setTextMatrix(r, colNome, texto);
                        }
                } catch (const std::exception &e) {
                    falhou(e);
                    CarregaRegisto();
                }
            }
        }
    }
    // The focus goes back to the grid so that the keyboard keeps working there, but not while the
    // grid is hidden or disabled, as when the window is closing.
    if (MSFG->isVisible() && MSFG->isEnabled())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

// Keeps text and position in the window's own fields; the system clipboard is not involved. The
// column is kept so that colar can tell whether a group was copied.
void frmMapasComparativos::Copiar()
{
    m_textoCopiado = MSFG->TextMatrix(MSFG->Row(), MSFG->Col());
    m_linhaCopiada = MSFG->Row();
    m_colunaCopiada = MSFG->Col();
}

void frmMapasComparativos::colar()
{
    // Only the group is pasted: a name is typed, and the other columns are shown, not edited.
    const LinhaRegisto *l = linhaActual();
    if (!l || m_colunaCopiada != colGrupo || MSFG->Col() != colGrupo || MSFG->Row() == m_linhaCopiada)
        return;
    std::optional<qint64> grupo;
    // The copied text is matched against the groups as now loaded. A name that has since gone from
    // the list finds nothing, and nothing is written.
    for (const auto &[id, nome] : m_grupos)
        if (nome == m_textoCopiado)
            grupo = id;
    if (!grupo || recusaBloqueado())
        return;
    mudaGrupo(*grupo, m_textoCopiado);
}

void frmMapasComparativos::Procurar()
{
    if (MSFG->Rows() > 1)
        FuncoesPublicas::ProcurarTexto(*MSFG, colGrupo, 0);
}

// Opens the map's folder, asking for one when none is stored, when the stored one cannot be opened
// or when redefinir is set.
void frmMapasComparativos::AbrePasta(bool redefinir)
{
    const LinhaRegisto *l = linhaActual();
    if (!l)
        return;
    // The folder dialog and a failed save can both lead to a reload, so the work goes on with a
    // copy.
    const LinhaRegisto mapa = *l;
    // Asks for a folder and stores it. The result is the folder to open, or nothing when the user
    // cancels or the save fails; in the latter case the user has already been told.
    auto escolhe = [&](const QString &raiz) -> std::optional<QString> {
        const auto pasta = ui::dialogHost().pickFolder(Linguagens2::Traduz(380), raiz);
        if (!pasta)
            return std::nullopt;
        // A locked budget keeps its folder: the chosen one is opened and the user told.
        if (OrcamentoBloqueado || DbOrcamento.isReadOnly()) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kRegistoTextoPastaNaoGuardada), MsgBoxCentrada::Informacao);
        } else {
            try {
                if (!gravou(RegistoMapasComparativos::MudaPasta(DbOrcamento, mapa, *pasta)))
                    return std::nullopt;
            } catch (const std::exception &e) {
                falhou(e);
                return std::nullopt;
            }
        }
        return pasta;
    };
    std::optional<QString> pasta;
    if (!mapa.pasta || redefinir) {
        // The first choice starts in the folder that holds the budget file.
        pasta = escolhe(QFileInfo(fs::localPath(CaminhoOrcamento)).absolutePath());
    } else {
        const QString local = fs::localPath(*mapa.pasta);
        // A folder that exists and opens ends the command. If it is missing or the system cannot
        // open it, the user sees the stored path and picks another.
        if (QFileInfo(local).isDir() && shell::openFolder(local))
            return;
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(381) + QLatin1Char('\n') + *mapa.pasta + QStringLiteral("\n\n")
                                           + Linguagens2::Traduz(382) + QLatin1Char('.'),
                                       MsgBoxCentrada::Ok);
        pasta = escolhe(QString());
    }
    if (!pasta)
        return;
    shell::openFolder(fs::localPath(*pasta));
    // Reloads so that the folder mark matches what is now stored.
    Actualizar();
}

bool frmMapasComparativos::ColunaDisponivel(int coluna) const
{
    const QString janela = registoJanelaDaColuna(coluna);
    return janela.isEmpty() || WindowRegistry::isRegistered(janela);
}

// Runs the command of an icon column for the current map. The refusals come first, then the
// order's preparation, and the window is created last, so that a refusal leaves no unused window
// behind.
void frmMapasComparativos::ComandoColuna(int coluna)
{
    const LinhaRegisto *l = linhaActual();
    if (!l)
        return;
    if (coluna == colPasta) {
        AbrePasta(false);
        return;
    }
    // An order or a works statement needs an awarded map, because both are addressed to the
    // supplier who won it.
    if (coluna == colEncomenda || coluna == colAutos) {
        if (!l->mapaAdjudicado()) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(379), MsgBoxCentrada::Informacao);
            return;
        }
        // Maps with an ID above UltimoIdMapa get a message in place of the statements window.
        if (coluna == colAutos && l->id > RegistoMapasComparativos::UltimoIdMapa) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kRegistoTextoAutosObras), MsgBoxCentrada::Informacao);
            return;
        }
    }
    if (!ColunaDisponivel(coluna))
        return;
    if (coluna == colEncomenda && !PreparaEncomenda(l->id))
        return;
    // The window learns which map it serves through properties set before it is shown. Each kind
    // of window has its own property names, so the same ID goes out as Especialidade, MapaCompID
    // or estareferencia.
    ChildWindow *janela = WindowRegistry::create(registoJanelaDaColuna(coluna));
    if (!janela)
        return;
    const LinhaRegisto mapa = *l;
    switch (coluna) {
    case colConsultas:
        janela->setProperty("Especialidade", mapa.id);
        janela->setProperty("EspecialidadeNome", mapa.nome);
        break;
    case colMapa:
        janela->setProperty("MapaComparativoID", mapa.id);
        janela->setProperty("EsteMapa", mapa.nome);
        janela->setProperty("estemapaID", mapa.id);
        janela->setProperty("MapaConcluido", mapa.concluido);
        janela->setProperty("MapaArquivado", mapa.arquivado);
        break;
    case colEncomenda:
        janela->setProperty("FORNECIMENTO", mapa.nome);
        janela->setProperty("MapaCompID", mapa.id);
        break;
    case colAutos:
        CaminhoAutos.clear();
        janela->setProperty("estareferencia", mapa.id);
        janela->setProperty("EstaReferenciaNome", mapa.nome);
        janela->setProperty("TMref", QString());
        janela->setProperty("empresaadjudicadanome", mapa.fornecedor);
        break;
    default:
        janela->setProperty("MapaComparativoID", mapa.id);
        janela->setProperty("MapaComparativoNome", mapa.nome);
        janela->setProperty("Empresa", mapa.fornecedor);
        // Zero means there is no figure, so the property is left untouched and the window keeps
        // its own starting value.
        if (mapa.adjudicacao != 0)
            janela->setProperty("valoradjudicacao", mapa.adjudicacao);
        if (mapa.orcamentado != 0)
            janela->setProperty("valororcamentado", mapa.orcamentado);
        break;
    }
    // The invoices of a map are a dialog: the register shows its figures again once it closes.
    if (WindowRegistry::isModal(janela->objectName())) {
        // runModal returns once the dialog has closed. deleteLater then frees it after pending
        // events have run, and the register is read again.
        ui::dialogHost().runModal(*janela);
        janela->deleteLater();
        Actualizar();
        return;
    }
    // Other windows stay open beside the register. Their changes show up when the register is
    // activated again, through event().
    WindowRegistry::show(janela);
}

// Returns the icon column under the pointer, or -1 when there is none within the given band or the
// pointer is below the last row.
int frmMapasComparativos::colunaIcone(double x, double y, double banda) const
{
    if (MSFG->Rows() < 2 || y >= MSFG->RowPos(MSFG->Rows() - 1) + MSFG->RowHeight(MSFG->Rows() - 1))
        return -1;
    // Relies on the icon columns being numbered in one run from colPasta to colOrcamentado.
    // colArquivado is skipped because it has no command, and hidden columns because they have no
    // width.
    for (int c = colPasta; c <= colOrcamentado; ++c) {
        if (c == colArquivado || MSFG->ColWidth(c) <= 0)
            continue;
        // For a column at 3000 with width 1000 the centre is 3500. A pointer at 3250 is 250 away:
        // inside the hand's band of 300, outside the command's band of 200. In a column narrower
        // than the band, the column's own edges are the limit.
        const double centro = MSFG->ColPos(c) + MSFG->ColWidth(c) / 2.0;
        if (x >= MSFG->ColPos(c) && x < MSFG->ColPos(c) + MSFG->ColWidth(c) && std::abs(x - centro) < banda)
            return c;
    }
    return -1;
}

void frmMapasComparativos::MSFG_MouseMove(int Button, int Shift, double x, double y)
{
    // Budget mode has no icon commands, so the base class handles the movement there.
    const int c = modoObras() ? colunaIcone(x, y, kRegistoBandaMao) : -1;
    if (c < 0) {
        MSFG->setToolTip(QString());
        JanelaGrelha::MSFG_MouseMove(Button, Shift, x, y);
        return;
    }
    // A column whose window is not part of this version gives no hand, only its tip.
    if (ColunaDisponivel(c)) {
        MSFG->setCursor(Qt::PointingHandCursor);
        MSFG->setToolTip(QString());
    } else {
        MSFG->unsetCursor();
        MSFG->setToolTip(Linguagens2::Traduz(5099));
    }
}

void frmMapasComparativos::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    XPressao = x;
    YPressao = y;
    if (MSFG->Rows() < 2)
        return;
    // Remembers the pressed cell and the scroll position, both for the restore below and for
    // Actualizar, which returns to this cell after later reloads.
    m_linhaRato = MSFG->Row();
    m_topoRato = MSFG->TopRow();
    m_colunaRato = MSFG->Col();
    // A right press only records the cell; its menu opens on release, in MSFG_MouseUp.
    if (Button == 2 || !modoObras())
        return;
    const int c = colunaIcone(x, y, kRegistoBandaComando);
    // The press must also have made that column current. Since colunaIcone gives -1 away from the
    // icons, the first test drops those presses.
    if (c >= colPasta && c == MSFG->Col()) {
        MSFG->unsetCursor();
        ComandoColuna(c);
    }
    (void)Shift;
    // The command may have reloaded the grid and moved the selection. The old cell is restored if
    // the row still exists.
    if (m_linhaRato < MSFG->Rows()) {
        MSFG->setRow(m_linhaRato);
        MSFG->setTopRow(m_topoRato);
        MSFG->setCol(m_colunaRato);
        MSFG->setRowSel(m_linhaRato);
        MSFG->setColSel(m_colunaRato);
    }
}

void frmMapasComparativos::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    if (Button == 2 && MSFG->Rows() > 1) {
        MostraMenuContexto();
        return;
    }
    JanelaGrelha::MSFG_MouseUp(Button, Shift, x, y);
}

QString frmMapasComparativos::ContextoMenu() const
{
    // Without maps the context is empty, as there is no folder to choose again.
    return MSFG->Rows() > 1 ? QStringLiteral("RepoePasta") : QString();
}

void frmMapasComparativos::ExecutaMenu(const QString &palavra)
{
    if (palavra == QLatin1String("repoepasta"))
        RedefinirPasta();
}

void frmMapasComparativos::MSFG_DblClick()
{
    // In works mode a single press on the map's icon opens it, so the double click is left to
    // budget mode, which has no icons.
    if (MSFG->Rows() < 2 || modoObras())
        return;
    if (!ColunaDisponivel(colMapa))
        return;
    ComandoColuna(colMapa);
}

bool frmMapasComparativos::event(QEvent *evento)
{
    // Coming back to the register shows what other windows have changed. While a name is being
    // typed the reload is skipped, as it would replace the rows under the edit box.
    if (evento->type() == QEvent::WindowActivate && m_aberto && !TXT->isVisible())
        Actualizar();
    return JanelaGrelha::event(evento);
}

void frmMapasComparativos::Form_Resize()
{
    namespace tw = ui::twips;
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    // The register's one grid takes the window down to its button strip.
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 1, true);
    for (QWidget *b : std::initializer_list<QWidget *>{Remover, Inserir, CopiarMC, Check1, Ok})
        tw::setTop(*b, altura - 880 + 300);
    tw::setLeft(*Ok, tw::left(*MSFG) + tw::width(*MSFG) - tw::width(*Ok));
    // Part of the grid's width is kept out of the shares, and a very narrow window gives zero, not
    // a negative width.
    const int w = std::max(0, tw::width(*MSFG) - 320);
    // Columns without a share below start at width 0, which hides them unless the later adjustment
    // widens them.
    std::vector<double> f(NumeroColunas, 0.0);
    if (modoObras()) {
        f[colGrupo] = 0.11;
        f[colNome] = 0.24;
        f[colFornecedor] = 0.14;
        for (int c = colPasta; c <= colAutos; ++c)
            f[size_t(c)] = 0.06;
        for (int c = colFaturas; c <= colOrcamentado; ++c)
            f[size_t(c)] = 0.07;
    } else {
        f[colGrupo] = 0.25;
        f[colNome] = 0.45;
        f[colFornecedor] = 0.3;
    }
    // Users with works access see no order column: its share goes to the group and the name.
    if (FuncoesPublicas::LerAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("Obras-acesso"),
                                        QStringLiteral("0"))
        == QLatin1String("1")) {
        f[colGrupo] = 0.14;
        f[colNome] = 0.27;
        f[colEncomenda] = 0;
    }
    // Shares become widths here: with 12000 available, 0.24 gives 2880. AjustaColunasValores then
    // works from these widths, so it has to follow.
    for (int c = 0; c < NumeroColunas; ++c)
        MSFG->setColWidth(c, int(std::lround(w * f[size_t(c)])));
    // Every heading and figure whole, the name taking what is left; a register wider than the
    // window scrolls sideways.
    FuncoesPublicas::AjustaColunasValores(*MSFG, colNome,
                                          {colGrupo, colPropostas, colFornecedor, colPasta, colConsultas, colMapa,
                                           colEncomenda, colAutos, colFaturas, colAdjudicacao, colOrcamentado,
                                           colDataConsulta, colDataAdjudicacao});
    // The group list covers the group cell, so it takes the column's final width, after the
    // adjustment.
    tw::setWidth(*Combo1, MSFG->ColWidth(colGrupo));
    FuncoesPublicas::PosicionaBotoes(this, false);
    JanelaGrelha::Form_Resize();
}

// True means a new order window should be created. False means there is nothing left to do: the
// map's order window was already open and came forward, TipoEscolhido returned false, or it failed
// and the user was told.
bool frmMapasComparativos::PreparaEncomenda(qint64 mapa)
{
    // One order window per map: asking for it again brings it forward.
    if (ChildWindow *aberta = WindowRegistry::find(registoJanelaDaColuna(colEncomenda), "MapaCompID", QVariant(qlonglong(mapa)))) {
        WindowRegistry::show(aberta);
        return false;
    }
    try {
        return ComumEncomenda::TipoEscolhido(mapa);
    } catch (const std::exception &e) {
        falhou(e);
        return false;
    }
}
